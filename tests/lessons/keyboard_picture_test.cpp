// The keyboard picture: the frame, the outline and every label at its place,
// the highlight, and the colours on a colour and a monochrome screen.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "lessons/keyboard_picture.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;

// The picture drawn at row 3, column 13, columns 13 to 67 of rows 3 to 13.
const char* const PictureRows[] = {
    "╒═════════════════════════════════════════════════════╕",
    "│ ┌───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┬───┐   │",
    "│ │1 !│2 @│3 #│4 $│5 %│6 ^│7 &│8 *│9 (│0 )│- _│= +│   │",
    "│ └─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┐ │",
    "│   │ Q │ W │ E │ R │ T │ Y │ U │ I │ O │ P │[ {│] }│ │",
    "│   └─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┘ │",
    "│     │ A │ S │ D │ F │ G │ H │ J │ K │ L │; :│' \"│   │",
    "│     └─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┴─┬─┘   │",
    "│       │ Z │ X │ C │ V │ B │ N │ M │, <│. >│/ ?│     │",
    "│       └───┴───┴───┴───┴───┴───┴───┴───┴───┴───┘     │",
    "╘═════════════════════════════════════════════════════╛",
};

// GoogleTest builds a new fixture for each test, so a test starts with its own program and screen.
// Tests that loop over layouts or colour modes make a fresh program per case, because the
// fixture's one would keep the last picture.
class KeyboardPictureTest : public ::testing::Test {
protected:
    // This is a reference to the live screen, so it shows later drawing too; a test that needs the
    // earlier state must take a copy.
    const Grid& grid() { return t.console().grid; }
    test::TestProgram t;
};

TEST_F(KeyboardPictureTest, FrameOutlineAndAllLabelsStandAtTheirPlaces) {
    draw_keyboard(t.console(), 3, 13, QwertyLayout);
    for (int r = 0; r < 11; ++r) {
        SCOPED_TRACE(r + 3);
        EXPECT_EQ(row_text(grid(), 3 + r, 13, 55), PictureRows[r]);
    }
    // A letter has one label in the middle of its cell, while a key with two characters has them
    // two columns apart, here at 56 and 58.
    EXPECT_EQ(row_text(grid(), 9, 21, 1), "A");
    EXPECT_EQ(row_text(grid(), 9, 56, 1), ";");
    EXPECT_EQ(row_text(grid(), 9, 58, 1), ":");
    // Nothing is drawn outside the frame.
    EXPECT_EQ(row_text(grid(), 2), std::string(80, ' '));
    EXPECT_EQ(row_text(grid(), 14), std::string(80, ' '));
    // With the 55 columns of the picture, the 13 cells to its left and the 12 to its right make up
    // the full 80.
    EXPECT_EQ(row_text(grid(), 8, 0, 13), std::string(13, ' '));
    EXPECT_EQ(row_text(grid(), 8, 68, 12), std::string(12, ' '));
}

