// The console layer: clamping, the overwrite at column 79, clearing, glyphs
// that are control codes elsewhere, the colour rule and the key flush.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "screen/console.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

// Exercises the console's basic operations on a fake terminal and keyboard. Drawing calls work on
// shared state in the console: they write into its grid at the cursor, using the current
// attribute, and the tests read the grid, cursor and attribute directly. The terminal's own copy
// of the screen is looked at only after a key has been read, since that is what presents the grid.
// Key tests load the keyboard with a script before they flush, peek or read.
class ConsoleTest : public ::testing::Test {
protected:
    FakeMachine machine;
    Console con{machine.terminal, machine.keyboard};
};

TEST_F(ConsoleTest, MoveClampsToTheLastRowAndColumn) {
    screen_move(con, 30, 100);
    // Starting from -1, which is no valid position, shows that screen_where really fills in both
    // values.
    int row = -1;
    int col = -1;
    screen_where(con, row, col);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, 79);
}

TEST_F(ConsoleTest, WritesPastColumn79OverwriteColumn79) {
    screen_move(con, 3, 78);
    // A goes to column 78 and B to column 79; the cursor then stays at 79, so C replaces B.
    // Nothing wraps to row 4.
    screen_printf(con, "ABC");
    EXPECT_EQ(glyph_at(con.grid, 3, 78), 'A');
    EXPECT_EQ(glyph_at(con.grid, 3, 79), 'C');
    EXPECT_EQ(glyph_at(con.grid, 4, 0), ' ');
    EXPECT_EQ(con.col, 79);
    EXPECT_EQ(con.row, 3);
}

TEST_F(ConsoleTest, ClearRestAtTheLastCellClearsExactlyOneCell) {
    test::fill_screen(con.grid, 'x');
    con.screen_attr = 0x1F;
    screen_move(con, 24, 79);
    screen_clear_rest(con);
    // Compares the whole cell: a cleared cell takes the current screen attribute along with the
    // blank.
    EXPECT_EQ(con.grid[24][79], (Cell{' ', 0x1F}));
    EXPECT_EQ(glyph_at(con.grid, 24, 78), 'x');
}

TEST_F(ConsoleTest, ClearRestFromTheMiddleReachesTheEndOfTheScreen) {
    test::fill_screen(con.grid, 'x');
    screen_move(con, 10, 40);
    screen_clear_rest(con);
    EXPECT_EQ(row_text(con.grid, 10), std::string(40, 'x') + std::string(40, ' '));
    EXPECT_EQ(row_text(con.grid, 24), std::string(80, ' '));
    EXPECT_EQ(row_text(con.grid, 9), std::string(80, 'x'));
    // Clearing leaves the cursor where it was, so a caller can print at the same place straight
    // away.
    EXPECT_EQ(con.row, 10);
    EXPECT_EQ(con.col, 40);
}

TEST_F(ConsoleTest, ControlCodesAreGlyphs) {
    screen_move(con, 5, 10);
    screen_put_char(con, 0x18);
    screen_put_char(con, 0x0A);
    // A zero byte from a conversion must also take up a cell. If the formatted text were handled
    // as a string ending at its first NUL, the cursor would stop at column 12 and not 13.
    screen_printf(con, "%c", 0);
    EXPECT_EQ(glyph_at(con.grid, 5, 10), 0x18);
    EXPECT_EQ(glyph_at(con.grid, 5, 11), 0x0A);
    EXPECT_EQ(glyph_at(con.grid, 5, 12), 0x00);
    EXPECT_EQ(con.row, 5);
    EXPECT_EQ(con.col, 13);
}

TEST_F(ConsoleTest, PrintfConversionsWithWidths) {
    screen_move(con, 0, 0);
    // The L suffix matters: %ld reads a long from the variable arguments, and a plain int there
    // would be undefined behaviour.
    screen_printf(con, "[%-6s|%4d|%7ld|%c|%%]", "ab", -12, 123456L, 'z');
    EXPECT_EQ(row_text(con.grid, 0, 0, 25), "[ab    | -12| 123456|z|%]");
}

