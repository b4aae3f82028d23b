// The Finger Positioning Lesson: its page, the keys it drills and those it
// refuses with the error beep, and the way back to the Lessons menu with the
// waiting key restored.
#include <gtest/gtest.h>

#include <string>

#include "lessons/finger_positioning.h"
#include "support/scripted_student.h"
#include "sound/sound_queue.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;

TEST(FingerPositioning, PageShowsTheHomeKeysHighlightedAndThreeParagraphs) {
    test::StudentAtLesson s;
    s.student.answer("Esc");
    finger_positioning_action(s.program.ctx, "Lessons Menu");
    // A screen is kept for each answer the student gives, so a single Esc leaves one picture of
    // the page.
    ASSERT_EQ(s.student.answer_screens.size(), 1U);
    const Grid& g = s.student.answer_screens[0];
    EXPECT_EQ(row_text(g, 0, 0, 26), " Finger Positioning Lesson");
    EXPECT_EQ(row_text(g, 24, 32, 16), "Esc -> Main Menu");
    EXPECT_EQ(row_text(g, 9, 13, 55), "│     │ A │ S │ D │ F │ G │ H │ J │ K │ L │; :│' \"│   │");
    // Columns 21 to 33 are A, S, D and F, 45 to 53 are J, K and L, and 56 is the ';' itself.
    for (const int col : {21, 25, 29, 33, 45, 49, 53, 56}) EXPECT_EQ(attr_at(g, 9, col), 0x1F) << col;
    // G, H and the ':' that shares a key with ';' keep the plain colour, so the highlight goes by
    // character and not by whole key.
    for (const int col : {37, 41, 58}) EXPECT_EQ(attr_at(g, 9, col), 0x1A) << col;
    const char* const rows[] = {
        "The highlighted keys are the home keys.  The left hand is over 'ASDF'.",
        "The little finger types 'A', ring finger 'S', middle finger 'D', and  ",
        "index finger 'F'.                                                     ",
        "                                                                      ",
        "The right hand is over 'JKL;'.  The index finger types 'J', middle    ",
        "finger 'K', ring finger 'L', and little finger ';'.                   ",
        "                                                                      ",
        "Press any other key for a fingering lesson on that key.               ",
    };
    EXPECT_EQ(row_text(g, 14, 3, 1), "╒");
    EXPECT_EQ(row_text(g, 23, 77, 1), "╛");
    for (int r = 0; r < 8; ++r) EXPECT_EQ(row_text(g, 15 + r, 5, 70), rows[r]) << 15 + r;
    // Esc is left waiting for the menu as the page closes.
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
}

