// The returning student's greeting: the weeks or days since registration,
// the hours practised with their unit, the average speed and accuracy, and
// the frame and the question below that follow the text's length.
#include <gtest/gtest.h>

#include <string>

#include "records/dates.h"
#include "shell/program.h"
#include "shell/welcome_back.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

using test::glyph_at;
using test::row_text;
using test::trimmed_row;

constexpr std::uint8_t FRAME_TOP_LEFT = 0xD5;  // double horizontal, single vertical
constexpr std::uint8_t FRAME_BOTTOM_LEFT = 0xD4;
constexpr std::uint8_t FRAME_SIDE = 0xB3;

class WelcomeBackTest : public ::testing::Test {
protected:
    // A student registered days ago with tenths of practice and ten minutes
    // of lessons: 1000 keystrokes in 10 lines, 900 of them right.
    void student(int days, std::int32_t tenths, bool history = true) {
        SessionContext& ctx = t.program.ctx;
        ctx.record.name = "Ann";
        ctx.today = dmy_to_daynum(21, 12, 2026);
        ctx.record.first_date = ctx.today - days;
        ctx.record.practice_tenths = tenths;
        if (!history) return;
        ResultEntry& h = ctx.record.results[RESULT_SLOT_HISTORY];
        h.correct = 900;
        h.errors = 100;
        h.lines = 10;
        h.time = 60000;
    }
    // Greets the student and stops at the question where to begin.
    const Grid& greet() {
        t.keys().stop_at_end = true;
        EXPECT_THROW(welcome_back(t.program), ScriptEnded);
        return t.machine.terminal.shown;
    }
    // The paragraph after the greeting, inside the frame's sides, its rows
    // joined by blanks.
    std::string paragraph(const Grid& g) {
        std::string text;
        for (int r = 5; glyph_at(g, r, 1) == FRAME_SIDE; ++r) {
            std::string row = row_text(g, r, 3, 74);
            row.erase(row.find_last_not_of(' ') + 1);
            text += (text.empty() ? "" : " ") + row;
        }
        return text;
    }
    test::TestProgram t;
};

TEST(HoursText, TenthsWithTheirUnit) {
    struct Case {
        std::int32_t tenths;
        const char* text;
    };
    const Case cases[] = {{10, "1.0 hour"}, {11, "1.1 hours"}, {5, "0.5 hours"},
                          {0, "0.0 hours"}, {37, "3.7 hours"}, {18, "1.8 hours"}};
    for (const Case& c : cases) EXPECT_EQ(hours_text(c.tenths), c.text) << c.tenths;
}

TEST_F(WelcomeBackTest, MoreThanTwoWeeksIsToldInWeeksWithTheWeeklyAverage) {
    student(20, 37);
    const Grid& g = greet();
    EXPECT_EQ(row_text(g, 0, 0, 14), " Welcome Back ");
    EXPECT_EQ(trimmed_row(g, 24), "                            Esc -> Exit Keywright IV");
    EXPECT_EQ(row_text(g, 3, 3, 30), "Welcome back to Keywright IV! ");
    EXPECT_EQ(row_text(g, 5, 3, 75),
              "You have been using Keywright IV for more than 2 weeks, and have practiced ");
    EXPECT_EQ(row_text(g, 6, 3, 75),
              "3.7 hours, an average of 1.8 hours per week.  Your average speed is 19 WPM ");
    EXPECT_EQ(row_text(g, 7, 3, 26), "with an accuracy of 90%.  ");
    // The frame closes on the row after the text, and the question follows.
    EXPECT_EQ(glyph_at(g, 2, 1), FRAME_TOP_LEFT);
    EXPECT_EQ(glyph_at(g, 7, 1), FRAME_SIDE);
    EXPECT_EQ(glyph_at(g, 7, 78), FRAME_SIDE);
    EXPECT_EQ(glyph_at(g, 8, 1), FRAME_BOTTOM_LEFT);
    const int question = test::find_row(g, "Where would you like to begin..");
    EXPECT_GT(question, 9);
    EXPECT_EQ(test::find_row(g, "Practice Lesson"), question + 3);
}

TEST_F(WelcomeBackTest, FortnightOrLessIsToldInDaysAfterTheFirstDay) {
    struct Case {
        int days;
        const char* text;
    };
    const Case cases[] = {
        {0, "Since starting with Keywright IV you have practiced a total of 1.0 hour."},
        {1, "Since starting with Keywright IV you have practiced a total of 1.0 hour."},
        {5, "Since starting with Keywright IV 5 days ago, you have practiced a total of 1.0 hour."},
        {14,
         "Since starting with Keywright IV 14 days ago, you have practiced a total of 1.0 hour."},
        {15,
         "You have been using Keywright IV for more than 2 weeks, and have practiced 1.0 hour, "
         "an average of 0.5 hours per week."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        test::TestProgram fresh;
        std::swap(fresh.program.ctx.record, t.program.ctx.record);
        student(c.days, 10);
        const std::string text = paragraph(greet());
        EXPECT_EQ(text.substr(0, std::string(c.text).size()), c.text) << text;
        EXPECT_NE(text.find("Your average speed is 19 WPM with an accuracy of 90%."),
                  std::string::npos)
            << text;
    }
}

TEST_F(WelcomeBackTest, WithoutLessonHistoryOnlyTheGreetingIsFramed) {
    student(30, 12, false);
    const Grid& g = greet();
    EXPECT_EQ(row_text(g, 3, 3, 30), "Welcome back to Keywright IV! ");
    EXPECT_EQ(glyph_at(g, 4, 1), FRAME_BOTTOM_LEFT);
    EXPECT_EQ(paragraph(g), "");
}

}  // namespace
}  // namespace kw