// Each layout's picture has the same outline with its own labels.
TEST_F(KeyboardPictureTest, EachLayoutShowsItsOwnLabels) {
    struct Case {
        const Layout& layout;
        const char* rows[4];  // screen rows 5, 7, 9 and 11
    };
    const Case cases[] = {
        {QwertyLayout,
         {"│ │1 !│2 @│3 #│4 $│5 %│6 ^│7 &│8 *│9 (│0 )│- _│= +│   │",
          "│   │ Q │ W │ E │ R │ T │ Y │ U │ I │ O │ P │[ {│] }│ │",
          "│     │ A │ S │ D │ F │ G │ H │ J │ K │ L │; :│' \"│   │",
          "│       │ Z │ X │ C │ V │ B │ N │ M │, <│. >│/ ?│     │"}},
        {DvorakLayout,
         {"│ │1 !│2 @│3 #│4 $│5 %│6 ^│7 &│8 *│9 (│0 )│[ {│] }│   │",
          "│   │' \"│, <│. >│ P │ Y │ F │ G │ C │ R │ L │/ ?│= +│ │",
          "│     │ A │ O │ E │ U │ I │ D │ H │ T │ N │ S │- _│   │",
          "│       │; :│ Q │ J │ K │ X │ B │ M │ W │ V │ Z │     │"}},
        {ColemakLayout,
         {"│ │1 !│2 @│3 #│4 $│5 %│6 ^│7 &│8 *│9 (│0 )│- _│= +│   │",
          "│   │ Q │ W │ F │ P │ G │ J │ L │ U │ Y │; :│[ {│] }│ │",
          "│     │ A │ R │ S │ T │ D │ H │ N │ E │ I │ O │' \"│   │",
          "│       │ Z │ X │ C │ V │ B │ K │ M │, <│. >│/ ?│     │"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        test::TestProgram fresh;
        draw_keyboard(fresh.console(), 3, 13, c.layout);
        for (int r = 0; r < 11; ++r) {
            SCOPED_TRACE(r + 3);
            // Rows 2, 4, 6 and 8 of the picture carry labels and come from the case; the others
            // are outline, the same for the three layouts. Row 6, for example, takes rows[2] and
            // is screen row 9.
            const char* expected = r % 2 == 0 && r >= 2 && r <= 8 ? c.rows[(r - 2) / 2] : PictureRows[r];
            EXPECT_EQ(row_text(fresh.console().grid, 3 + r, 13, 55), expected);
        }
        // The right index finger's home key highlights in its own cell.
        draw_key(fresh.console(), 3, 13, c.layout.key_order[4], true, c.layout);
        // Key 4 in the order is J, H or N depending on the layout, and its label is at column 45
        // on each of them. The neighbour at column 49 must stay plain.
        EXPECT_EQ(attr_at(fresh.console().grid, 9, 45), 0x70);  // reverse video
        EXPECT_EQ(attr_at(fresh.console().grid, 9, 49), 0x07);
    }
}

TEST_F(KeyboardPictureTest, ColoursOfFrameOutlineAndHighlightInBothModes) {
    struct Case {
        const char* name;
        bool colour;
        // In colour the highlight has the frame's attribute and stands out against the 0x1A
        // labels. In monochrome frame, outline and labels share 0x07, so the highlight needs
        // reverse video, 0x70.
        std::uint8_t frame, outline, plain_label, highlighted, after;
    };
    const Case cases[] = {
        {"colour", true, 0x1F, 0x1A, 0x1A, 0x1F, 0x1F},
        {"monochrome", false, 0x07, 0x07, 0x07, 0x70, 0x07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram fresh;
        Console& con = fresh.console();
        // The mode has to be set before the first drawing call, since the frame and outline are
        // checked as well as the keys.
        con.colour_mode = c.colour;
        draw_keyboard(con, 3, 13, QwertyLayout);
        draw_key(con, 3, 13, 'a', true, QwertyLayout);
        draw_key(con, 3, 13, ':', true, QwertyLayout);
        const Grid& g = con.grid;
        EXPECT_EQ(attr_at(g, 3, 13), c.frame);
        EXPECT_EQ(attr_at(g, 8, 13), c.frame);
        EXPECT_EQ(attr_at(g, 4, 15), c.outline);
        EXPECT_EQ(attr_at(g, 9, 19), c.outline);
        EXPECT_EQ(attr_at(g, 9, 25), c.plain_label);  // S
        // ';' shares its cell with the highlighted ':' and must stay plain: the highlight belongs
        // to one label, not to the whole cell.
        EXPECT_EQ(attr_at(g, 9, 56), c.plain_label);  // ;
        EXPECT_EQ(attr_at(g, 9, 21), c.highlighted);  // A
        EXPECT_EQ(attr_at(g, 9, 58), c.highlighted);  // :
        // The last call drew a highlighted key, yet the current attribute must be the normal one
        // again. In monochrome, a 0x70 left behind here would show that the highlight had leaked
        // into later output.
        EXPECT_EQ(con.screen_attr, c.after);
    }
}

// The picture is drawn at row 12 here, not 3, so the expected places also show that draw_key
// follows the origin it is given: 'e' moves from row 7 to row 16 and stays in column 27.
TEST_F(KeyboardPictureTest, DrawKeyPlacesBothCasesOfALetterInOneCellAndSkipsKeysNotShown) {
    draw_keyboard(t.console(), 12, 13, QwertyLayout);
    // This must be a copy, not a reference, or the comparisons below would set the screen against
    // itself.
    const Grid before = grid();
    struct Case {
        int ch;
        int row, col;  // -1: nothing changes
        const char* shown;
    };
    const Case cases[] = {
        {'e', 16, 27, "E"}, {'E', 16, 27, "E"}, {'6', 14, 36, "6"}, {'^', 14, 38, "^"},
        {'/', 20, 58, "/"}, {'?', 20, 60, "?"}, {' ', -1, -1, ""},  {'\\', -1, -1, ""},
        {'~', -1, -1, ""},  {'\t', -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        draw_key(t.console(), 12, 13, c.ch, true, QwertyLayout);
        // A key without a label must leave the whole screen as it was, and there is no cell to
        // look at, so the case ends here.
        if (c.row < 0) {
            EXPECT_EQ(grid(), before);
            continue;
        }
        EXPECT_EQ(row_text(grid(), c.row, c.col, 1), c.shown);
        EXPECT_EQ(attr_at(grid(), c.row, c.col), 0x70);
        // Drawing the key again without highlight must give back the exact first screen. That
        // proves no other cell was touched, and it lets the next case start from the same state.
        draw_key(t.console(), 12, 13, c.ch, false, QwertyLayout);
        EXPECT_EQ(grid(), before);
    }
}

}  // namespace
}  // namespace kw
