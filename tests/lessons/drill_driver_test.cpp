// The lesson's drills: each line centred on the screen.
#include <gtest/gtest.h>

#include <string>

#include "lessons/practice_lesson.h"
#include "support/scripted_student.h"

namespace kw {
namespace {

using test::glyph_at;
using test::row_text;

constexpr std::uint8_t POINTER = 0x18;

TEST(DrillDriver, LessonLinesAreCentredOnTheScreen) {
    test::StudentAtLesson s;
    s.program.ctx.record.drills_per_lesson = 3;
    // Lines are counted from 0, so Esc comes in the fourth line and four screens are recorded.
    s.student.esc_lines = {3};
    s.student.answer("Enter Enter");
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
    ASSERT_EQ(s.student.lines_started(), 4);
    for (const Grid& g : s.student.line_screens) {
        const std::string model = row_text(g, 7, 23, 34);
        const auto first = model.find_first_not_of(' ');
        const auto last = model.find_last_not_of(' ');
        ASSERT_NE(first, std::string::npos);
        const int left = 23 + static_cast<int>(first);
        const int right = 80 - (23 + static_cast<int>(last) + 1);
        SCOPED_TRACE(model);
        // An odd number of spare columns cannot be split evenly, and the extra one goes to the
        // right: a line of 33 characters leaves 47, so 23 on the left and 24 on the right.
        EXPECT_TRUE(right == left || right == left + 1);
        EXPECT_EQ(glyph_at(g, 8, left), POINTER);
    }
}

}  // namespace
}  // namespace kw
