// A new student's goal questions and the question where to begin: the
// speed ranges offered for each level of experience with the selection
// they open on, the goals stored, and the menu keys each beginning leaves.
#include <gtest/gtest.h>

#include <string>

#include "session/menu_keys.h"
#include "shell/goals.h"
#include "shell/program.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

using test::reverse_video_text;
using test::row_text;
using test::screen_has;

// A list nine wide has its items in columns 35-44, after a blank; the
// speed-goal list's first item is on row 10.
constexpr int SPEED_FIRST_ITEM_ROW = 10;

// Each case runs twice. The first run has no keys, so it stops at the opening question and leaves
// that screen to be examined; the second answers both questions, to see what is stored.
TEST(SetGoals, SpeedRangesStartAtTheStudentsLevel) {
    struct Case {
        const char* name;
        int start_level;
        int speed_goal;  // from the initial test, for a touch typist
        const char* first;
        const char* last;
        const char* selected;
        int stored;  // after Enter
    };
    // The eight ranges start 10 WPM higher with each level. With no goal from a test the list
    // opens on its second range; otherwise it opens on the range holding the goal. A goal of 20
    // lies below the touch typist's first range, so that range is selected. What is stored is the
    // lower end of the range: 50 for "50 - 59".
    const Case cases[] = {
        {"beginner", 0, 0, "  10 - 19 ", "  80+     ", "20 - 29", 20},
        {"two finger typist", 1, 0, "  20 - 29 ", "  90+     ", "30 - 39", 30},
        {"touch typist at 34 WPM", 2, 50, "  30 - 39 ", " 100+     ", "50 - 59", 50},
        {"touch typist at 100 WPM", 2, 100, "  30 - 39 ", " 100+     ", "100+", 100},
        {"touch typist below 10 WPM", 2, 20, "  30 - 39 ", " 100+     ", "30 - 39", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            test::TestProgram t;
            t.program.ctx.record.start_level = static_cast<std::uint8_t>(c.start_level);
            t.program.ctx.record.speed_goal = static_cast<std::uint8_t>(c.speed_goal);
            t.keys().stop_at_end = true;
            // With stop_at_end set, asking for a key after the script has run out throws, which is
            // how the test gets out of a question still waiting for its answer.
            EXPECT_THROW(set_goals(t.program.ctx), ScriptEnded);
            const Grid& g = t.machine.terminal.shown;
            EXPECT_EQ(row_text(g, 0, 0, 12), " Speed Goal ");
            EXPECT_TRUE(screen_has(g, "Esc -> Exit Keywright IV"));
            EXPECT_EQ(row_text(g, SPEED_FIRST_ITEM_ROW, 35, 10), c.first);
            // The eighth and last item, on row 17.
            EXPECT_EQ(row_text(g, SPEED_FIRST_ITEM_ROW + 7, 35, 10), c.last);
            EXPECT_EQ(reverse_video_text(g), c.selected);
        }
        test::TestProgram t;
        t.program.ctx.record.start_level = static_cast<std::uint8_t>(c.start_level);
        t.program.ctx.record.speed_goal = static_cast<std::uint8_t>(c.speed_goal);
        // The first Enter accepts the selected speed range and the second the selected practice
        // goal.
        t.keys().script("Enter Enter");
        ASSERT_EQ(set_goals(t.program.ctx), 0);
        EXPECT_EQ(t.program.ctx.record.speed_goal, c.stored);
    }
}

TEST(SetGoals, PracticeGoalOpensOnThreeToFourHours) {
    test::TestProgram t;
    // Down moves from "20 - 29" to "30 - 39", so the speed goal becomes 30. The script then ends
    // at the practice question.
    t.keys().script("Down Enter");
    t.keys().stop_at_end = true;
    EXPECT_THROW(set_goals(t.program.ctx), ScriptEnded);
    const Grid& g = t.machine.terminal.shown;
    EXPECT_EQ(row_text(g, 0, 0, 15), " Practice Goal ");
    EXPECT_EQ(reverse_video_text(g), "3 -  4");
    EXPECT_TRUE(screen_has(g, "The key to achieving your goal is regular practice."));
    // The speed goal is already in the record while the second question is still open.
    EXPECT_EQ(t.program.ctx.record.speed_goal, 30);

    test::TestProgram other;
    other.keys().script("Enter Down Enter");
    ASSERT_EQ(set_goals(other.program.ctx), 0);
    EXPECT_EQ(other.program.ctx.record.practice_goal, 2);
}

TEST(SetGoals, EscAtEitherQuestionLeaves) {
    // The first script leaves at the speed question, the second answers it and leaves at the
    // practice question. Both return -1, where a full set of answers returns 0.
    for (const char* keys : {"Esc", "Enter Esc"}) {
        SCOPED_TRACE(keys);
        test::TestProgram t;
        t.keys().script(keys);
        EXPECT_EQ(set_goals(t.program.ctx), -1);
    }
}

TEST(WhereToBegin, EachAnswerLeavesTheMainMenuItsKeys) {
    struct Case {
        const char* answer;
        const char* keys;
        std::string queued;
        bool menu_show;
    };
    // Up from the first answer wraps round to the last, Main Menu. That answer queues nothing and
    // asks for the menu to be shown; the other three leave keys queued and menu_show off.
    const Case cases[] = {
        {"Practice Lesson", "Enter", "LP", false},
        {"Practice Test", "Down Enter", "TP", false},
        {"Main Menu", "Up Enter", "", true},
        {"Esc is Quit", "Esc", "\x1b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        test::TestProgram t;
        // A key left over from earlier must be replaced, not added to: the Main Menu case expects
        // an empty queue, and the others expect no "x" in front.
        menu_keys_set(t.program.ctx.menu_keys_pending, "x");
        t.keys().script(c.keys);
        where_to_begin(t.program, 0);
        EXPECT_EQ(t.program.ctx.menu_keys_pending, c.queued);
        EXPECT_EQ(t.program.menus.menu_show, c.menu_show);
        EXPECT_TRUE(screen_has(t.machine.terminal.shown, "Where would you like to begin.."));
    }
}

}  // namespace
}  // namespace kw
