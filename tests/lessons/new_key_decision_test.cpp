// The decision on a new key before each drill: held back while four learnt
// keys are weak, the home-key screens for the right hand, the letter level
// and weight sum of a new letter, and the capital-letter introduction in a
// drill of its own.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "lessons/new_key_decision.h"
#include "support/scripted_student.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;

// A learnt key is weak here when it has no mastered history or was often struck wrong in this
// session. The cases stand on both sides of the limit: four weak keys hold the next one back,
// three do not.
TEST(NewKeyDecision, NoKeyIsIntroducedWhileFourLearntKeysAreWeak) {
    struct Case {
        const char* name;
        int key_level;
        int mastered_up_to;  // -1: none
        // Keys from this number up to the key level get ten errors each in the session.
        int slow_in_session_from;  // -1: none
        int decided;
    };
    // Levels are key numbers from 0, so level 3 means four learnt keys. With level 7 and keys 0 to
    // 3 mastered, 4 to 7 are weak, which makes four and no new key. With level 8 and keys 0 to 5
    // mastered, 6 to 8 are weak, just three, and 'i' comes next.
    const Case cases[] = {
        {"a new student's four keys", 3, -1, -1, 0},
        {"four of eight keys without history", 7, 3, -1, 0},
        {"four keys struck wrong this session", 8, 8, 5, 0},
        {"three weak keys", 3, 0, -1, 'j'},
        {"three weak keys of nine", 8, 5, -1, 'i'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s(c.key_level);
        StudentRecord& record = s.program.ctx.record;
        record.letter_level = 3;
        test::give_mastered_history(record, c.mastered_up_to);
        // A start of -1 fails the first test at once, so such a case gets no errors.
        for (int k = c.slow_in_session_from; k >= 0 && k <= c.key_level; ++k)
            s.program.ctx.typing.session.sess_key_errors[static_cast<std::size_t>(k)] = 10;
        // 'j' is a home key and stops at its own screen until a key is pressed. 'i' comes without
        // a screen, so an answer scripted for it would be left over.
        if (c.decided == 'j') s.student.answer("Enter");
        EXPECT_EQ(decide_new_key(s.program.ctx, s.program.lessons), c.decided);
        // The level goes up by exactly one with a new key and must not move when none is given.
        EXPECT_EQ(record.key_level, c.key_level + (c.decided != 0 ? 1 : 0));
        EXPECT_TRUE(s.student.answers_done());
    }
}

// The four cases run through the right hand's home keys in order, each with a new program. Two
// screens matter: the one kept when the student answered, and the one standing after the call.
TEST(NewKeyDecision, HomeKeyScreenNamesTheRightHandFingerAndLeavesTheLessonScreenDrawn) {
    struct Case {
        char key;
        int col;  // of its label on the picture's home row
        const char* intro_line;
        const char* finger_line;
        const char* key_line;
    };
    const Case cases[] = {
        {'j', 45, "The next lesson introduces a new home key: 'J'.",
         "Use the index finger of the right hand to strike", "the 'J' key.  Remember to position your fingers"},
        {'k', 49, "The next lesson introduces a new home key: 'K'.",
         "Use the middle finger of the right hand to strike", "the 'K' key.  Remember to position your fingers"},
        {'l', 53, "The next lesson introduces a new home key: 'L'.",
         "Use the ring finger of the right hand to strike", "the 'L' key.  Remember to position your fingers"},
        {';', 56, "The next lesson introduces a new home key: ';'.",
         "Use the little finger of the right hand to strike", "the ';' key.  Remember to position your fingers"},
    };
    // The level is carried from case to case: 'j' starts at 3 and leaves 4, and ';' starts at 6
    // and leaves 7. The order of the cases therefore has to be the layout's key order.
    int level = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::StudentAtLesson s;
        StudentRecord& record = s.program.ctx.record;
        record.key_level = static_cast<std::uint8_t>(level);
        // With every learnt key mastered, weak keys cannot hold the new one back.
        test::give_mastered_history(record, level);
        // It starts as false so that the true found after the call must come from the call itself.
        s.program.ctx.textgen.sentence_start = false;
        s.program.lessons.speed_box_shown = true;
        s.program.lessons.last_drill_wpm = 23;
        s.program.lessons.last_drill_accuracy = 96;
        // Esc does no more than close the screen, like any other key: the new key is still
        // returned and the level still goes up.
        s.student.answer("Esc");
        EXPECT_EQ(decide_new_key(s.program.ctx, s.program.lessons), c.key);
        EXPECT_EQ(record.key_level, ++level);

        ASSERT_EQ(s.student.answer_screens.size(), 1U);
        const Grid& g = s.student.answer_screens[0];
        EXPECT_EQ(row_text(g, 16, 15, 47), c.intro_line);
        // The finger's name changes the length of this line, from 47 characters with "ring" to 49
        // with "middle" or "little". Padding to 50 checks that blanks follow the text.
        EXPECT_EQ(row_text(g, 17, 15, 50), std::string(c.finger_line).append(50 - std::string(c.finger_line).size(), ' '));
        EXPECT_EQ(row_text(g, 18, 15, 47), c.key_line);
        EXPECT_EQ(row_text(g, 19, 15, 52), "over the home keys and reach from there to all other");
        EXPECT_EQ(row_text(g, 20, 15, 22), "parts of the keyboard.");
        EXPECT_EQ(row_text(g, 15, 13, 1), "╒");
        EXPECT_EQ(row_text(g, 21, 67, 1), "╛");
        // The new key is highlighted on the picture's home row, while 'A' at column 21 keeps the
        // plain label colour.
        EXPECT_EQ(attr_at(g, 9, c.col), 0x1F);
        EXPECT_EQ(attr_at(g, 9, 21), 0x1A);
        // The prompt has 26 characters, so 27 blanks on each side fill the 80 columns and centre
        // it.
        EXPECT_EQ(row_text(g, 24), std::string(27, ' ') + "Press any key to continue." + std::string(27, ' '));

        // This is the live screen after the call. The lesson screen is back, with the last drill's
        // results already in the speed box.
        const Grid& after = s.grid();
        EXPECT_EQ(row_text(after, 0, 0, 16), " Practice Lesson");
        EXPECT_EQ(row_text(after, 18, 31, 18), "│ Speed: 23 WPM  │");
        EXPECT_EQ(row_text(after, 19, 31, 18), "│ Accuracy: 96%  │");
        // The flag tells the check before the next line that the screen already stands, so that it
        // is not drawn a second time.
        EXPECT_TRUE(s.program.lessons.lesson_screen_drawn);
        EXPECT_TRUE(s.program.ctx.textgen.sentence_start);
        // ';' is the last home key of this layout, and it is the one that books the capital
        // letters for a later drill.
        EXPECT_EQ(record.caps_pending, c.key == ';' ? 1 : 0);
    }
}

