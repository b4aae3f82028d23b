// A touch typist's first session in the real program: registration, the
// introduction read page by page, the initial test typed by reading each
// line off the screen, its results, the goals it proposes and the first
// lesson; the placement in the history file; then the same student signs in
// again and is welcomed back with the practice saved.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

// A test screen of six lines of 72 characters: line i's model text on row
// 4 + 3i, typed on the row below it, inside the drill box.
constexpr int TEST_LINES = 6;
constexpr int FIRST_MODEL_ROW = 4;
const std::string Pointer = "\u2191";

std::string model_line(const PaneState& s, int i) {
    return inside_box(s.rows[FIRST_MODEL_ROW + 3 * i]);
}

// A test screen whose first line waits for its first key.
bool fresh_test_screen(const PaneState& s) {
    return !model_line(s, 0).empty() && inside_box(s.rows[FIRST_MODEL_ROW + 1]) == Pointer;
}

// Types every screen of the initial test as it is shown, a key at a time
// so that every key is timed; the number of screens typed.
int type_initial_test(TmuxSession& tmux) {
    std::string previous;
    int screens = 0;
    for (;;) {
        const PaneState s = tmux.wait_for([&](const PaneState& p) {
            return has_row(p, "Results of Initial Test") ||
                   (fresh_test_screen(p) && model_line(p, 0) != previous);
        });
        if (has_row(s, "Results of Initial Test") || !fresh_test_screen(s)) return screens;
        previous = model_line(s, 0);
        for (int i = 0; i < TEST_LINES; ++i) {
            const std::string line = model_line(s, i);
            if (line.empty()) break;
            tmux.type_paced(line, std::chrono::milliseconds(20));
            tmux.send({"Enter"});
        }
        ++screens;
    }
}

TEST(NewStudentEndToEnd, TouchTypistIsPlacedByTheInitialTestAndWelcomedBack) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    {
        TmuxSession tmux;
        tmux.start(dir.path(), shell_quote(KW_PROGRAM));
        leave_title(tmux);
        give_name_and_date(tmux, "Tess");

        // The introduction, a page at a time, until the first question.
        PaneState s = tmux.wait_for_text("Welcome to Keywright IV!");
        ASSERT_NE(s.rows[0].find("Introduction"), std::string::npos) << dump(s);
        ASSERT_TRUE(has_row(s, "Esc -> Skip introduction")) << dump(s);
        int pages = 0;
        while (!has_row(s, "Select the background")) {
            ASSERT_LT(pages, 10) << dump(s);
            ASSERT_TRUE(has_row(s, "..press Enter to continue.")) << dump(s);
            const std::string page = s.rows[5];
            tmux.send({"Enter"});
            s = tmux.wait_for([&](const PaneState& p) {
                return has_row(p, "Select the background") || p.rows[5] != page;
            });
            ++pages;
        }
        EXPECT_GE(pages, 2);

        tmux.send({"Down", "Down", "Enter"});
        s = tmux.wait_for_text("..press Enter to begin test.");
        ASSERT_NE(s.rows[0].find("Initial Test"), std::string::npos) << dump(s);
        tmux.send({"Enter"});
        EXPECT_GE(type_initial_test(tmux), 2);

        s = tmux.wait_for_text("Results of Initial Test");
        ASSERT_TRUE(has_row(s, "Disk INITIAL")) << dump(s);
        ASSERT_TRUE(has_row(s, "Press any key to continue.")) << dump(s);
        tmux.send({"Enter"});

        // A script types far above 100 WPM: the open range is proposed.
        s = tmux.wait_for_text("Setting goals is valuable");
        ASSERT_TRUE(has_row(s, "30 - 39")) << dump(s);
        tmux.send({"Enter"});
        tmux.wait_for_text("The key to achieving your goal");
        tmux.send({"Enter"});
        s = tmux.wait_for_text("Where would you like to begin");
        ASSERT_NE(s.rows[0].find("Begin"), std::string::npos) << dump(s);
        tmux.send({"Enter"});

        s = tmux.wait_for(fresh_lesson_line);
        ASSERT_TRUE(fresh_lesson_line(s)) << dump(s);
        tmux.send({"Escape"});
        tmux.wait_for(
            [](const PaneState& p) { return p.rows[0].find("Main Menu") != std::string::npos; });
        quit_and_save(tmux);
    }

    // The placement and the test reached the file with the session.
    const std::string history = read_file(dir.path() + "/KWJ.HIS");
    ASSERT_EQ(history.size(), 15466u);
    EXPECT_EQ(history.substr(0, 5), std::string("Tess\0", 5));
    EXPECT_EQ(static_cast<int>(history[47]), 63);   // key_level: every key
    EXPECT_EQ(static_cast<int>(history[46]), 22);   // letter_level: every letter
    EXPECT_EQ(static_cast<int>(history[51]), 2);    // start_level: touch typist
    EXPECT_EQ(static_cast<int>(history[54]), 100);  // speed_goal: the open range
    EXPECT_EQ(history.substr(889, 13), std::string("Disk INITIAL\0", 13));
    EXPECT_GT(field32(history, 889 + 21), 300);  // correct keystrokes of the test

    TmuxSession again;
    again.start(dir.path(), shell_quote(KW_PROGRAM));
    PaneState s = sign_in_returning(again);
    ASSERT_NE(s.rows[0].find("Welcome Back"), std::string::npos) << dump(s);
    EXPECT_NE(s.rows[3].find("Welcome back to Keywright IV!"), std::string::npos) << dump(s);
    EXPECT_NE(
        s.rows[5].find("Since starting with Keywright IV you have practiced a total of 0.1 hours."),
        std::string::npos)
        << dump(s);
    EXPECT_TRUE(has_row(s, "Your average speed is")) << dump(s);
    s = begin_at_main_menu(again);
    EXPECT_NE(s.rows[0].find("Tess"), std::string::npos) << dump(s);
    // Nothing typed and nothing changed: Quit ends at once.
    again.type("Q");
    again.expect_exit(0);
}

}  // namespace
}  // namespace kw::e2e
