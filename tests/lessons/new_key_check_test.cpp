// New keys inside a lesson: the lesson screen drawn where a line needs it,
// the fingering drill with the first line that holds the new key in either
// case, and a new student's way through the home keys, the capital letters
// and the first key after them.
#include <gtest/gtest.h>

#include <string>

#include "lessons/lesson_state.h"
#include "lessons/new_key_check.h"
#include "lessons/practice_lesson.h"
#include "support/scripted_student.h"

namespace kw {
namespace {

using test::row_text;

// The lesson titles compared here are 16 characters long with their leading blank, so 16 cells
// hold a title exactly.
std::string title(const Grid& g) { return row_text(g, 0, 0, 16); }

// True for the key in either case, as a capital also needs the new key. A character without a
// capital, such as ';', is simply looked for twice.
bool holds(const std::string& text, char key) {
    return text.find(key) != std::string::npos || text.find(static_cast<char>(std::toupper(key))) != std::string::npos;
}

// Each case makes one call for one line of text. What counts afterwards is whether the drill ran,
// what is on the screen and whether the key is still waiting.
TEST(NewKeyCheck, DrillWithTheFirstLineThatHoldsTheKeyAndTheLessonScreenWhereNeeded) {
    struct Case {
        const char* name;
        int key_level;
        char new_key;
        bool screen_drawn_before;
        const char* line;
        int drill;
        bool drilled;
        const char* title_after;  // "" when nothing was drawn
        const char* speed_row;    // row 18 of the speed box afterwards
        char new_key_after;
    };
    // A home key is dropped at once, without a drill, even though "asdf" has no ';' in it. 'z'
    // stays waiting through "dead skies" and is drilled and cleared with "Zeal is key" or "lazy".
    // The screen is drawn for drill 1 unless it already stands, and on a later drill when the
    // fingering drill has covered it.
    const Case cases[] = {
        {"a home key after its screen", 7, ';', true, "asdf", 1, false, "", "", 0},
        {"a home key on the first drill", 7, ';', false, "asdf", 1, false, " Practice Lesson", "│ Speed:         │", 0},
        {"no new key on a later drill", 9, 0, false, "dead", 2, false, "", "", 0},
        {"z not in the first line", 28, 'z', false, "dead skies", 1, false, " Practice Lesson", "│ Speed:         │", 'z'},
        {"z not in a later line", 28, 'z', false, "dead skies", 3, false, "", "", 'z'},
        {"a capital Z on the first drill", 28, 'z', false, "Zeal is key", 1, true, " Practice Lesson", "│ Speed:         │", 0},
        {"z on a later drill", 28, 'z', false, "lazy", 2, true, " Practice Lesson", "│ Speed: 23 WPM  │", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s(c.key_level);
        StudentRecord& record = s.program.ctx.record;
        record.new_key = static_cast<std::uint8_t>(c.new_key);
        LessonState& lessons = s.program.lessons;
        lessons.lesson_screen_drawn = c.screen_drawn_before;
        lessons.speed_box_shown = true;
        // Both results are set in each case, but the box shows them from the second drill on:
        // "lazy" in drill 2 brings up 23 WPM, while drill 1 leaves the box empty.
        lessons.last_drill_wpm = 23;
        lessons.last_drill_accuracy = 96;
        EXPECT_EQ(
            check_new_key_line(s.program.ctx, s.program.lessons, c.line, LESSON_WIDTH, c.drill), 0);
        EXPECT_EQ(s.student.lines_started(), c.drilled ? 3 : 0);
        if (c.drilled) {
            EXPECT_EQ(title(s.student.line_screens[0]), " Home Key Lesson");
        }
        // The expected title is padded to 16 cells, so an empty one stands for a row still blank.
        // It must not be longer than 16, or the unsigned subtraction would wrap round.
        EXPECT_EQ(title(s.grid()), std::string(c.title_after).append(16 - std::string(c.title_after).size(), ' '));
        if (*c.speed_row != 0) {
            EXPECT_EQ(row_text(s.grid(), 18, 31, 18), c.speed_row);
        }
        EXPECT_EQ(record.new_key, c.new_key_after);
        // The flag spares one drawing and is then used up, so it is off even in the case that
        // began with it on.
        EXPECT_FALSE(lessons.lesson_screen_drawn);
    }
}

// A single Esc has to leave both the drill and the lesson around it. It is passed on in
// menu_keys_pending, and the unfinished drill adds no line to the session.
TEST(NewKeyCheck, EscInTheFingeringDrillLeavesTheLessonWithOneEsc) {
    test::StudentAtLesson s;
    StudentRecord& record = s.program.ctx.record;
    record.key_level = 8;
    record.letter_level = 4;
    record.caps_on = 1;
    // With 'e' already waiting, no new key is chosen and no introduction screen asks for an
    // answer, which is why none is scripted.
    record.new_key = 'e';
    record.key_weight[8] = 255;
    record.results[RESULT_SLOT_HISTORY].time = 6000;
    s.student.esc_lines = {0};
    s.program.lessons.speed_box_shown = true;
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
    ASSERT_EQ(s.student.lines_started(), 1);
    EXPECT_EQ(title(s.student.line_screens[0]), " Home Key Lesson");
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
    EXPECT_EQ(record.new_key, 0);
    EXPECT_EQ(record.results[RESULT_SLOT_SESSION].lines, 0);
}

// Every key practised enough to be mastered, so a key comes with each drill.
TEST(NewKeyCheck, HomeKeysOnePerDrillThenCapitalsInADrillOfTheirOwnThenTheFingeringDrillForE) {
    test::StudentAtLesson s;
    StudentRecord& record = s.program.ctx.record;
    // Six drills are just enough: four for J, K, L and ';', one for the capitals and one for 'e'.
    record.drills_per_lesson = 6;
    test::give_mastered_history(record, 63);
    // Seven answers for seven screens: the opening one, the four home keys, the capitals and the
    // Keyboard Lesson screen at the end, where Esc leaves.
    s.student.answer("Enter Enter Enter Enter Enter Enter Esc");
    practice_lesson_action(s.program.ctx, s.program.lessons, "Lessons Menu");
    ASSERT_TRUE(s.student.answers_done());

    const auto& answers = s.student.answer_screens;
    EXPECT_EQ(row_text(answers[0], 16, 15, 20), "Lessons begin with t");
    const char* const home_keys[] = {"'J'.", "'K'.", "'L'.", "';'."};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(home_keys[i]);
        // The introduction line starts at column 15 and has 47 characters, so its last four, the
        // quoted key and the full stop, start at column 58.
        EXPECT_EQ(row_text(answers[static_cast<std::size_t>(1 + i)], 16, 58, 4), home_keys[i]);
        // One lesson line typed after each screen, before the next.
        EXPECT_EQ(title(s.student.line_screens[static_cast<std::size_t>(i)]), " Practice Lesson");
    }
    EXPECT_EQ(row_text(answers[5], 7, 5, 20), "So far, lessons have");
    EXPECT_EQ(title(s.student.line_screens[4]), " Practice Lesson");
    EXPECT_EQ(title(answers[6]), " Keyboard Lesson");

    // The sixth drill introduces e: lines without it go by, the drill comes
    // just before the first one with it.
    std::size_t drill = 5;
    while (drill < s.student.line_screens.size() && title(s.student.line_screens[drill]) == " Practice Lesson") {
        EXPECT_FALSE(holds(row_text(s.student.line_screens[drill], 7), 'e'));
        ++drill;
    }
    // Three lines of the fingering drill and one lesson line follow, and nothing after them. It is
    // an ASSERT because the checks below index those four screens.
    ASSERT_EQ(s.student.line_screens.size(), drill + 4);
    for (std::size_t i = drill; i < drill + 3; ++i) EXPECT_EQ(title(s.student.line_screens[i]), " Home Key Lesson");
    EXPECT_EQ(row_text(s.student.line_screens[drill], 10, 8, 66),
              " Use your left middle finger to strike both the 'd' and 'e' keys. ");
    EXPECT_TRUE(holds(row_text(s.student.line_screens[drill + 3], 7), 'e'));
    // Five keys were added to the first four, which takes the level from 3 to 8. Four of them, j,
    // k, l and e, are letters, so the letter level is 4.
    EXPECT_EQ(record.key_level, 8);
    EXPECT_EQ(record.letter_level, 4);
    EXPECT_EQ(record.caps_on, 1);
    EXPECT_EQ(record.new_key, 0);
}

}  // namespace
}  // namespace kw
