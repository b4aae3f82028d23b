// The experience question and the initial test: the speed goal from the
// test's speed, the placement by letter, number and symbol speeds and the
// accuracy (or back among the two finger typists), typed by the scripted
// student at a set pace per line, and the missing test file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apps/install.h"
#include "shell/goals.h"
#include "shell/initial_test.h"
#include "support/class_fixture.h"
#include "support/scripted_student.h"

namespace kw {
namespace {

using test::reverse_video_text;
using test::row_text;
using test::screen_has;

// Lines of the test text that fill a 72-column line each, with one class
// of character in every word: 14 words of four, 69 characters.
std::string test_line(const char* word) {
    std::string line = word;
    for (int i = 1; i < 14; ++i) line += std::string(" ") + word;
    return line + "\r\n";
}
const std::string LetterLine = test_line("sand");
const std::string DigitLine = test_line("1234");
const std::string SymbolLine = test_line("$+%&");

// A new student's record in an installation whose initial.tst is text.
struct NewStudent : test::StudentAtLesson {
    explicit NewStudent(const std::string& text) {
        EXPECT_TRUE(install_into(files, std::string("Teach")).ok);
        dir.write("initial.tst", text);
        // On a monochrome screen the highlighted item is in reverse video.
        program.ctx.console.colour_mode = false;
        program.ctx.record.drills_per_lesson = 10;
        program.ctx.record.speed_goal = 30;
    }
    // The experience question answered "Touch typist", the test begun and
    // typed at the paces (hundredths of a second a key, line by line), and
    // the results table closed.
    int take_test(std::vector<std::int64_t> pace_cs) {
        student.line_pace_cs = std::move(pace_cs);
        student.answer("Down Down Enter Enter Enter");
        return student_info_initial_test(program);
    }
};

// Where answer_screens stand after take_test.
constexpr std::size_t EXPLANATION_SCREEN = 3;
constexpr std::size_t RESULTS_SCREEN = 4;

TEST(InitialTestSpeedGoal, TwoRangesAboveTheTestSpeed) {
    struct Case {
        std::int32_t keystrokes;  // in one line, typed in 12 seconds
        int goal;
    };
    // A line's two untimed keystrokes are taken off: 36 keystrokes are 34 WPM.
    const Case cases[] = {{36, 50}, {2, 20}, {11, 20}, {12, 30}, {81, 90}, {82, 100}, {5000, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keystrokes);
        ResultEntry test;
        test.correct = c.keystrokes;
        test.lines = 1;
        test.time = 1200;
        EXPECT_EQ(initial_speed_goal(test), c.goal);
    }
}

TEST(Placement, LetterSpeedAndAccuracyDecideAndNumbersAndSymbolsAddKeys) {
    struct Case {
        const char* name;
        int letter_wpm;  // each class typed for 12 seconds
        int accuracy_pct;
        int number_wpm;
        int symbol_wpm;
        bool touch_typist;
        int key_level;
    };
    const Case cases[] = {
        {"letter speed 24", 24, 100, 60, 60, false, 3},
        {"accuracy 79", 60, 79, 60, 60, false, 3},
        {"letter speed 25 and accuracy 80", 25, 80, 0, 0, true, 36},
        {"number speed 20", 60, 100, 20, 60, true, 36},
        {"number speed 21 alone", 60, 100, 21, 15, true, 46},
        {"number speed 21 and symbol speed 16", 60, 100, 21, 16, true, 63},
        {"symbol speed without the numbers", 60, 100, 0, 60, true, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StudentRecord record;
        record.start_level = START_LEVEL_TOUCH_TYPIST;
        record.key_level = 3;
        record.speed_goal = 50;
        record.key_weight.fill(40);
        ResultEntry& test = record.results[RESULT_SLOT_INITIAL];
        test.correct = c.accuracy_pct;
        test.errors = 100 - c.accuracy_pct;
        test.letter_correct = c.letter_wpm;
        test.letter_time = 1200;
        test.number_correct = c.number_wpm;
        test.number_time = c.number_wpm == 0 ? 0 : 1200;
        test.symbol_correct = c.symbol_wpm;
        test.symbol_time = c.symbol_wpm == 0 ? 0 : 1200;
        TypingState typing;
        place_by_initial_test(record, QwertyLayout, typing);
        EXPECT_EQ(record.key_level, c.key_level);
        if (c.touch_typist) {
            EXPECT_EQ(record.start_level, 2);
            EXPECT_EQ(record.letter_level, 22);
            EXPECT_EQ(record.caps_on, 1);
            EXPECT_EQ(record.key_weight[0], 40);
            EXPECT_EQ(typing.letter_weight_sum, 26 * 40);
            // With no keys practised, the thresholds are their lowest.
            EXPECT_EQ(record.mastery_wpm[0], 10);
            EXPECT_EQ(record.mastery_wpm[1], 5);
        } else {
            EXPECT_EQ(record.start_level, 1);
            EXPECT_EQ(record.letter_level, 0);
            EXPECT_EQ(record.caps_on, 0);
            for (const std::uint8_t weight : record.key_weight) ASSERT_EQ(weight, 255);
            EXPECT_EQ(typing.letter_weight_sum, 1020);
        }
    }
}

TEST(InitialTest, ExperienceQuestionLeavesABeginnerWithoutATest) {
    for (const char* keys : {"Enter", "Down Enter"}) {
        SCOPED_TRACE(keys);
        test::TestProgram t;
        t.keys().script(keys);
        EXPECT_EQ(student_info_initial_test(t.program), 0);
        EXPECT_EQ(t.program.ctx.record.start_level, std::string(keys) == "Enter" ? 0 : 1);
        EXPECT_EQ(row_text(t.machine.terminal.shown, 0, 0, 21), " Student Information ");
        EXPECT_TRUE(screen_has(t.machine.terminal.shown, "Select the background that best"));
        EXPECT_TRUE(t.program.ctx.record.results[RESULT_SLOT_INITIAL] == ResultEntry{});
    }
}

TEST(InitialTest, TestAt34WpmGivesGoal50AndTheRangeFrom50Selected) {
    NewStudent s(LetterLine);
    // 69 keys in 34 hundredths each: (70 - 2) x 1200 / 2346 is 34 WPM.
    ASSERT_EQ(s.take_test({34}), 0);
    ASSERT_EQ(s.student.lines_started(), 1);
    const StudentRecord& r = s.program.ctx.record;
    EXPECT_EQ(r.results[RESULT_SLOT_INITIAL].label.str(), "Disk INITIAL");
    EXPECT_EQ(r.results[RESULT_SLOT_INITIAL].correct, 70);
    EXPECT_EQ(r.speed_goal, 50);
    EXPECT_EQ(r.start_level, 2);
    EXPECT_EQ(r.key_level, 36);

    const Grid& explanation = s.student.answer_screens[EXPLANATION_SCREEN];
    EXPECT_EQ(row_text(explanation, 0, 0, 14), " Initial Test ");
    EXPECT_EQ(row_text(explanation, 4, 3, 40), "To create personalized lessons and tests");
    EXPECT_TRUE(screen_has(explanation, "..press Enter to begin test."));
    EXPECT_TRUE(screen_has(explanation, "The backspace key can be used to correct errors."));
    const Grid& results = s.student.answer_screens[RESULTS_SCREEN];
    EXPECT_EQ(row_text(results, 0, 0, 25), " Results of Initial Test ");
    EXPECT_EQ(test::trimmed_row(results, 24),
              "                           Press any key to continue.");
    EXPECT_TRUE(screen_has(results, "Disk INITIAL"));

    s.student.answer("Enter Enter");
    ASSERT_EQ(set_goals(s.program.ctx), 0);
    const Grid& goal = s.student.answer_screens[RESULTS_SCREEN + 1];
    EXPECT_EQ(reverse_video_text(goal), "50 - 59");
    EXPECT_EQ(row_text(goal, 10, 35, 10), "  30 - 39 ");
    EXPECT_EQ(r.speed_goal, 50);
}

TEST(InitialTest, SlowLettersMakeATwoFingerTypistOfferedTheRangesFrom20) {
    NewStudent s(LetterLine);
    ASSERT_EQ(s.take_test({50}), 0);  // 24 WPM
    const StudentRecord& r = s.program.ctx.record;
    EXPECT_EQ(r.start_level, 1);
    EXPECT_EQ(r.key_weight[10], 255);
    EXPECT_EQ(s.program.ctx.typing.letter_weight_sum, 1020);
    s.student.answer("Enter Enter");
    ASSERT_EQ(set_goals(s.program.ctx), 0);
    const Grid& goal = s.student.answer_screens[RESULTS_SCREEN + 1];
    EXPECT_EQ(row_text(goal, 10, 35, 10), "  20 - 29 ");
    EXPECT_EQ(reverse_video_text(goal), "30 - 39");
    EXPECT_EQ(r.speed_goal, 30);
}

TEST(InitialTest, NumberAndSymbolLinesAddTheirKeys) {
    struct Case {
        std::vector<std::int64_t> pace_cs;  // letters, digits, symbols
        int key_level;
    };
    // 1200 / 57 is 21 WPM, 1200 / 75 is 16 and 1200 / 80 is 15.
    const Case cases[] = {{{34, 57, 75}, 63}, {{34, 57, 80}, 46}, {{34, 60, 75}, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key_level);
        NewStudent s(LetterLine + DigitLine + SymbolLine);
        ASSERT_EQ(s.take_test(c.pace_cs), 0);
        EXPECT_EQ(s.student.lines_started(), 3);
        EXPECT_EQ(s.program.ctx.record.key_level, c.key_level);
        EXPECT_EQ(s.program.ctx.record.start_level, 2);
    }
}

TEST(InitialTest, EscBeforeOrDuringTheFirstScreenLeaves) {
    {
        SCOPED_TRACE("at the explanation");
        NewStudent s(LetterLine);
        s.student.answer("Down Down Enter Esc");
        EXPECT_EQ(student_info_initial_test(s.program), -1);
        EXPECT_EQ(s.student.lines_started(), 0);
    }
    {
        SCOPED_TRACE("in the test");
        NewStudent s(LetterLine);
        s.student.esc_lines = {0};
        s.student.answer("Down Down Enter Enter");
        EXPECT_EQ(student_info_initial_test(s.program), -1);
        EXPECT_TRUE(s.program.ctx.record.results[RESULT_SLOT_INITIAL] == ResultEntry{});
    }
}

TEST(InitialTest, MissingOrEmptyTestFileEndsTheProgramWithItsMessage) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        NewStudent s(" \r\n");
        if (!empty) std::filesystem::remove(s.dir.path() + "/initial.tst");
        s.student.answer("Down Down Enter Enter");
        EXPECT_THROW(student_info_initial_test(s.program), ProgramEnded);
        const Grid& shell = s.machine.terminal.shell_screen;
        EXPECT_TRUE(screen_has(shell, "initial.tst can not be found."));
        EXPECT_EQ(s.machine.terminal.shell_cursor_row, 14);
    }
}

}  // namespace
}  // namespace kw
