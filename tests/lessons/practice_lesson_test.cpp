// The Practice Lesson as a student types it: the first lesson's
// introduction, the lesson screen with the instructions and then the speed
// box, the drill figures, the end of the lesson and its summary, and the
// menu keys left by the next-activity question; a first lesson on each
// keyboard layout.
#include <gtest/gtest.h>

#include <string>

#include "lessons/practice_lesson.h"
#include "support/scripted_student.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;

// The box glyph takes three bytes in UTF-8, so the rule is put together glyph by glyph rather than
// with std::string's fill constructor. n counts glyphs, and so screen columns, not bytes; a zero
// or negative n gives an empty string.
std::string panel_rule(int n) {
    std::string rule;
    for (int i = 0; i < n; ++i) rule += "═";
    return rule;
}

// The record's drills_per_lesson is left as the fixture gives it, and five lines follow from that.
// With five keys to a word, 24 hundredths a key is 120 hundredths, or 1.2 seconds, a word, and 60
// / 1.2 = 50. The ten keystrokes of the test's name are two in each of the five lines.
TEST(PracticeLesson, FiveDrillLessonReachesItsSummaryWithTheSpeedCorrectedByTenKeystrokes) {
    test::StudentAtLesson s;
    // 24 hundredths a key is 50 WPM once the first key and the line end of
    // every line are left out.
    s.student.line_pace_cs = {24};
    // The first Enter closes the introduction. The rest answers the question after the lesson,
    // which starts on Continue lessons: two Downs reach the third choice, Return to Main Menu. A
    // key too many in this script would make the answers_done check below fail.
    s.student.answer("Enter Down Down Enter");
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");

    EXPECT_EQ(s.student.lines_started(), 5);
    EXPECT_TRUE(s.student.answers_done());
    const Grid& g = s.grid();
    EXPECT_EQ(row_text(g, 0, 0, 24), " Keyboard Lesson Summary");
    EXPECT_EQ(row_text(g, 3, 27, 27), "╒═════════════════════════╕");
    EXPECT_EQ(row_text(g, 4, 27, 27), "│ Speed: 50 WPM           │");
    EXPECT_EQ(row_text(g, 5, 27, 27), "│ Accuracy: 100%          │");
    EXPECT_EQ(row_text(g, 6, 27, 27), "│ Keys Above 30 WPM: 4    │");
    EXPECT_EQ(row_text(g, 9, 27, 27), "╘═════════════════════════╛");
    // With four keys learnt each list shows two of them.
    const std::string best = row_text(g, 7, 29, 16);
    const std::string work_on = row_text(g, 8, 29, 22);
    EXPECT_EQ(best.substr(0, 11), "Best Keys: ");
    EXPECT_EQ(work_on.substr(0, 17), "Keys to Work on: ");
    // The labels are 11 and 17 characters long, so five characters of each slice remain: a key at
    // 0, a key at 2, and two blanks that show no third key follows. The scripted pace is the same
    // for all keys, so which two are listed is left open; they only have to be different keys of
    // the lesson.
    for (const std::string& keys : {best.substr(11), work_on.substr(17)}) {
        SCOPED_TRACE(keys);
        EXPECT_NE(std::string("asdf").find(keys[0]), std::string::npos);
        EXPECT_NE(std::string("asdf").find(keys[2]), std::string::npos);
        EXPECT_NE(keys[0], keys[2]);
        EXPECT_EQ(keys.substr(3), "  ");
    }
    EXPECT_EQ(row_text(g, 12, 13, 22), "Choose next activity..");
    EXPECT_EQ(row_text(g, 15, 29, 22), " Continue lessons     ");
    EXPECT_EQ(row_text(g, 17, 29, 22), " Return to Main Menu  ");
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
    EXPECT_EQ(s.program.ctx.record.results[RESULT_SLOT_SESSION].lines, 5);
    EXPECT_EQ(s.program.ctx.record.results[RESULT_SLOT_SESSION].errors, 0);
}

// A first lesson on each layout drills that layout's first four keys, counts
// the keystrokes on them, and names only them in the summary.
TEST(PracticeLesson, AFirstLessonOnEachLayoutDrillsAndSummarisesItsOwnFirstKeys) {
    // The layout is held by reference, so &c.layout below is the address of the layout object
    // itself, not of a copy inside the table.
    struct Case {
        const Layout& layout;
        const char* first_keys;
    };
    const Case cases[] = {{QwertyLayout, "asdf"}, {DvorakLayout, "aoeu"}, {ColemakLayout, "arst"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        test::StudentAtLesson s;
        s.program.ctx.layout = &c.layout;
        s.student.line_pace_cs = {24};
        s.student.answer("Enter Down Down Enter");
        practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
        ASSERT_EQ(s.student.lines_started(), 5);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(c.first_keys[k]);
            // The counters are read by the key's place in the layout's teaching order, not by its
            // character: slot 1 stands for 's' on Qwerty, 'o' on Dvorak and 'r' on Colemak.
            EXPECT_GT(s.program.ctx.typing.session.sess_key_correct[k], 0);
        }
        const Grid& g = s.grid();
        // Both lists start at column 29; their labels take 11 and 17 characters, so the keys begin
        // at columns 40 and 46. Three characters cover the first key, the character between and
        // the second key.
        for (const std::string& keys : {row_text(g, 7, 40, 3), row_text(g, 8, 46, 3)}) {
            SCOPED_TRACE(keys);
            EXPECT_NE(std::string(c.first_keys).find(keys[0]), std::string::npos);
            EXPECT_NE(std::string(c.first_keys).find(keys[2]), std::string::npos);
        }
    }
}

