// The choice list on the test machine: where the panel's parts land for
// short and long prompts and for every amount of squeezing, the highlight
// moving with its wrap-around, and the list that does not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/choice_list.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

// Scripted keys go into the test keyboard, run passes them through choice_list, and the tests then
// compare the returned index and the character grid with fixed rows, columns and attributes. The
// keys have to be scripted before the call, because choice_list reads them while it runs. The grid
// starts full of dots, so a cell the panel leaves alone can be told from one it blanks. The table
// tests share one fixture object and renew it for each case. The item painter is also tested
// alone, on a bare machine.
constexpr const char* NextActivity[] = {"Take another test", "Practice Lesson", "Return to Main Menu"};
constexpr const char* Hint = "..press Enter to select highlighted item.";

class ChoiceListTest : public ::testing::Test {
protected:
    test::TestProgram t;
    // Bound once, after t, which must be declared first. The case loops keep using this reference
    // after test::renew(t), so the console has to stay at the same address.
    Console& con = t.console();

    void SetUp() override {
        // The mode comes before set_normal_colours, which picks its attribute by it: 0x1F in
        // colour, 0x07 in monochrome.
        con.colour_mode = true;
        set_normal_colours(con);
        test::fill_screen(con.grid, '.');
    }

    // Returns the chosen index, or -1 after Esc. n may be smaller than the array: with n = 1 only
    // "Take another test" is offered. The width stays at 20, which the fixed columns in the checks
    // depend on.
    int run(int n, const char* const* items, int top, int selected, const char* prompt) {
        return choice_list(con, t.program.ctx.sound,
                           std::span<const char* const>(items, static_cast<std::size_t>(n)), 20,
                           top, selected, prompt);
    }

    // The item box has its left border in column 28 and the items in
    // columns 29-49 for every list 20 characters wide.
    void expect_highlight(int first_item_row, int n, int highlighted, std::uint8_t item_attr,
                          std::uint8_t highlight_attr) {
        // The 21 columns are one leading space and the 20 of the width. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        for (int i = 0; i < n; ++i) {
            const std::uint8_t expected = i == highlighted ? highlight_attr : item_attr;
            for (int col = 29; col <= 49; ++col) {
                ASSERT_EQ(attr_at(con.grid, first_item_row + i, col), expected) << "item " << i << ", column " << col;
            }
        }
    }
};

