// Frames, word-wrapped paragraphs and message boxes, checked cell by cell at
// the coordinates the program's panels use.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screen/box_drawing.h"
#include "screen/console.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;
using test::trimmed_row;

// Draws paragraphs, frames and message boxes into the character grid of a console built on a fake
// machine, then reads glyphs, attributes and row text back from that grid. Box coordinates are
// given in the order top, left, bottom, right, and count the border itself. Cases in a table share
// one console, so each case first resets the grid or fills it with 'x'; otherwise cells left by
// the case before could pass for output. Expected paragraph rows are built from leading blanks
// plus the text, and are compared with rows whose trailing blanks have been trimmed.
std::string at_column(int col, const std::string& text) { return std::string(static_cast<std::size_t>(col), ' ') + text; }

class FrameTest : public ::testing::Test {
protected:
    // Must stay above con: members are constructed in the order they are declared, and con is
    // built from this machine's terminal and keyboard.
    FakeMachine machine;
    Console con{machine.terminal, machine.keyboard};

    void fill_screen(std::uint8_t glyph) {
        // The namespace has to be spelled out, because the plain name would find this one-argument
        // member instead of the helper.
        test::fill_screen(con.grid, glyph);
    }
};

TEST_F(FrameTest, ParagraphWrapsAtTheLastInteriorColumn) {
    // Interior columns 12-68 of a frame from column 10 to column 70.
    const std::string a50(50, 'a');
    struct Case {
        const char* name;
        std::string text;
        // The row of the last line printed, or the bottom border's row when the text ran out of
        // room.
        int returned_row;
        std::string row4;
        std::string row5;
    };
    // Columns 12 to 68 hold 57 characters. Fifty a's, a blank and six b's make exactly 57; a
    // seventh b would land in column 69, so the whole word moves to row 5. The 58-character word
    // fits on no row, so the row count runs down to the border on row 11 with nothing printed.
    const Case cases[] = {
        {"word ending in column 68 stays", a50 + " bbbbbb", 4, at_column(12, a50 + " bbbbbb"), ""},
        {"word ending in column 69 moves down", a50 + " bbbbbbb", 5, at_column(12, a50), at_column(12, "bbbbbbb")},
        {"blanks at the break are dropped", a50 + "   bbbbbbb", 5, at_column(12, a50), at_column(12, "bbbbbbb")},
        {"two blanks inside a line are both printed", "ab  cd", 4, at_column(12, "ab  cd"), ""},
        {"a word as wide as the interior fits", std::string(57, 'w'), 4, at_column(12, std::string(57, 'w')), ""},
        {"a word wider than the interior never fits", std::string(58, 'w'), 11, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        con.grid = Grid{};
        // With no row or column passed in, printing starts one row below the top border and two
        // columns right of the left one: row 4, column 12.
        EXPECT_EQ(print_paragraph(con, c.text.c_str(), Align::LEFT, {3, 10, 11, 70}),
                  c.returned_row);
        EXPECT_EQ(trimmed_row(con.grid, 4), c.row4);
        EXPECT_EQ(trimmed_row(con.grid, 5), c.row5);
        // Row 11 is included because the word that is too wide returns 11 and must still leave
        // that row blank.
        for (int row = 6; row <= 11; ++row) EXPECT_EQ(trimmed_row(con.grid, row), "") << "row " << row;
    }
}

TEST_F(FrameTest, ParagraphAlignments) {
    const std::string hint = "..press Enter to select highlighted item.";
    struct Case {
        Align align;
        int first_col;
    };
    // The hint is 41 characters long, which leaves 57 - 41 = 16 spare columns. Centring puts half
    // of them in front, 12 + 8 = 20; right alignment puts all of them there, 12 + 16 = 28, so the
    // text ends in column 68.
    const Case cases[] = {{Align::LEFT, 12}, {Align::CENTRE, 20}, {Align::RIGHT, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(c.align));
        con.grid = Grid{};
        EXPECT_EQ(print_paragraph(con, hint.c_str(), c.align, {3, 10, 11, 70}), 4);
        EXPECT_EQ(trimmed_row(con.grid, 4), at_column(c.first_col, hint));
    }
}

TEST_F(FrameTest, ParagraphPrintedInPiecesContinuesAtTheColumn) {
    int column = 3;
    // The column is passed by address and updated to the one after the last character: 3 + 12 =
    // 15. The null row means the first row under the border, row 6.
    int row = print_paragraph(con, "Speed was 42", Align::LEFT, {5, 1, 20, 78}, nullptr, &column);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(column, 15);

    // Both the row and the column now carry over from the call before, so this piece joins the
    // same line and ends at 15 + 16 = 31.
    row = print_paragraph(con, " words a minute.", Align::LEFT, {5, 1, 20, 78}, &row, &column);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(column, 31);
    EXPECT_EQ(trimmed_row(con.grid, 6), "   Speed was 42 words a minute.");

    // A piece that does not fit after the column goes to the next row.
    const std::string long_piece = " " + std::string(50, 'c');
    // From column 31 the blank and 50 c's would run to column 81, past the last text column, 76.
    // The word goes to row 7 at column 3, its leading blank is dropped, and the column ends at 3 +
    // 50 = 53.
    row = print_paragraph(con, long_piece.c_str(), Align::LEFT, {5, 1, 20, 78}, &row, &column);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 53);
    EXPECT_EQ(trimmed_row(con.grid, 6), "   Speed was 42 words a minute.");
    EXPECT_EQ(trimmed_row(con.grid, 7), at_column(3, std::string(50, 'c')));
}