TEST(PracticeLesson, EndOfLessonMarkStandsForOneWaitOfTwoAndAHalfSeconds) {
    test::StudentAtLesson s;
    // One drill makes the lesson end after a single line, so the end mark comes up once. Enter
    // closes the introduction and Esc answers the question that follows the lesson.
    s.program.ctx.record.drills_per_lesson = 1;
    s.student.answer("Enter Esc");
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");

    // One wait to just past the limit: the pause sleeps, it does not poll.
    ASSERT_EQ(s.student.waits_cs.size(), 1U);
    // Two and a half seconds are 250 hundredths; the wait asks for 251 so that the limit has
    // passed when it returns. A polling pause would show up as many short waits and fail the size
    // check before this element is read.
    EXPECT_EQ(s.student.waits_cs[0], 251);
    const Grid& g = s.student.wait_screens[0];
    EXPECT_EQ(row_text(g, 7, 33, 15), " End of Lesson ");
    EXPECT_EQ(attr_at(g, 7, 33), 0x1F);
    // The mark is 15 columns wide from column 33, so column 47 is its last cell: the colour has to
    // cover the blanks at both ends too.
    EXPECT_EQ(attr_at(g, 7, 47), 0x1F);
    // The prompt has 26 characters, and 27 + 26 + 27 = 80 fills the row. Comparing the whole row
    // shows both that the prompt is centred and that nothing else is left on the line.
    EXPECT_EQ(row_text(g, 24), std::string(27, ' ') + "Press any key to continue." + std::string(27, ' '));
}

TEST(PracticeLesson, InstructionsOnTheFirstDrillOfTheRunThenTheSpeedBoxInLaterLessonsToo) {
    test::StudentAtLesson s;
    s.program.ctx.record.drills_per_lesson = 2;
    s.student.line_pace_cs = {24, 20};
    // Continue after the first lesson, leave after the second.
    s.student.answer("Enter Enter Esc");
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
    ASSERT_EQ(s.student.lines_started(), 4);

    const Grid& first = s.student.line_screens[0];
    EXPECT_EQ(row_text(first, 0, 0, 16), " Practice Lesson");
    EXPECT_EQ(row_text(first, 5, 22, 36), "╒══════════════════════════════════╕");
    EXPECT_EQ(row_text(first, 10, 22, 36), "╘══════════════════════════════════╛");
    EXPECT_EQ(row_text(first, 13, 25, 30), "╒" + panel_rule(28) + "╕");
    EXPECT_EQ(row_text(first, 14, 25, 22), "│ Current Focus Keys: ");
    // The panel covers columns 25 to 54, so this slice is its last three columns. Columns 47 to
    // 51, where the keys themselves stand, are not compared.
    EXPECT_EQ(row_text(first, 14, 52, 3), "  │");
    EXPECT_EQ(row_text(first, 17, 4, 72), "╒" + panel_rule(70) + "╕");
    EXPECT_EQ(row_text(first, 18, 4, 72),
              "│ Type the line in the top box.  The arrow moves to show the next key  │");
    EXPECT_EQ(row_text(first, 19, 4, 72),
              "│ to type.  At the end of the line press either space bar or Enter.    │");
    EXPECT_EQ(attr_at(first, 18, 4), 0x2F);

    const char* const after_one_drill[] = {"╒════════════════╕", "│ Speed: 50 WPM  │", "│ Accuracy: 100% │",
                                           "╘════════════════╛"};
    const char* const new_lesson[] = {"╒════════════════╕", "│ Speed:         │", "│ Accuracy:      │",
                                      "╘════════════════╛"};
    // Screen 1 comes after one drill and shows its figures. Screen 2 opens the second lesson: the
    // box is there from the start, but its figures are blank because no drill of that lesson is
    // finished, and the instructions do not come back.
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(17 + r);
        EXPECT_EQ(row_text(s.student.line_screens[1], 17 + r, 31, 18), after_one_drill[r]);
        EXPECT_EQ(row_text(s.student.line_screens[2], 17 + r, 31, 18), new_lesson[r]);
        // The instruction panel reached from column 4 to 75, while the speed box takes only
        // columns 31 to 48. Blanks to the left of the box show that no part of the wider panel is
        // left.
        EXPECT_EQ(row_text(s.student.line_screens[3], 17 + r, 0, 31), std::string(31, ' '));
    }
    EXPECT_EQ(row_text(s.student.line_screens[3], 18, 31, 18), "│ Speed: 60 WPM  │");
}