TEST_F(ConsoleTest, ColourRuleInBothModes) {
    struct Case {
        bool reverse;
        int background;
        int foreground;
        std::uint8_t colour;
        std::uint8_t mono;
    };
    // In colour the attribute is background * 16 + foreground + 8, and reverse changes nothing:
    // background 1 with foreground 2 gives 0x10 + 2 + 8 = 0x1A either way. In monochrome only
    // reverse counts, giving 0x70 or 0x07.
    const Case cases[] = {
        {false, 1, 7, 0x1F, 0x07}, {true, 1, 2, 0x1A, 0x70}, {false, 1, 2, 0x1A, 0x07},
        {false, 2, 4, 0x2C, 0x07}, {true, 5, 6, 0x5E, 0x70}, {true, 7, 1, 0x79, 0x70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reverse << "," << c.background << "," << c.foreground);
        con.colour_mode = true;
        set_colours(con, c.reverse, c.background, c.foreground);
        EXPECT_EQ(con.screen_attr, c.colour);
        // The mode is read when set_colours is called, so the same arguments must be set again
        // after it changes.
        con.colour_mode = false;
        set_colours(con, c.reverse, c.background, c.foreground);
        EXPECT_EQ(con.screen_attr, c.mono);
    }
}

TEST_F(ConsoleTest, SetAttrReturnsThePreviousAttributeAndSetsBlink) {
    con.screen_attr = 0x1F;
    EXPECT_EQ(screen_set_attr(con, 4, 6, false, true), 0x1F);
    // Blink is 0x80, background 4 adds 0x40 and foreground 6 adds 6, making 0xC6. Toggling bright
    // then flips bit 0x08, giving 0xCE.
    EXPECT_EQ(con.screen_attr, 0xC6);
    screen_toggle_bright(con);
    EXPECT_EQ(con.screen_attr, 0xCE);
}

TEST_F(ConsoleTest, FlushStopsAtCtrl2AndLeavesItWaiting) {
    machine.keyboard.script("text:ab Ctrl-2 c");
    flush_keys(con);
    // Ctrl-2 reads as key code 0. The flush drops a and b but stops in front of it, and peeking
    // does not remove it, so the next read returns it and c follows.
    EXPECT_EQ(key_peek(con), 0);
    EXPECT_EQ(key_read(con), 0);
    EXPECT_EQ(key_read(con), 'c');
}

TEST_F(ConsoleTest, FlushTakesEveryOrdinaryKey) {
    machine.keyboard.script("text:abc Enter Up");
    flush_keys(con);
    EXPECT_EQ(key_peek(con), KEY_NONE);
}

TEST_F(ConsoleTest, ReadingAKeyPresentsTheGrid) {
    screen_move(con, 2, 2);
    screen_put_char(con, 'Q');
    machine.keyboard.script("Enter");
    EXPECT_EQ(key_read(con), KEY_ENTER);
    EXPECT_EQ(glyph_at(machine.terminal.shown, 2, 2), 'Q');
    EXPECT_EQ(attr_at(machine.terminal.shown, 2, 2), 0x07);
}

// Setting or clearing one lock key leaves the other flags as they were.
TEST_F(ConsoleTest, LockKeysAreSetAndClearedOneByOne) {
    struct Case {
        unsigned before;
        unsigned mask;
        bool on;
        unsigned after;
    };
    // The fourth case sets a flag that is already on, which a toggle would turn off. The fifth and
    // sixth carry an unrelated bit, 0x10, through a clear and a set.
    const Case cases[] = {
        {LOCK_NUM, LOCK_CAPS, false, LOCK_NUM},
        {LOCK_NUM, LOCK_NUM, false, 0},
        {0, LOCK_CAPS, true, LOCK_CAPS},
        {LOCK_CAPS, LOCK_CAPS, true, LOCK_CAPS},
        {LOCK_CAPS | LOCK_NUM | 0x10, LOCK_CAPS, false, LOCK_NUM | 0x10},
        {0x10, LOCK_NUM, true, LOCK_NUM | 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.mask << " " << c.on);
        con.lock_flags = c.before;
        set_keyboard_lock(con, c.mask, c.on);
        EXPECT_EQ(con.lock_flags, c.after);
    }
}

}  // namespace
}  // namespace kw
