// A new student's first practice lesson in the real program: the
// introduction, ten drills typed as the student reads them off the screen,
// a few of them with a wrong key, and the lesson summary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

TEST(LessonEndToEnd, NewStudentTypesAWholeLessonWithAFewMistakesAndSeesTheSummary) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    TmuxSession tmux;
    tmux.start(dir.path(), shell_quote(KW_PROGRAM));
    PaneState s = sign_in_new(tmux, "Ann");
    ASSERT_NE(s.rows[3].find("Lessons  Tests"), std::string::npos) << dump(s);

    tmux.type("L");
    tmux.wait_for_text("Practice  Fingering  Help");
    tmux.type("P");
    s = tmux.wait_for_text("Lessons begin with the home keys");
    ASSERT_NE(s.rows[9].find("A"), std::string::npos) << dump(s);
    tmux.send({"Enter"});

    // A new student's record asks for ten drills a lesson. By the last
    // drills the four keys have been practised enough for j to come in,
    // with its own screen first.
    const auto home_key_screen = [](const PaneState& p) {
        return p.rows[16].find("introduces a new home key") != std::string::npos;
    };
    int drills = 0;
    while (drills < 10) {
        SCOPED_TRACE(drills);
        s = tmux.wait_for([&](const PaneState& p) { return fresh_lesson_line(p) || home_key_screen(p); });
        if (home_key_screen(s)) {
            tmux.send({"Enter"});
            tmux.wait_for([&](const PaneState& p) { return !home_key_screen(p); });
            continue;
        }
        ASSERT_TRUE(fresh_lesson_line(s)) << dump(s);
        ++drills;
        std::string line = inside_box(s.rows[7]);
        // Drills 2, 5 and 8 get one wrong key, left standing.
        if (drills % 3 == 2) line[1] = line[1] == 'j' ? 'k' : 'j';
        tmux.type(line);
        tmux.send({"Enter"});
    }

    s = tmux.wait_for_text("Keyboard Lesson Summary");
    ASSERT_NE(s.rows[0].find("Keyboard Lesson Summary"), std::string::npos) << dump(s);
    s = tmux.wait_for_text("Choose next activity");
    EXPECT_NE(s.rows[4].find("Speed: "), std::string::npos) << dump(s);
    EXPECT_NE(s.rows[4].find(" WPM"), std::string::npos) << dump(s);
    // Three wrong positions in some 270: not all correct, still above 90 %.
    const auto accuracy = s.rows[5].find("Accuracy: 9");
    ASSERT_NE(accuracy, std::string::npos) << dump(s);
    EXPECT_EQ(s.rows[5].find("Accuracy: 100%"), std::string::npos) << dump(s);
    // A beginner who took the speed goal offered aims at 20 WPM.
    EXPECT_NE(s.rows[6].find("Keys Above 20 WPM: "), std::string::npos) << dump(s);
    EXPECT_NE(s.rows[7].find("Best Keys: "), std::string::npos) << dump(s);
    EXPECT_NE(s.rows[8].find("Keys to Work on: "), std::string::npos) << dump(s);
    EXPECT_NE(s.rows[15].find("Continue lessons"), std::string::npos) << dump(s);

    // Back to the Main Menu through the menu key queue.
    tmux.send({"Up", "Enter"});
    s = tmux.wait_for([](const PaneState& p) { return p.rows[0].find("Main Menu") != std::string::npos; });
    EXPECT_NE(s.rows[3].find("Lessons  Tests  Reports"), std::string::npos) << dump(s);
    quit_and_save(tmux);
}

}  // namespace
}  // namespace kw::e2e