TEST(PracticeLesson, ASlowDrillAfterAFastOneLeavesNoStrayCharacters) {
    test::StudentAtLesson s;
    s.program.ctx.record.drills_per_lesson = 3;
    // 12 hundredths a key is 100 WPM, 240 is 5 WPM.
    s.student.line_pace_cs = {12, 240};
    s.student.all_wrong_lines = {1};
    s.student.esc_lines = {2};
    s.student.answer("Enter");
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
    ASSERT_EQ(s.student.lines_started(), 3);
    EXPECT_EQ(row_text(s.student.line_screens[1], 18, 31, 18), "│ Speed: 100 WPM │");
    EXPECT_EQ(row_text(s.student.line_screens[1], 19, 31, 18), "│ Accuracy: 100% │");
    EXPECT_EQ(row_text(s.student.line_screens[2], 18, 31, 18), "│ Speed: 5 WPM   │");
    EXPECT_EQ(row_text(s.student.line_screens[2], 19, 31, 18), "│ Accuracy: 0%   │");
}

TEST(PracticeLesson, ASpeedBeyondThreeDigitsStaysInsideTheBox) {
    test::StudentAtLesson s;
    s.program.ctx.record.drills_per_lesson = 2;
    // One hundredth a key is 1200 WPM.
    s.student.line_pace_cs = {1};
    s.student.esc_lines = {1};
    s.student.answer("Enter");
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
    ASSERT_EQ(s.student.lines_started(), 2);
    // Three digits fill the space between the label and the border exactly, so a speed of 1200 is
    // shown as 999; a fourth digit would push the border out of its column.
    EXPECT_EQ(row_text(s.student.line_screens[1], 18, 31, 18), "│ Speed: 999 WPM │");
}

TEST(PracticeLesson, EscInALineGoesBackToTheLessonsMenuWithoutCountingIt) {
    test::StudentAtLesson s;
    s.student.esc_lines = {1};
    s.student.answer("Enter");
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
    EXPECT_EQ(s.student.lines_started(), 2);
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
    EXPECT_EQ(s.program.ctx.record.results[RESULT_SLOT_SESSION].lines, 1);
    EXPECT_EQ(s.program.ctx.typing.activity.test_done, 0);
}

