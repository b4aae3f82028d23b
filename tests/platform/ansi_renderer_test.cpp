// The terminal output drawn from grid changes: nothing for an unchanged
// grid, a few bytes for a keystroke, colour codes only where the colour
// changes, and the right codes for each colour depth.
#include <gtest/gtest.h>

#include "platform/ansi_renderer.h"

namespace kw {
namespace {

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
    EXPECT_EQ(first, "\033[13;21Ha\xE2\x86\x91");
    grid[12][21] = Cell{'s', 0x2F};
    grid[12][22] = Cell{0x18, 0x2F};
    EXPECT_EQ(renderer.update(grid, 0, 0, false), "\bs\xE2\x86\x91");
}

TEST(AnsiRenderer, ColourCodesFollowTheDepth) {
    struct Case {
        ColourDepth depth;
        std::uint8_t attr;
        const char* expected;
    };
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
    EXPECT_EQ(renderer.update(grid, 0, 0, false), "\033[4;4H\033[42mx\033[91my");
}

TEST(AnsiRenderer, InvalidatedTerminalIsClearedAndRedrawn) {
    AnsiRenderer renderer(ColourDepth::NONE);
    const Grid grid = filled(0x07);
    renderer.update(grid, 0, 0, false);
    renderer.invalidate();
    const std::string out = renderer.update(grid, 0, 0, false);
    EXPECT_EQ(out.rfind("\033[0m\033[H\033[2J", 0), 0u);
    EXPECT_GE(out.size(), 2000u);
}

TEST(AnsiRenderer, VisibleCursorIsPlacedAfterDrawing) {
    AnsiRenderer renderer(ColourDepth::SIXTEEN);
    Grid grid = filled(0x1F);
    renderer.update(grid, 0, 0, false);
    grid[5][10] = Cell{'n', 0x1F};
    EXPECT_EQ(renderer.update(grid, 5, 11, true), "\033[6;11Hn\033[?25h");
    EXPECT_EQ(renderer.update(grid, 5, 11, false), "\033[?25l");
}

}  // namespace
}  // namespace kw
