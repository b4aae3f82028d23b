// The fingering drill: the instruction naming hand, finger and both keys,
// the two keys highlighted, three lines of key groups starting in order,
// nothing counted, and the drilled letter's weight raised even after Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lessons/fingering_drill.h"
#include "support/scripted_student.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

// A screen position counted from 0: row 0 holds the title and row 24 the Esc hint at the bottom.
struct Place {
    int row, col;
};

// Each case runs a whole drill through the scripted student, then reads two things: the screens
// kept from the three typed lines, and the record the drill leaves behind.
TEST(FingeringDrill, InstructionHighlightAndFirstGroupForEachKindOfKey) {
    struct Case {
        char key;
        int key_level;
        const char* instruction;
        Place partner, drilled;
        const char* first_group;
        // The four letters end at 255, while ':' and '1' keep the 90 they are given before the
        // drill, so the raise is for letters.
        int weight_after;
        const Layout* layout = &QwertyLayout;
    };
    // The picture's corner is at row 12, column 13, which puts the home row at 18, the row above
    // it at 16 and the digits at 14. For 'e' the partner 'd' is then at 18, 29 and 'e' itself at
    // 16, 27.
    const Case cases[] = {
        {'e', 8, " Use your left middle finger to strike both the 'd' and 'e' keys. ", {18, 29}, {16, 27}, "dede", 255},
        {':', 30, " Use your right little finger to strike both the ';' and ':' keys. ", {18, 56}, {18, 58}, ";:;:", 90},
        {'y', 21, " Use your right index finger to strike both the 'j' and 'y' keys. ", {18, 45}, {16, 39}, "jyjy", 255},
        {'1', 43, " Use your left little finger to strike both the 'a' and '1' keys. ", {18, 21}, {14, 16}, "a1a1", 90},
        // The partner follows the layout's fingers and home keys.
        {'c', 43, " Use your right middle finger to strike both the 't' and 'c' keys. ", {18, 49}, {16, 47}, "tctc", 255,
         &DvorakLayout},
        {'k', 43, " Use your right index finger to strike both the 'n' and 'k' keys. ", {18, 45}, {20, 43}, "nknk", 255,
         &ColemakLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout->name << " " << c.key);
        test::StudentAtLesson s(c.key_level);
        s.program.ctx.layout = c.layout;
        StudentRecord& record = s.program.ctx.record;
        record.new_key = static_cast<std::uint8_t>(c.key);
        record.key_weight[static_cast<std::size_t>(key_index(*c.layout, c.key))] = 90;
        s.program.ctx.typing.letter_weight_sum = 1000;
        s.program.ctx.textgen.sentence_start = false;
        // The student makes mistakes here, so that the zero error count below is checked in a
        // drill that had wrong keys in it.
        s.student.wrong_at = {2, 30};
        EXPECT_EQ(fingering_drill(s.program.ctx, 26), 0);
        ASSERT_EQ(s.student.lines_started(), 3);

        const Grid& g = s.student.line_screens[0];
        EXPECT_EQ(row_text(g, 0, 0, 16), " Home Key Lesson");
        EXPECT_EQ(row_text(g, 24, 32, 16), "Esc -> Main Menu");
        // The instructions are plain ASCII, so the byte count is also the number of screen cells.
        // The one for 'e' has 66, so its closing blank is at column 7 + 66 = 73 and must be in
        // reverse video too.
        const int length = static_cast<int>(std::string(c.instruction).size());
        EXPECT_EQ(row_text(g, 10, 8, length), c.instruction);
        EXPECT_EQ(attr_at(g, 10, 8), 0x70);
        EXPECT_EQ(attr_at(g, 10, 7 + length), 0x70);
        EXPECT_EQ(row_text(g, 12, 13, 1), "╒");
        EXPECT_EQ(attr_at(g, c.partner.row, c.partner.col), 0x1F);
        EXPECT_EQ(attr_at(g, c.drilled.row, c.drilled.col), 0x1F);
        EXPECT_EQ(attr_at(g, 18, 33), 0x1A);  // F, plain
        EXPECT_EQ(row_text(g, 3, 22, 1), "╒");
        EXPECT_EQ(row_text(g, 8, 57, 1), "╛");
        for (const Grid& line : s.student.line_screens) {
            // Five groups of four: 24 characters from column 28.
            const std::string model = row_text(line, 5, 28, 25);
            // The groups start at offsets 0, 5, 10, 15 and 20, so the last key is at 23 and offset
            // 24 is the first cell past the line.
            EXPECT_EQ(model.substr(24), " ");
            EXPECT_EQ(glyph_at(line, 6, 28), 0x18);
            for (int group = 0; group < 5; ++group) {
                const std::string keys = model.substr(static_cast<std::size_t>(5 * group), 4);
                // Two of the partner and two of the drilled key fill the four places, so no other
                // character fits in. Their order is left open here; the first group of the first
                // line is compared as a whole further down.
                EXPECT_EQ(std::count(keys.begin(), keys.end(), c.first_group[0]), 2) << keys;
                EXPECT_EQ(std::count(keys.begin(), keys.end(), c.key), 2) << keys;
            }
        }
        EXPECT_EQ(row_text(g, 5, 28, 4), c.first_group);

        EXPECT_EQ(record.key_weight[static_cast<std::size_t>(key_index(*c.layout, c.key))], c.weight_after);
        // The sum must move by the same amount as the weight: 1000 + 255 - 90 = 1165 for a letter,
        // and still 1000 for ':' and '1'.
        EXPECT_EQ(s.program.ctx.typing.letter_weight_sum, 1000 + c.weight_after - 90);
        EXPECT_EQ(record.new_key, 0);
        EXPECT_FALSE(s.program.ctx.typing.activity.key_stats_paused);
        // Nothing typed in the drill is counted, the wrong keys neither.
        EXPECT_EQ(s.program.ctx.typing.session
                      .sess_key_errors[static_cast<std::size_t>(key_index(*c.layout, c.key))],
                  0);
        EXPECT_EQ(s.program.ctx.typing.session
                      .sess_key_correct[static_cast<std::size_t>(key_index(*c.layout, c.key))],
                  0);
        EXPECT_EQ(record.results[RESULT_SLOT_SESSION], blank_student_record().results[RESULT_SLOT_SESSION]);
    }
}

// A drill ended by Esc returns -1 instead of 0, yet it must clear the new key and unpause the
// statistics just as a finished one does.
TEST(FingeringDrill, EscEndsTheDrillAndALearntLetterIsStillStrengthened) {
    struct Case {
        const char* name;
        int key_level;
        int weight_after;
    };
    const Case cases[] = {
        {"e learnt", 8, 255},
        {"e not learnt yet", 7, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s(c.key_level);
        StudentRecord& record = s.program.ctx.record;
        record.new_key = 'e';
        // Key 8 is 'e' in the default layout's order. The key level is the number of the last
        // learnt key, so level 8 takes 'e' in and level 7 stops just before it.
        record.key_weight[8] = 90;
        // Lines count from 0, so Esc comes in the second line and two lines have been started.
        s.student.esc_lines = {1};
        EXPECT_EQ(fingering_drill(s.program.ctx, 26), -1);
        EXPECT_EQ(s.student.lines_started(), 2);
        EXPECT_EQ(record.key_weight[8], c.weight_after);
        EXPECT_EQ(record.new_key, 0);
        EXPECT_FALSE(s.program.ctx.typing.activity.key_stats_paused);
    }
}

}  // namespace
}  // namespace kw