TEST_F(ChoiceListTest, PanelLayout) {
    // Rows count from 0 and the frame rows include the borders. A panel shorter than the space
    // from top to row 23 is centred in it: one item needs 11 of the 13 rows from row 11, so its
    // frame covers rows 12 to 22.
    struct Case {
        const char* name;
        int n;
        int top;
        const char* prompt;
        int frame_top, frame_bottom;
        std::vector<std::string> prompt_lines;  // from column 13, the first on prompt_row
        int prompt_row;
        int box_top;
        int hint_row;
    };
    // With three items and a one-line prompt the full panel takes 13 rows, 11 to 23. The first
    // squeeze drops the blank rows inside the top and bottom borders, leaving 11 rows; the second
    // drops those above and below the item box, leaving 9. The long prompt makes 14 rows, and
    // centring them between rows 2 and 23 leaves four spare on each side, hence 6 to 19.
    const Case cases[] = {
        {"fits without squeezing", 3, 11, "Choose next activity", 11, 23, {"Choose next activity.."}, 13, 15, 21},
        {"squeezed once", 3, 13, "Choose next activity", 13, 23, {"Choose next activity.."}, 14, 16, 22},
        {"squeezed twice", 3, 15, "Choose next activity", 15, 23, {"Choose next activity.."}, 16, 17, 22},
        {"a 69-character prompt takes a second row, top raised to 2", 3, 0,
         "Choose an activity you would like to do next from the list shown here", 6, 19,
         {"Choose an activity you would like to do next from the", "list shown here.."}, 8, 11, 17},
        {"one item", 1, 11, "Choose next activity", 12, 22, {"Choose next activity.."}, 14, 16, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, not once per case, so the loop renews the machine
        // and repeats the setup. Without this, the previous panel would still be on the grid.
        test::renew(t);
        SetUp();
        t.keys().script("Enter");
        EXPECT_EQ(run(c.n, NextActivity, c.top, 0, c.prompt), 0);

        // The outer frame spans columns 9-71, and nothing above or below it is touched.
        EXPECT_EQ(glyph_at(con.grid, c.frame_top, 9), 0xD5);
        EXPECT_EQ(glyph_at(con.grid, c.frame_top, 71), 0xB8);
        EXPECT_EQ(glyph_at(con.grid, c.frame_bottom, 9), 0xD4);
        EXPECT_EQ(glyph_at(con.grid, c.frame_bottom, 71), 0xBE);
        EXPECT_EQ(glyph_at(con.grid, c.frame_top + 1, 71), 0xB3);
        EXPECT_EQ(attr_at(con.grid, c.frame_top, 9), 0x1F);
        EXPECT_EQ(row_text(con.grid, c.frame_top - 1), std::string(80, '.'));
        // Row 24 is the last on the screen, so a frame ending there would have no row below it to
        // read.
        if (c.frame_bottom < 24) {
            EXPECT_EQ(row_text(con.grid, c.frame_bottom + 1), std::string(80, '.'));
        }
        EXPECT_EQ(glyph_at(con.grid, c.frame_top + 1, 8), '.');
        EXPECT_EQ(glyph_at(con.grid, c.frame_top + 1, 72), '.');

        for (std::size_t i = 0; i < c.prompt_lines.size(); ++i) {
            const int row = c.prompt_row + static_cast<int>(i);
            const std::string& line = c.prompt_lines[i];
            // The text starts in column 13. The dots expected on either side lie within the frame,
            // which shows that the panel does not blank its inside.
            EXPECT_EQ(row_text(con.grid, row, 12, static_cast<int>(line.size()) + 2), "." + line + ".")
                << "prompt row " << row;
        }

        // The box has a border row above and below its n items: with box_top 15 and three items,
        // the items are in rows 16 to 18 and the bottom border in row 19.
        const int box_bottom = c.box_top + c.n + 1;
        EXPECT_EQ(glyph_at(con.grid, c.box_top, 28), 0xC9);
        EXPECT_EQ(glyph_at(con.grid, c.box_top, 50), 0xBB);
        EXPECT_EQ(glyph_at(con.grid, box_bottom, 28), 0xC8);
        EXPECT_EQ(glyph_at(con.grid, box_bottom, 50), 0xBC);
        EXPECT_EQ(attr_at(con.grid, c.box_top, 28), 0x2F);
        // This is the right border beside the last item. It keeps the box's own attribute, since
        // item colours stop at column 49.
        EXPECT_EQ(attr_at(con.grid, box_bottom - 1, 50), 0x2F);
        EXPECT_EQ(row_text(con.grid, c.box_top + 1, 28, 23), "\u2551 Take another test   \u2551");
        if (c.n == 3) {
            EXPECT_EQ(row_text(con.grid, c.box_top + 2, 29, 21), " Practice Lesson     ");
            EXPECT_EQ(row_text(con.grid, c.box_top + 3, 29, 21), " Return to Main Menu ");
        }
        expect_highlight(c.box_top + 1, c.n, 0, 0x29, 0x1A);

        // The hint ends in column 67; the rest of its row is left as it was.
        EXPECT_EQ(row_text(con.grid, c.hint_row, 26, 43), std::string(".") + Hint + ".");
        EXPECT_EQ(attr_at(con.grid, c.hint_row, 27), 0x1F);
        // The item and highlight colours are temporary; the caller gets the normal attribute back.
        EXPECT_EQ(con.screen_attr, 0x1F);
    }
}

TEST_F(ChoiceListTest, HighlightMovesAndWraps) {
    struct Case {
        const char* name;
        bool colour;
        int n;
        int selected;
        const char* keys;
        int result;
        // Kept apart from result because Esc returns -1 while the highlight stays where the keys
        // moved it: from item 1, Down leaves it on item 2.
        int highlighted;
    };
    const Case cases[] = {
        {"Enter takes the starting item", true, 3, 1, "Enter", 1, 1},
        {"Up on the first item wraps to the last", true, 3, 0, "Up Enter", 2, 2},
        {"Down on the last item wraps to the first", true, 3, 2, "Down Enter", 0, 0},
        {"Space moves down like the arrow", true, 3, 0, "Space Space Enter", 2, 2},
        {"Space on the last item wraps to the first", true, 3, 2, "Space Enter", 0, 0},
        {"Esc leaves with -1 where the highlight is", true, 3, 1, "Down Esc", -1, 2},
        {"other keys change nothing", true, 3, 1, "Left Right x Tab Home PgDn Enter", 1, 1},
        {"one item stays highlighted", true, 1, 0, "Up Down Space Enter", 0, 0},
        {"monochrome highlight in reverse video", false, 3, 0, "Up Up Enter", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::renew(t);
        SetUp();
        con.colour_mode = c.colour;
        set_normal_colours(con);
        t.keys().script(c.keys);
        EXPECT_EQ(run(c.n, NextActivity, 11, c.selected, "Choose next activity"), c.result);
        // Proves that the list read up to the closing key and did not return early.
        EXPECT_TRUE(t.keys().script_done());
        // Three items fill the 13 rows from row 11, so the box starts in row 15. A single item
        // gives a shorter, centred panel with its box in row 16.
        const int first_item_row = c.n == 3 ? 16 : 17;
        if (c.colour) {
            expect_highlight(first_item_row, c.n, c.highlighted, 0x29, 0x1A);
        } else {
            expect_highlight(first_item_row, c.n, c.highlighted, 0x07, 0x70);
        }
        EXPECT_EQ(row_text(con.grid, first_item_row, 29, 21), " Take another test   ");
        EXPECT_EQ(con.screen_attr, c.colour ? 0x1F : 0x07);
    }
}

TEST_F(ChoiceListTest, ListThatDoesNotFitDrawsNothingAndKeepsTheSelection) {
    // Three items need nine rows even squeezed twice; from row 16 only eight remain.
    const Grid before = con.grid;
    // These keys would return 2 if the list opened. Getting 1 back with the script unread shows
    // that the call returned the starting selection without waiting for a key.
    t.keys().script("Down Enter");
    EXPECT_EQ(run(3, NextActivity, 16, 1, "Choose next activity"), 1);
    EXPECT_EQ(con.grid, before);
    EXPECT_FALSE(t.keys().script_done());
}

// The width leaves out the leading space: "abc" at width 6 covers columns 10 to 16. It is a
// minimum and not a limit, so the eight letters of "abcdefgh" run on to column 18.
TEST(ChoiceItem, PadsToTheWidthAndWritesLongerTextWhole) {
    FakeMachine machine;
    Console con{machine.terminal, machine.keyboard};
    test::fill_screen(con.grid, '.');
    choice_item(con, 5, 10, "abc", 6);
    EXPECT_EQ(row_text(con.grid, 5, 9, 9), ". abc   .");
    choice_item(con, 6, 10, "abcdefgh", 6);
    EXPECT_EQ(row_text(con.grid, 6, 9, 11), ". abcdefgh.");
}

}  // namespace
}  // namespace kw
