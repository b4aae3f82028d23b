// The terminal output drawn from grid changes: nothing for an unchanged
// grid, a few bytes for a keystroke, colour codes only where the colour
// changes, and the right codes for each colour depth; the shortest cursor
// moves, and erase and repeat sequences where the terminal has them. That
// the output always shows the grid is tested through a terminal model in
// ansi_renderer_model_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "platform/ansi_renderer.h"

namespace kw {
namespace {

// Most tests here send a first update to bring the renderer to a known screen, change a few cells
// of the grid, and compare the next update byte for byte. The renderer remembers the cells, colour
// and cursor position it left behind, so the expected strings depend on every update before them,
// and adding or reordering one changes them. Blank grids of a single attribute keep that starting
// state simple.
Grid filled(std::uint8_t attr) {
    Grid grid{};
    for (auto& row : grid) row.fill(Cell{' ', attr});
    return grid;
}

TEST(AnsiRenderer, UnchangedGridSendsNothing) {
    AnsiRenderer renderer(ColourDepth::SIXTEEN);
    const Grid grid = filled(0x1F);
    renderer.update(grid, 0, 0, false);
    EXPECT_EQ(renderer.update(grid, 0, 0, false), "");
}

TEST(AnsiRenderer, KeystrokeOnATypedLineCostsAFewBytes) {
    AnsiRenderer renderer(ColourDepth::SIXTEEN);
    Grid grid = filled(0x2F);
    grid[12][20] = Cell{0x18, 0x2F};
    renderer.update(grid, 0, 0, false);
    // The typed letter replaces the pointer, which moves one column on.
    grid[12][20] = Cell{'a', 0x2F};
    grid[12][21] = Cell{0x18, 0x2F};
    const std::string first = renderer.update(grid, 0, 0, false);
    // Screen addresses count from 1, so cell (12, 20) is 13;21. No colour code appears because the
    // first update already left the pen at 0x2F, and glyph 0x18 goes out as the three bytes of the
    // up arrow.
    EXPECT_EQ(first, "\033[13;21Ha\xE2\x86\x91");
    grid[12][21] = Cell{'s', 0x2F};
    grid[12][22] = Cell{0x18, 0x2F};
    // Drawing the pointer at column 21 left the cursor at 22, so one backspace reaches the cell to
    // replace, and the whole keystroke costs 5 bytes.
    EXPECT_EQ(renderer.update(grid, 0, 0, false), "\bs\xE2\x86\x91");
}

TEST(AnsiRenderer, ColourCodesFollowTheDepth) {
    struct Case {
        ColourDepth depth;
        std::uint8_t attr;
        const char* expected;
    };
    // The high digit of an attribute is the background and the low one the foreground, in PC
    // colour order, where 1 is blue and 4 is red; ANSI has these the other way round. So 0x1F is
    // bright white 97 on blue 44. With eight colours brightness becomes bold, giving 1;37. Without
    // colour 0x70 turns into reverse, and 0x8F into bold and blink.
    const Case cases[] = {
        {ColourDepth::SIXTEEN, 0x1F, "\033[0;97;44m"},
        {ColourDepth::SIXTEEN, 0x2C, "\033[0;91;42m"},
        {ColourDepth::SIXTEEN, 0x07, "\033[0;37;40m"},
        {ColourDepth::EIGHT, 0x1F, "\033[0;1;37;44m"},
        {ColourDepth::EIGHT, 0x5E, "\033[0;1;33;45m"},
        {ColourDepth::NONE, 0x70, "\033[0;7m"},
        {ColourDepth::NONE, 0x07, "\033[0m"},
        {ColourDepth::NONE, 0x8F, "\033[0;1;5m"},
    };
    for (const Case& c : cases) {
        // The attribute is widened to int, as a uint8_t would print as a character.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.depth) << " " << int{c.attr});
        EXPECT_EQ(AnsiRenderer(c.depth).sgr_from_plain(c.attr), c.expected);
    }
}

TEST(AnsiRenderer, OnlyTheChangedPartOfTheColourIsSent) {
    AnsiRenderer renderer(ColourDepth::SIXTEEN);
    Grid grid = filled(0x1F);
    renderer.update(grid, 0, 0, false);
    grid[3][3] = Cell{'x', 0x2F};
    grid[3][4] = Cell{'y', 0x2C};
    // From 0x1F to 0x2F only the background differs, and from 0x2F to 0x2C only the foreground, so
    // each cell needs one parameter. The y follows the x directly and needs no move.
    EXPECT_EQ(renderer.update(grid, 0, 0, false), "\033[4;4H\033[42mx\033[91my");
}

TEST(AnsiRenderer, InvalidatedTerminalIsClearedAndRedrawn) {
    AnsiRenderer renderer(ColourDepth::NONE);
    const Grid grid = filled(0x07);
    renderer.update(grid, 0, 0, false);
    renderer.invalidate();
    const std::string out = renderer.update(grid, 0, 0, false);
    // rfind with position 0 tests for a prefix. The size bound is 25 rows of 80 cells at one byte
    // or more each.
    EXPECT_EQ(out.rfind("\033[0m\033[H\033[2J", 0), 0u);
    EXPECT_GE(out.size(), 2000u);
}

TEST(AnsiRenderer, VisibleCursorIsPlacedAfterDrawing) {
    AnsiRenderer renderer(ColourDepth::SIXTEEN);
    Grid grid = filled(0x1F);
    renderer.update(grid, 0, 0, false);
    grid[5][10] = Cell{'n', 0x1F};
    // Writing n at column 10 leaves the cursor at column 11, just where it is wanted, so no move
    // precedes the code that shows it.
    EXPECT_EQ(renderer.update(grid, 5, 11, true), "\033[6;11Hn\033[?25h");
    EXPECT_EQ(renderer.update(grid, 5, 11, false), "\033[?25l");
}

// A keystroke on a typed line, as the line engine draws it: the typed
// letter replaces the pointer at (12, col), the pointer moves on, and a
// wrong key puts a red down arrow two rows above the letter.
void type_key(Grid& grid, int col, char typed, bool wrong) {
    grid[12][static_cast<std::size_t>(col)] = Cell{static_cast<std::uint8_t>(typed), 0x2F};
    grid[12][static_cast<std::size_t>(col + 1)] = Cell{0x18, 0x2F};
    if (wrong) grid[10][static_cast<std::size_t>(col)] = Cell{0x19, 0x2C};
}

TEST(AnsiRenderer, AWrongKeyMovesToTheMarkAndBackByRelativeMoves) {
    const TerminalFeatures all{true, true, true};
    for (const TerminalFeatures features : {TerminalFeatures{}, all}) {
        SCOPED_TRACE(features.erase_cells ? "with erase and repeat" : "plain");
        AnsiRenderer renderer(ColourDepth::SIXTEEN, features);
        Grid grid = filled(0x2F);
        grid[12][20] = Cell{0x18, 0x2F};
        renderer.update(grid, 0, 0, false);
        type_key(grid, 20, 'a', false);
        renderer.update(grid, 0, 0, false);
        type_key(grid, 21, 'x', true);
        // Up two rows and back one column, the mark in red, down again.
        const std::string wrong = renderer.update(grid, 0, 0, false);
        // The mark's row comes first because rows are drawn from the top. The cursor stood at (12,
        // 22), after the old pointer; the mark at (10, 21) leaves it at column 22 again, hence the
        // second backspace. Both colours share the green background, so only 91 and 97 are sent.
        EXPECT_EQ(wrong, "\033[2A\b\033[91m\xE2\x86\x93\033[2B\b\033[97mx\xE2\x86\x91");
        EXPECT_EQ(wrong.size(), 27u);
        type_key(grid, 22, 's', false);
        EXPECT_EQ(renderer.update(grid, 0, 0, false), "\bs\xE2\x86\x91");
    }
}

TEST(AnsiRenderer, CursorMovesTakeTheShortestForm) {
    struct Case {
        const char* what;
        int row;
        int col;
        const char* expected;
    };
    // The cursor starts after the x written at (5, 40).
    const Case cases[] = {
        {"one row up, same column", 4, 41, "\033[A"},
        {"three rows down, two columns left", 8, 39, "\033[3B\b\b"},
        {"start of the next row", 6, 0, "\r\n"},
        {"start of this row", 5, 0, "\r"},
        {"far to the right", 5, 75, "\033[34C"},
        {"far away", 20, 10, "\033[21;11H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsiRenderer renderer(ColourDepth::SIXTEEN);
        Grid grid = filled(0x1F);
        renderer.update(grid, 0, 0, false);
        grid[5][40] = Cell{'x', 0x1F};
        renderer.update(grid, 0, 0, false);
        grid[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] = Cell{'y', 0x1F};
        EXPECT_EQ(renderer.update(grid, 0, 0, false), std::string(c.expected) + "y");
    }
}

// Row 6 held a row of x; each case writes a new row 6 over it.
TEST(AnsiRenderer, RunsOfOneCellAreErasedOrRepeatedWhereTheTerminalCan) {
    // The flags stand for erasing cells, repeating a character, and erasing in the current
    // background colour, in that order.
    const TerminalFeatures erase_only{true, false, true};
    const TerminalFeatures repeat_only{false, true, false};
    const TerminalFeatures all{true, true, true};
    const TerminalFeatures no_bce{true, true, false};
    struct Case {
        const char* what;
        ColourDepth depth;
        TerminalFeatures features;
        std::string row;
        const char* expected;
    };
    // Each row text is exactly 80 characters long, so it replaces the whole of row 6. Any x in it
    // matches what is already there and is not sent.
    const std::string text_then_blanks = "Hello" + std::string(75, ' ');
    const std::string gap = "ab" + std::string(20, ' ') + "cd" + std::string(56, 'x');
    const std::string dashes = std::string(30, '-') + std::string(50, 'x');
    // Erasing does not move the cursor, so a gap of 20 costs 10 bytes with the step over it,
    // against 6 for a blank and ESC [19b. Without bce an erased cell would lose its blue
    // background, so 75 blanks go out as one and 74 repeats. Plain video has no colour to lose and
    // may still erase.
    const Case cases[] = {
        {"blanks to the end of the row are erased", ColourDepth::SIXTEEN, erase_only, text_then_blanks,
         "\033[7HHello\033[K"},
        {"a gap of blanks is erased and stepped over", ColourDepth::SIXTEEN, erase_only, gap,
         "\033[7Hab\033[20X\033[20Ccd"},
        {"a gap of blanks is repeated where that is shorter", ColourDepth::SIXTEEN, all, gap,
         "\033[7Hab \033[19bcd"},
        {"a rule of dashes is repeated", ColourDepth::SIXTEEN, repeat_only, dashes, "\033[7H-\033[29b"},
        {"without bce coloured blanks are never erased", ColourDepth::SIXTEEN, no_bce, text_then_blanks,
         "\033[7HHello \033[74b"},
        {"plain video erases without bce", ColourDepth::NONE, TerminalFeatures{true, false, false},
         text_then_blanks, "\033[7HHello\033[K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsiRenderer renderer(c.depth, c.features);
        const std::uint8_t attr = c.depth == ColourDepth::NONE ? 0x07 : 0x1F;
        Grid grid = filled(attr);
        // The row must hold something other than blanks first, or the blanks in the new row would
        // be no change and would not be sent.
        grid[6].fill(Cell{'x', attr});
        renderer.update(grid, 0, 0, false);
        for (std::size_t i = 0; i < c.row.size(); ++i) grid[6][i] = Cell{static_cast<std::uint8_t>(c.row[i]), attr};
        EXPECT_EQ(renderer.update(grid, 0, 0, false), c.expected);
    }
}

TEST(AnsiRenderer, RulesOfBoxGlyphsAreNeverRepeated) {
    AnsiRenderer renderer(ColourDepth::SIXTEEN, TerminalFeatures{true, true, true});
    Grid grid = filled(0x1F);
    renderer.update(grid, 0, 0, false);
    for (std::size_t c = 0; c < 4; ++c) grid[1][c] = Cell{0xCD, 0x1F};
    // One glyph and ESC [3b would take 7 bytes against the 12 expected here, so it is not length
    // that decides this case.
    EXPECT_EQ(renderer.update(grid, 0, 0, false), "\r\n\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90");
}

TEST(AnsiRenderer, ANewScreenIsClearedInItsCommonestBlankColour) {
    AnsiRenderer renderer(ColourDepth::SIXTEEN, TerminalFeatures{true, true, true});
    Grid grid = filled(0x1F);
    for (std::size_t c = 0; c < 10; ++c) grid[24][c] = Cell{' ', 0x5E};
    grid[0][1] = Cell{'K', 0x1F};
    EXPECT_EQ(renderer.update(grid, 0, 0, false),
              "\033[0;97;44m\033[H\033[2J K\033[25H\033[93;45m \033[9b\033[?25l");
}

// A blank shows only its background (reversed, its foreground): a change of
// the colour it would not show is not sent; one it shows is.
TEST(AnsiRenderer, ABlankThatChangesOnlyAColourItDoesNotShowIsNotSent) {
    struct Case {
        const char* what;
        ColourDepth depth;
        std::uint8_t before;
        std::uint8_t after;
        const char* expected;
    };
    const Case cases[] = {
        {"another foreground on blue", ColourDepth::SIXTEEN, 0x1F, 0x1E, ""},
        {"blinking on blue", ColourDepth::SIXTEEN, 0x1F, 0x9F, ""},
        {"another background", ColourDepth::SIXTEEN, 0x1F, 0x2F, "\033[6;11H\033[42m "},
        {"bright on black and white", ColourDepth::NONE, 0x07, 0x0F, ""},
        {"reversed on black and white", ColourDepth::NONE, 0x07, 0x70, "\033[6;11H\033[7m "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsiRenderer renderer(c.depth);
        Grid grid = filled(c.before);
        renderer.update(grid, 0, 0, false);
        grid[5][10].attr = c.after;
        EXPECT_EQ(renderer.update(grid, 0, 0, false), c.expected);
    }
}

// Between two changes on a row, unchanged cells in the colour already
// selected are sent again when that is shorter than moving over them.
TEST(AnsiRenderer, AFewUnchangedCellsBetweenChangesAreSentRatherThanMovedOver) {
    struct Case {
        const char* what;
        const char* before;  // at row 5, column 10, in 0x1F
        const char* after;
        std::uint8_t gap_attr;  // the colour of column 13, between the changes
        const char* expected;
    };
    const Case cases[] = {
        {"a blank between two words", "cat dog", "cut dig", 0x1F, "\033[6;12Hut di"},
        {"one change, nothing sent after it", "cat dog", "cut dog", 0x1F, "\033[6;12Hu"},
        {"four cells: a move is as short", "cats dog", "cuts dig", 0x1F, "\033[6;12Hu\033[4Ci"},
        {"a cell in another colour", "cat dog", "cut dig", 0x4F, "\033[6;12Hu\033[3Ci"},
        {"the typed line cleared word by word", "ab cd ef", "        ", 0x1F, "\033[6;11H        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsiRenderer renderer(ColourDepth::SIXTEEN);
        Grid grid = filled(0x1F);
        for (std::size_t i = 0; c.before[i] != '\0'; ++i)
            grid[5][10 + i] = Cell{static_cast<std::uint8_t>(c.before[i]), 0x1F};
        grid[5][13].attr = c.gap_attr;
        renderer.update(grid, 0, 0, false);
        for (std::size_t i = 0; c.after[i] != '\0'; ++i)
            grid[5][10 + i].glyph = static_cast<std::uint8_t>(c.after[i]);
        // The colour selected is the grid's own blue, as after any drawing
        // in it.
        grid[0][0] = Cell{'x', 0x1F};
        EXPECT_EQ(renderer.update(grid, 0, 0, false), std::string("\033[Hx") + c.expected);
    }
}

// The message left on the shell's screen: plain video in the shell's own
// colours, other attributes in the renderer's, trailing plain blanks left
// out but a coloured blank kept, empty rows skipped, the cursor placed.
TEST(AnsiRenderer, ShellScreenWritesTheTextWithoutTheTrailingBlanks) {
    Grid grid{};
    grid[0][0] = Cell{'H', 0x07};
    grid[0][1] = Cell{'i', 0x07};
    grid[2][0] = Cell{'E', 0x4F};
    grid[2][1] = Cell{'r', 0x4F};
    grid[2][2] = Cell{'r', 0x4F};
    grid[2][3] = Cell{'!', 0x07};
    grid[2][5] = Cell{' ', 0x4F};
    grid[4][0] = Cell{0xC4, 0x07};
    const std::string expected =
        "\033[H\033[2J"
        "\033[1;1H\033[0mHi\033[0m"
        "\033[3;1H\033[0;97;41mErr\033[0m! \033[0;97;41m \033[0m"
        "\033[5;1H\033[0m\xE2\x94\x80\033[0m"
        "\033[6;1H";
    EXPECT_EQ(AnsiRenderer(ColourDepth::SIXTEEN).shell_screen(grid, 5, 0), expected);
    EXPECT_EQ(AnsiRenderer(ColourDepth::SIXTEEN).shell_screen(Grid{}, 0, 7), "\033[H\033[2J\033[1;8H");
}

}  // namespace
}  // namespace kw
