// A whole session in the real program: a new student registers, types a
// lesson line with an error corrected, quits, sees the session's progress
// report and saves; the history file holds the lesson, and the student
// signs in again by name.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

constexpr std::size_t RECORD_BYTES = 1679;
constexpr std::size_t RESULTS_OFFSET = 889;
constexpr std::size_t RESULT_BYTES = 79;

TEST(SessionEndToEnd, LessonIsSavedAndTheStudentSignsInAgain) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    std::string line;
    {
        TmuxSession tmux;
        tmux.start(dir.path(), shell_quote(KW_PROGRAM));
        PaneState s = sign_in_new(tmux, "Zoe");
        ASSERT_TRUE(has_row(s, "Lessons  Tests")) << dump(s);
        s = open_practice_lesson(tmux);
        ASSERT_TRUE(fresh_lesson_line(s)) << dump(s);
        line = inside_box(s.rows[7]);
        // A wrong first key is marked; Backspace takes the mark away.
        tmux.type(line[0] == 'j' ? "k" : "j");
        s = tmux.wait_for([](const PaneState& p) { return inside_box(p.rows[6]) == "\u2193"; });
        ASSERT_EQ(inside_box(s.rows[6]), "\u2193") << dump(s);
        tmux.send({"BSpace"});
        s = tmux.wait_for([](const PaneState& p) { return inside_box(p.rows[6]).empty(); });
        ASSERT_TRUE(inside_box(s.rows[6]).empty()) << dump(s);
        tmux.type(line);
        tmux.send({"Enter"});

        // Leave at the next line, then quit and save.
        s = tmux.wait_for([&](const PaneState& p) { return fresh_lesson_line(p) && inside_box(p.rows[7]) != line; });
        ASSERT_TRUE(fresh_lesson_line(s)) << dump(s);
        tmux.send({"Escape"});
        s = tmux.wait_for([](const PaneState& p) { return p.rows[0].find("Main Menu") != std::string::npos; });
        ASSERT_TRUE(has_row(s, "Lessons  Tests")) << dump(s);
        tmux.type("Q");
        // The session's progress report comes first, with the lesson's row.
        s = tmux.wait_for_text("Press any key to continue.");
        ASSERT_TRUE(has_row(s, "This session")) << dump(s);
        tmux.send({"Enter"});
        s = tmux.wait_for_text("Would you like to save");
        ASSERT_TRUE(has_row(s, "Yes, save session to history")) << dump(s);
        tmux.send({"Enter"});
        tmux.expect_exit(0);
    }

    const std::string history = read_file(dir.path() + "/KWJ.HIS");
    ASSERT_EQ(history.size(), 15466u);
    EXPECT_EQ(history.substr(0, 4), std::string("Zoe\0", 4));
    EXPECT_EQ(field32(history, 30), today_daynum());        // last_date
    EXPECT_GE(field32(history, 34), 1);                     // practice_tenths
    const std::size_t lessons = RESULTS_OFFSET + 9 * RESULT_BYTES;
    const std::size_t session = RESULTS_OFFSET + 8 * RESULT_BYTES;
    // The typed line and its line end, all correct after the correction.
    EXPECT_EQ(field32(history, lessons + 21), static_cast<std::int32_t>(line.size() + 1));
    EXPECT_EQ(field32(history, lessons + 25), 0);
    EXPECT_EQ(field32(history, lessons + 29), 1);
    EXPECT_EQ(field32(history, session + 21), 0);
    EXPECT_EQ(history[RECORD_BYTES], '\0');  // nobody in slot 1

    TmuxSession again;
    again.start(dir.path(), shell_quote(KW_PROGRAM));
    PaneState s = sign_in_returning(again);
    EXPECT_TRUE(has_row(s, "Welcome back to Keywright IV!")) << dump(s);
    s = begin_at_main_menu(again);
    EXPECT_NE(s.rows[0].find("Zoe"), std::string::npos) << dump(s);
    again.send({"Escape"});
    again.expect_exit(0);
}

}  // namespace
}  // namespace kw::e2e