TEST(FingerPositioning, TheLayoutsHomeKeysAreShownAndNamed) {
    struct Case {
        const Layout& layout;
        const char* home_row;
        const char* rows[2];  // the first rows of the two hands' paragraphs
    };
    const Case cases[] = {
        {DvorakLayout,
         "│     │ A │ O │ E │ U │ I │ D │ H │ T │ N │ S │- _│   │",
         {"The highlighted keys are the home keys.  The left hand is over 'AOEU'.",
          "The right hand is over 'HTNS'.  The index finger types 'H', middle    "}},
        {ColemakLayout,
         "│     │ A │ R │ S │ T │ D │ H │ N │ E │ I │ O │' \"│   │",
         {"The highlighted keys are the home keys.  The left hand is over 'ARST'.",
          "The right hand is over 'NEIO'.  The index finger types 'N', middle    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        test::StudentAtLesson s;
        // The layout has to be set before the action runs, since both the keyboard picture and the
        // paragraphs are built from it.
        s.program.ctx.layout = &c.layout;
        s.student.answer("Esc");
        finger_positioning_action(s.program.ctx, "Lessons Menu");
        ASSERT_EQ(s.student.answer_screens.size(), 1U);
        const Grid& g = s.student.answer_screens[0];
        EXPECT_EQ(row_text(g, 9, 13, 55), c.home_row);
        // The last home key is a letter in these layouts and sits in the middle of its key at
        // column 57, where QWERTY has ';' at 56; column 60 is the first character of the key
        // beside it.
        for (const int col : {21, 25, 29, 33, 45, 49, 53, 57}) EXPECT_EQ(attr_at(g, 9, col), 0x1F) << col;
        for (const int col : {37, 41, 60}) EXPECT_EQ(attr_at(g, 9, col), 0x1A) << col;
        EXPECT_EQ(row_text(g, 15, 5, 70), c.rows[0]);
        // The right hand's paragraph starts on row 19, the same row as for QWERTY, so the changed
        // names must not alter how the text wraps.
        EXPECT_EQ(row_text(g, 19, 5, 70), c.rows[1]);
    }
}

TEST(FingerPositioning, HomeKeysCapitalsAndKeysWithoutADrillBeep) {
    // Each of these must be refused: a capital, two home keys, and keys that have no drill.
    for (const char* key : {"E", "f", ";", "Space", "Up", "key:92", "Enter"}) {
        SCOPED_TRACE(key);
        test::StudentAtLesson s;
        // A refused key leaves the page waiting, so Esc has to follow to end the action.
        s.student.answer(std::string(key) + " Esc");
        finger_positioning_action(s.program.ctx, "Lessons Menu");
        // The beep is one tone and its pause; no drill was run.
        EXPECT_EQ(sound_queue_use(s.program.ctx.sound).used, 2);
        EXPECT_EQ(s.student.lines_started(), 0);
        ASSERT_EQ(s.student.answer_screens.size(), 2U);
        // Both pictures are compared as whole grids, so a refusal may not change anything on the
        // page.
        EXPECT_EQ(s.student.answer_screens[1], s.student.answer_screens[0]);
    }
}

TEST(FingerPositioning, AnyOtherKeyIsDrilledThenThePageComesBack) {
    test::StudentAtLesson s;
    StudentRecord& record = s.program.ctx.record;
    // i waits for its drill in the lessons; e is not learnt yet.
    record.key_level = 9;
    record.key_weight[8] = 90;
    record.new_key = 'i';
    // The e starts the drill and Esc is answered only after it, on the page that has come back,
    // which gives two pictures.
    s.student.answer("e Esc");
    finger_positioning_action(s.program.ctx, "Lessons Menu");
    // With no Esc during typing, the drill runs through its three lines.
    ASSERT_EQ(s.student.lines_started(), 3);
    EXPECT_EQ(row_text(s.student.line_screens[0], 10, 8, 66),
              " Use your left middle finger to strike both the 'd' and 'e' keys. ");
    ASSERT_EQ(s.student.answer_screens.size(), 2U);
    EXPECT_EQ(row_text(s.student.answer_screens[1], 9, 21, 1), "A");
    EXPECT_EQ(row_text(s.student.answer_screens[1], 24, 32, 16), "Esc -> Main Menu");
    EXPECT_EQ(row_text(s.student.answer_screens[1], 15, 5, 39), "The highlighted keys are the home keys.");
    EXPECT_EQ(row_text(s.student.answer_screens[1], 0, 0, 26), " Finger Positioning Lesson")
        << "the drill's own title is gone";
    // The drill lifts e's weight from 90 to 255, yet new_key still holds i, so a drill asked for
    // here does not use up the key that waits in the lessons.
    EXPECT_EQ(record.key_weight[8], 255);
    EXPECT_EQ(record.new_key, 'i');
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
}

TEST(FingerPositioning, EscInTheDrillGoesBackToTheLessonsMenu) {
    test::StudentAtLesson s;
    StudentRecord& record = s.program.ctx.record;
    record.key_weight[9] = 90;
    s.student.answer("i");
    s.student.esc_lines = {0};
    finger_positioning_action(s.program.ctx, "Lessons Menu");
    EXPECT_EQ(s.student.lines_started(), 1);
    // The page is not shown a second time: leaving the drill ends the whole lesson, with the same
    // Esc left for the menu as when leaving from the page.
    EXPECT_EQ(s.student.answer_screens.size(), 1U);
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
    // A new student has no key waiting, and the abandoned drill must not leave i behind as one.
    EXPECT_EQ(record.new_key, 0);
    // i is not learnt by a new student: its weight is left alone.
    EXPECT_EQ(record.key_weight[9], 90);
}

}  // namespace
}  // namespace kw
