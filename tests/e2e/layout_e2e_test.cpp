// A class made for Dvorak by the real installer: the real program teaches
// Dvorak from its first lesson, and what a student types is saved under
// each character's place in the history file, as for every layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

TEST(LayoutEndToEnd, AClassInstalledForDvorakIsTaughtDvorakFromTheFirstLesson) {
    ScratchDir dir;
    const std::string command = "KEYWRIGHT_INSTRUCTOR_PASSWORD=Teach " + shell_quote(KW_INSTALLER) +
                                " --layout dvorak " + shell_quote(dir.path()) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(read_file(dir.path() + "/KWJ.LAY"), "dvorak\n");

    std::string line;
    {
        TmuxSession tmux;
        tmux.start(dir.path(), shell_quote(KW_PROGRAM));
        PaneState s = sign_in_new(tmux, "Dora");
        tmux.type("L");
        tmux.wait_for_text("Practice  Fingering  Help");
        tmux.type("P");
        s = tmux.wait_for_text("Lessons begin with the home keys");
        // The keyboard picture's home row and the text are Dvorak's.
        EXPECT_EQ(s.rows[9],
                  "             \u2502     \u2502 A \u2502 O \u2502 E \u2502 U \u2502 I \u2502 D \u2502 H \u2502 T "
                  "\u2502 N \u2502 S \u2502- _\u2502   \u2502           ")
            << dump(s);
        EXPECT_EQ(s.rows[17], "             \u2502 'AOEU'.  Place the little finger over the 'A' key;  \u2502           ")
            << dump(s);
        tmux.send({"Enter"});

        s = tmux.wait_for(fresh_lesson_line);
        line = inside_box(s.rows[7]);
        // The first drill holds Dvorak's first four keys alone.
        EXPECT_EQ(line.find_first_not_of("aoeu "), std::string::npos) << line;
        EXPECT_NE(line.find_first_of("oeu"), std::string::npos) << line;
        tmux.type_paced(line, std::chrono::milliseconds(80));
        tmux.send({"Enter"});
        s = tmux.wait_for([&](const PaneState& p) { return fresh_lesson_line(p) && inside_box(p.rows[7]) != line; });
        tmux.send({"Escape"});
        tmux.wait_for([](const PaneState& p) { return p.rows[0].find("Main Menu") != std::string::npos; });
        quit_and_save(tmux);
    }

    // Each key's count sits at the character's QWERTY place, whatever the
    // layout: a count kept by Dvorak's numbers would put the e (Dvorak's
    // 2) on the d and the u (3) on the f, neither of them typed. A key read
    // in the same clock tick as the one before it counts for nothing, so a
    // place holds at most its character's count in the line.
    const std::string history = read_file(dir.path() + "/KWJ.HIS");
    ASSERT_EQ(history.size(), 15466u);
    const std::string qwerty_order = "asdfjkl;eit.nro,hcpumygwvbxqz':\"?!()-4738291056=$+%&*#@<>/[]{}^_";
    const std::size_t key_correct = 377;
    std::int32_t counted = 0;
    for (std::size_t place = 0; place < qwerty_order.size(); ++place) {
        SCOPED_TRACE(qwerty_order[place]);
        const std::int32_t count = field32(history, key_correct + 4 * place);
        EXPECT_LE(count, std::count(line.begin(), line.end(), qwerty_order[place]));
        counted += count;
    }
    EXPECT_GE(counted, static_cast<std::int32_t>(line.size() / 2)) << line;
}

}  // namespace
}  // namespace kw::e2e