TEST(PracticeLesson, NextActivityAnswersLeaveTheirMenuKeys) {
    struct Case {
        const char* name;
        const char* keys;
        int lines;
        std::string queued;
    };
    // The question starts on Continue lessons, and Up from there wraps round to the last choice.
    // Going on starts a second line, which is then left with Esc, so it too ends with one Esc
    // queued. Esc at the question itself queues two, and the practice test queues an Esc followed
    // by the keys T and Enter.
    const Case cases[] = {
        {"continue lessons, then Esc in the first line", "Enter", 2, "\x1b"},
        {"take a practice test", "Down Enter", 1, "\x1b" "T\r"},
        {"return to the Main Menu", "Up Enter", 1, "\x1b"},
        {"Esc", "Esc", 1, "\x1b\x1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s;
        s.program.ctx.record.drills_per_lesson = 1;
        s.student.esc_lines = {1};
        s.student.answer(std::string("Enter ") + c.keys);
        practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
        EXPECT_EQ(s.student.lines_started(), c.lines);
        EXPECT_EQ(s.program.ctx.menu_keys_pending, c.queued);
        EXPECT_TRUE(s.student.answers_done());
    }
}

TEST(PracticeLesson, FirstLessonIntroductionOnlyBeforeAnythingButTheLatestTestIsTyped) {
    struct Case {
        const char* name;
        int start_level;
        std::int32_t initial_test_cs, session_cs, history_cs;
        bool shown;
    };
    // The introduction needs a start level below 2, no time in the history, and a session time
    // equal to that of the initial test. So 3000 against 3000 still shows it, while 3600 against
    // 3000 means 6 more seconds of typing and does not.
    const Case cases[] = {
        {"a new beginner", 0, 0, 0, 0, true},
        {"a two-finger typist", 1, 0, 0, 0, true},
        {"after the initial test only", 0, 3000, 3000, 0, true},
        {"a touch typist", 2, 0, 0, 0, false},
        {"with a saved session", 0, 0, 0, 4500, false},
        {"with typing since the test", 0, 3000, 3600, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s;
        StudentRecord& record = s.program.ctx.record;
        record.start_level = static_cast<std::uint8_t>(c.start_level);
        record.results[RESULT_SLOT_INITIAL].time = c.initial_test_cs;
        record.results[RESULT_SLOT_SESSION].time = c.session_cs;
        record.results[RESULT_SLOT_HISTORY].time = c.history_cs;
        // Esc in the first line ends the run at once. An answer is scripted only where the
        // introduction is expected; Esc there merely closes it like other keys, so one line is
        // started in both kinds of case.
        s.student.esc_lines = {0};
        if (c.shown) s.student.answer("Esc");
        practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
        EXPECT_EQ(s.student.lines_started(), 1);
        ASSERT_EQ(s.student.answer_screens.size(), c.shown ? 1U : 0U);
        if (!c.shown) continue;
        const Grid& g = s.student.answer_screens[0];
        EXPECT_EQ(row_text(g, 0, 0, 16), " Practice Lesson");
        EXPECT_EQ(row_text(g, 24, 23, 33), "Esc -> Press any key to continue.");
        EXPECT_EQ(row_text(g, 9, 13, 55), "│     │ A │ S │ D │ F │ G │ H │ J │ K │ L │; :│' \"│   │");
        // Key cells are four columns wide and the first letter stands at column 21, so these are
        // the four home keys of the left hand. Column 37 is the next key, which must have the
        // other colour.
        for (const int col : {21, 25, 29, 33}) EXPECT_EQ(attr_at(g, 9, col), 0x1F) << col;
        EXPECT_EQ(attr_at(g, 9, 37), 0x1A);
        EXPECT_EQ(row_text(g, 15, 13, 55), "╒" + panel_rule(53) + "╕");
        const char* const paragraph[] = {
            "Lessons begin with the home keys for the left hand:",
            "'ASDF'.  Place the little finger over the 'A' key; ",
            "ring finger over 'S'; middle finger over 'D'; and  ",
            "index finger over 'F'.  Keep the fingers curved,   ",
            "relaxed and poised just over the home keys.        ",
        };
        for (int r = 0; r < 5; ++r) EXPECT_EQ(row_text(g, 16 + r, 13, 55), "│ " + std::string(paragraph[r]) + " │");
        EXPECT_EQ(row_text(g, 21, 13, 1), "╘");
    }
}

TEST(PracticeLesson, FirstLessonIntroductionShowsTheLayoutsKeyboardAndHomeKeys) {
    struct Case {
        const Layout& layout;
        const char* home_row;
        const char* top_row;
        const char* paragraph[4];
    };
    // The fifth line of the paragraph names no key and is the same for both layouts, so it is
    // compared once below instead of being held in the table.
    const Case cases[] = {
        {DvorakLayout,
         "│     │ A │ O │ E │ U │ I │ D │ H │ T │ N │ S │- _│   │",
         "│   │' \"│, <│. >│ P │ Y │ F │ G │ C │ R │ L │/ ?│= +│ │",
         {"Lessons begin with the home keys for the left hand:",
          "'AOEU'.  Place the little finger over the 'A' key; ",
          "ring finger over 'O'; middle finger over 'E'; and  ",
          "index finger over 'U'.  Keep the fingers curved,   "}},
        {ColemakLayout,
         "│     │ A │ R │ S │ T │ D │ H │ N │ E │ I │ O │' \"│   │",
         "│   │ Q │ W │ F │ P │ G │ J │ L │ U │ Y │; :│[ {│] }│ │",
         {"Lessons begin with the home keys for the left hand:",
          "'ARST'.  Place the little finger over the 'A' key; ",
          "ring finger over 'R'; middle finger over 'S'; and  ",
          "index finger over 'T'.  Keep the fingers curved,   "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        test::StudentAtLesson s;
        s.program.ctx.layout = &c.layout;
        s.student.esc_lines = {0};
        s.student.answer("Esc");
        practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
        ASSERT_EQ(s.student.answer_screens.size(), 1U);
        const Grid& g = s.student.answer_screens[0];
        EXPECT_EQ(row_text(g, 7, 13, 55), c.top_row);
        EXPECT_EQ(row_text(g, 9, 13, 55), c.home_row);
        for (const int col : {21, 25, 29, 33}) EXPECT_EQ(attr_at(g, 9, col), 0x1F) << col;
        for (const int col : {37, 45}) EXPECT_EQ(attr_at(g, 9, col), 0x1A) << col;
        for (int r = 0; r < 4; ++r) EXPECT_EQ(row_text(g, 16 + r, 13, 55), "│ " + std::string(c.paragraph[r]) + " │");
        EXPECT_EQ(row_text(g, 20, 13, 55), "│ relaxed and poised just over the home keys.         │");
    }
}

}  // namespace
}  // namespace kw