TEST_F(FrameTest, ParagraphCutAtTheBottomRow) {
    // Rows 4 and 5 only: the third line is not printed, and the column is
    // left where the last line break put it.
    const std::string text = std::string(40, 'a') + " " + std::string(50, 'b') + " " + std::string(50, 'c');
    // Only the first line starts at this column: the a's fill columns 20 to 59 and the b's wrap to
    // column 12. The c's would need row 6, which is the border, so printing stops there with the
    // column already back at 12.
    int column = 20;
    EXPECT_EQ(print_paragraph(con, text.c_str(), Align::LEFT, {3, 10, 6, 70}, nullptr, &column), 6);
    EXPECT_EQ(column, 12);
    EXPECT_EQ(trimmed_row(con.grid, 4), at_column(20, std::string(40, 'a')));
    EXPECT_EQ(trimmed_row(con.grid, 5), at_column(12, std::string(50, 'b')));
    EXPECT_EQ(trimmed_row(con.grid, 6), "");
}

TEST_F(FrameTest, FrameStylesAroundAnInteriorLeftAlone) {
    struct Case {
        FrameStyle style;
        bool fill;
        std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
    };
    const Case cases[] = {
        {FrameStyle::FRAME_PANEL, false, 0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
        {FrameStyle::FRAME_DOUBLE, true, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
        {FrameStyle::FRAME_PANEL_TEE, false, 0xD1, 0xD1, 0xCF, 0xCF, 0xCD, 0xB3},
        {FrameStyle::FRAME_DOUBLE_TEE, false, 0xCB, 0xCB, 0xCA, 0xCA, 0xCD, 0xBA},
        {FrameStyle::FRAME_BLANK, true, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "style " << static_cast<int>(c.style) << (c.fill ? " filled" : ""));
        fill_screen('x');
        // Border cells and a filled interior take this attribute, while untouched 'x' cells keep
        // ATTR_NORMAL, so the interior check below can tell drawn cells from old ones.
        con.screen_attr = 0x1F;
        draw_frame(con, {3, 10, 11, 70}, c.fill, c.style);
        EXPECT_EQ(glyph_at(con.grid, 3, 10), c.top_left);
        EXPECT_EQ(glyph_at(con.grid, 3, 70), c.top_right);
        EXPECT_EQ(glyph_at(con.grid, 11, 10), c.bottom_left);
        EXPECT_EQ(glyph_at(con.grid, 11, 70), c.bottom_right);
        for (int col = 11; col <= 69; ++col) {
            EXPECT_EQ(glyph_at(con.grid, 3, col), c.horizontal) << "top, column " << col;
            EXPECT_EQ(glyph_at(con.grid, 11, col), c.horizontal) << "bottom, column " << col;
        }
        for (int row = 4; row <= 10; ++row) {
            EXPECT_EQ(glyph_at(con.grid, row, 10), c.vertical) << "row " << row;
            EXPECT_EQ(glyph_at(con.grid, row, 70), c.vertical) << "row " << row;
            EXPECT_EQ(attr_at(con.grid, row, 70), 0x1F) << "row " << row;
            for (int col = 11; col <= 69; ++col) {
                const Cell expected = c.fill ? Cell{' ', 0x1F} : Cell{'x', ATTR_NORMAL};
                // An ASSERT stops at the first wrong cell; the interior has 7 rows of 59 columns,
                // and a wrong fill would otherwise report 413 failures.
                ASSERT_EQ(con.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)], expected)
                    << "interior " << row << "," << col;
            }
        }
        // Nothing outside the border.
        EXPECT_EQ(row_text(con.grid, 2), std::string(80, 'x'));
        EXPECT_EQ(row_text(con.grid, 12), std::string(80, 'x'));
        for (int row = 3; row <= 11; ++row) {
            EXPECT_EQ(glyph_at(con.grid, row, 9), 'x');
            EXPECT_EQ(glyph_at(con.grid, row, 71), 'x');
        }
    }
}

TEST_F(FrameTest, CentredMessageBoxes) {
    struct Case {
        int width, height;
        int top, left, bottom, right;
    };
    // Width and height include the border, and an odd remainder is rounded down. For 35 by 4, left
    // is (80 - 35) / 2 = 22 and right is 22 + 35 - 1 = 56; top is (25 - 4) / 2 = 10 and bottom is
    // 13.
    const Case cases[] = {
        {35, 4, 10, 22, 13, 56},
        {50, 6, 9, 15, 14, 64},
        {42, 3, 11, 19, 13, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        fill_screen('x');
        centred_message_box(con, "Hello there", c.width, c.height);
        EXPECT_EQ(glyph_at(con.grid, c.top, c.left), 0xC9);
        EXPECT_EQ(glyph_at(con.grid, c.top, c.right), 0xBB);
        EXPECT_EQ(glyph_at(con.grid, c.bottom, c.left), 0xC8);
        EXPECT_EQ(glyph_at(con.grid, c.bottom, c.right), 0xBC);
        EXPECT_EQ(glyph_at(con.grid, c.top + 1, c.left), 0xBA);
        // The box is centred but its text is not: it starts one blank after the left border.
        EXPECT_EQ(row_text(con.grid, c.top + 1, c.left + 1, 13), " Hello there ");
        // The interior is blanked up to the right border.
        EXPECT_EQ(glyph_at(con.grid, c.bottom - 1, c.right - 1), ' ');
        EXPECT_EQ(glyph_at(con.grid, c.top - 1, c.left), 'x');
        EXPECT_EQ(glyph_at(con.grid, c.bottom + 1, c.right), 'x');
        EXPECT_EQ(glyph_at(con.grid, c.top, c.left - 1), 'x');
        EXPECT_EQ(glyph_at(con.grid, c.bottom, c.right + 1), 'x');
    }
}

}  // namespace
}  // namespace kw