// The letter level counts letters alone and the sum holds the weights of learnt letters, so both
// must move together when a letter comes and both stay put for ';' and '.'.
TEST(NewKeyDecision, ALetterRaisesTheLetterLevelAndAddsItsWeight) {
    struct Case {
        const char* name;
        int key_level;
        int letter_level;
        char decided;
        int letter_level_after;
        int sum_added;
    };
    // 'l' takes the letter level from 2 to 3 and the sum from 1000 to 1062. The full stop raises
    // the key level like any key, but the letter level stays 6 and the sum 1000.
    const Case cases[] = {
        {"j, the first letter after a s d f", 3, 0, 'j', 1, 60},
        {"l", 5, 2, 'l', 3, 62},
        {"the semicolon", 6, 3, ';', 3, 0},
        {"e, the first key after the home keys", 7, 3, 'e', 4, 77},
        {"the full stop", 10, 6, '.', 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s(c.key_level);
        StudentRecord& record = s.program.ctx.record;
        record.letter_level = static_cast<std::uint8_t>(c.letter_level);
        test::give_mastered_history(record, c.key_level);
        record.key_weight[4] = 60;  // j
        record.key_weight[6] = 62;  // l
        record.key_weight[8] = 77;  // e
        s.program.ctx.typing.letter_weight_sum = 1000;
        s.program.ctx.textgen.sentence_start = false;
        // The next key has the number key_level + 1, so below level 7 it is one of the home keys 4
        // to 7, whose screen needs an answer.
        if (c.key_level < 7) s.student.answer("Enter");
        EXPECT_EQ(decide_new_key(s.program.ctx, s.program.lessons), c.decided);
        EXPECT_EQ(record.letter_level, c.letter_level_after);
        EXPECT_EQ(s.program.ctx.typing.letter_weight_sum, 1000 + c.sum_added);
        // Text starts afresh after a home-key screen and with the first key
        // beyond the home keys.
        EXPECT_EQ(s.program.ctx.textgen.sentence_start, c.key_level <= 7);
    }
}

// The same level gives a different key on each layout, so the choice, the letter level, the weight
// and the home-key screen must all go by the layout in the context.
TEST(NewKeyDecision, TheNextKeyIsTheOneAfterTheLearntKeysInTheLayoutsOrder) {
    struct Case {
        const Layout& layout;
        int key_level;
        int letter_level;
        char decided;
        int letter_level_after;
        int sum_added;  // the weight of the new letter: 100 and its key number
        int caps_pending;
        const char* home_key_line;  // the home-key screen's first line, or none
        // A single letter stands in the middle of its cell, at 57 for the last home key, while ';'
        // with its ':' starts one column further left, at 56.
        int col;                    // of the key's label on the picture's home row
    };
    // At level 6 the next key is number 7. On Dvorak that is 's', a letter, so the letter level
    // goes to 4 and the sum grows by 107. On the Qwerty layout it is ';' and both stay. Either way
    // the capitals become pending.
    const Case cases[] = {
        {QwertyLayout, 3, 0, 'j', 1, 104, 0, "The next lesson introduces a new home key: 'J'.", 45},
        {DvorakLayout, 3, 0, 'h', 1, 104, 0, "The next lesson introduces a new home key: 'H'.", 45},
        {ColemakLayout, 3, 0, 'n', 1, 104, 0, "The next lesson introduces a new home key: 'N'.", 45},
        // The last home key announces the capitals, and is a letter on these two.
        {QwertyLayout, 6, 3, ';', 3, 0, 1, "The next lesson introduces a new home key: ';'.", 56},
        {DvorakLayout, 6, 3, 's', 4, 107, 1, "The next lesson introduces a new home key: 'S'.", 57},
        {ColemakLayout, 6, 3, 'o', 4, 107, 1, "The next lesson introduces a new home key: 'O'.", 57},
        {QwertyLayout, 7, 3, 'e', 4, 108, 0, nullptr, 0},
        {ColemakLayout, 7, 4, '.', 4, 0, 0, nullptr, 0},
        {ColemakLayout, 8, 4, 'd', 5, 109, 0, nullptr, 0},
        {DvorakLayout, 10, 6, 'r', 7, 111, 0, nullptr, 0},
        {QwertyLayout, 11, 6, 'n', 7, 112, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << " " << c.decided);
        test::StudentAtLesson s(c.key_level);
        // The layout has to be in place before the call, which takes both the key order and the
        // picture from it.
        s.program.ctx.layout = &c.layout;
        StudentRecord& record = s.program.ctx.record;
        record.letter_level = static_cast<std::uint8_t>(c.letter_level);
        test::give_mastered_history(record, c.key_level);
        // Each key gets a weight of its own, so the amount added to the sum shows which key was
        // counted: 104 can come from key 4 alone.
        for (std::size_t k = 0; k < KEY_COUNT; ++k) record.key_weight[k] = static_cast<std::uint8_t>(100 + k);
        s.program.ctx.typing.letter_weight_sum = 1000;
        if (c.home_key_line != nullptr) s.student.answer("Enter");
        EXPECT_EQ(decide_new_key(s.program.ctx, s.program.lessons), c.decided);
        EXPECT_EQ(record.key_level, c.key_level + 1);
        EXPECT_EQ(record.letter_level, c.letter_level_after);
        EXPECT_EQ(s.program.ctx.typing.letter_weight_sum, 1000 + c.sum_added);
        EXPECT_EQ(record.caps_pending, c.caps_pending);
        // A home key must show exactly one screen and a later key none. The ASSERT also guards the
        // access to the first screen below.
        ASSERT_EQ(s.student.answer_screens.size(), c.home_key_line != nullptr ? 1U : 0U);
        if (c.home_key_line == nullptr) continue;
        const Grid& g = s.student.answer_screens[0];
        EXPECT_EQ(row_text(g, 16, 15, 47), c.home_key_line);
        // The key's label on the layout's own picture, highlighted.
        EXPECT_EQ(row_text(g, 9, c.col, 1), std::string(1, static_cast<char>(std::toupper(c.decided))));
        // The highlight must be on the new key's place in this layout, not on the place the key
        // has on another one.
        EXPECT_EQ(attr_at(g, 9, c.col), 0x1F);
    }
}

// The record is as the last home key leaves it: level 7 with the capitals pending. The first call
// spends the drill on the capitals and returns 0, and the second goes on to 'e'.
TEST(NewKeyDecision, CapitalLetterIntroductionTakesADrillOfItsOwn) {
    test::StudentAtLesson s;
    StudentRecord& record = s.program.ctx.record;
    record.key_level = 7;
    record.letter_level = 3;
    record.caps_pending = 1;
    // The learnt keys are mastered, so the 0 from the first call comes from the pending capitals
    // and not from weak keys.
    test::give_mastered_history(record, 7);
    s.program.ctx.textgen.sentence_start = false;
    s.student.answer("Esc");

    EXPECT_EQ(decide_new_key(s.program.ctx, s.program.lessons), 0);
    EXPECT_EQ(record.key_level, 7);
    // The pending mark must be cleared as the capitals are switched on. If it stayed set, the next
    // call would show the introduction again instead of giving 'e'.
    EXPECT_EQ(record.caps_pending, 0);
    EXPECT_EQ(record.caps_on, 1);
    EXPECT_TRUE(s.program.ctx.textgen.sentence_start);
    EXPECT_TRUE(s.program.lessons.lesson_screen_drawn);
    EXPECT_EQ(row_text(s.grid(), 0, 0, 16), " Practice Lesson");

    ASSERT_EQ(s.student.answer_screens.size(), 1U);
    const Grid& g = s.student.answer_screens[0];
    const char* const rows[] = {
        "╒════════════════════════════════════════════════════════════════════════╕",
        "│ So far, lessons have used lower case characters only.  New lessons     │",
        "│ will use upper case letters as well.  Upper case letters are typed by  │",
        "│ holding down a Shift key at the same time the letter is pressed.       │",
        "│                                                                        │",
        "│ There are two Shift keys, one for each hand.  Hold the Shift key down  │",
        "│ with the little finger of one hand and type the letter with the        │",
        "│ correct finger on the other hand.                                      │",
        "│                                                                        │",
        "│ For example, to type an upper case 'E', press the Shift key on the     │",
        "│ right side of the keyboard with the right little finger.  While        │",
        "│ holding the Shift key down, press the 'E' key with the left middle     │",
        "│ finger.                                                                │",
        "╘════════════════════════════════════════════════════════════════════════╛",
    };
    // The box covers rows 6 to 19 and columns 3 to 76. The width of 74 counts screen cells, not
    // bytes, as the frame characters take several bytes each. The sum after << is worked out
    // first, so a failure prints the screen row.
    for (int r = 0; r < 14; ++r) EXPECT_EQ(row_text(g, 6 + r, 3, 74), rows[r]) << 6 + r;
    EXPECT_EQ(row_text(g, 24), std::string(27, ' ') + "Press any key to continue." + std::string(27, ' '));

    // The next drill introduces e.
    EXPECT_EQ(decide_new_key(s.program.ctx, s.program.lessons), 'e');
    // The level moves now, one call later than it would have without the capitals.
    EXPECT_EQ(record.key_level, 8);
}

// The example capital is typed by the left middle finger with the right
// Shift key: E where that finger strikes it, else the finger's home key.
TEST(NewKeyDecision, TheCapitalsExampleIsALetterOfTheLeftMiddleFinger) {
    struct Case {
        const Layout& layout;
        char example;
    };
    // The third key of the left hand's home row decides. On Dvorak, with A O E U, it is E itself.
    // On Colemak, with A R S T, it is S, because E belongs to the right hand there.
    const Case cases[] = {{DvorakLayout, 'E'}, {ColemakLayout, 'S'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        test::StudentAtLesson s(7);
        s.program.ctx.layout = &c.layout;
        StudentRecord& record = s.program.ctx.record;
        record.letter_level = 4;
        // No mastered history is given in this test, and the introduction comes all the same:
        // pending capitals do not wait for the learnt keys to become strong.
        record.caps_pending = 1;
        s.student.answer("Esc");
        EXPECT_EQ(decide_new_key(s.program.ctx, s.program.lessons), 0);
        ASSERT_EQ(s.student.answer_screens.size(), 1U);
        const Grid& g = s.student.answer_screens[0];
        const std::string key(1, c.example);
        // The example begins on the tenth line of the box, row 6 + 9 = 15. The letter is named
        // here and again two rows down, and both places must change with the layout.
        EXPECT_EQ(row_text(g, 15, 3, 74),
                  "│ For example, to type an upper case '" + key + "', press the Shift key on the     │");
        EXPECT_EQ(row_text(g, 16, 3, 74),
                  "│ right side of the keyboard with the right little finger.  While        │");
        EXPECT_EQ(row_text(g, 17, 3, 74),
                  "│ holding the Shift key down, press the '" + key + "' key with the left middle     │");
        EXPECT_EQ(row_text(g, 18, 3, 74),
                  "│ finger.                                                                │");
    }
}

// Two reasons to leave the record alone: a key that is still waiting for its fingering drill, and
// the end of the key order.
TEST(NewKeyDecision, AWaitingKeyIsKeptAndNothingFollowsTheLastKey) {
    struct Case {
        const char* name;
        int key_level;
        int new_key;
        int decided;
    };
    // 'i' is key 9, the last one learnt, and it is returned again with the level still 9, so no
    // second key is piled on top. Level 63 is the last key, so there is nothing to add and the
    // answer is 0.
    const Case cases[] = {
        {"i waiting for its drill", 9, 'i', 'i'},
        {"every key learnt", 63, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s(c.key_level);
        StudentRecord& record = s.program.ctx.record;
        record.new_key = static_cast<std::uint8_t>(c.new_key);
        // Every key is mastered, so weakness cannot be what stops a new key in either case.
        test::give_mastered_history(record, 63);
        EXPECT_EQ(decide_new_key(s.program.ctx, s.program.lessons), c.decided);
        EXPECT_EQ(record.key_level, c.key_level);
        // Neither case may stop at an introduction screen, as no answer is scripted for one.
        EXPECT_EQ(s.student.answer_screens.size(), 0U);
    }
}

}  // namespace
}  // namespace kw
