// The terminal output drawn from grid changes: nothing for an unchanged
// grid, a few bytes for a keystroke, colour codes only where the colour
// changes, and the right codes for each colour depth; erase and repeat
// sequences where the terminal has them; and, played through a model
// terminal, output that always leaves the screen showing the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "platform/ansi_renderer.h"
#include "platform/cp437.h"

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
    const std::string text_then_blanks = "Hello" + std::string(75, ' ');
    const std::string gap = "ab" + std::string(20, ' ') + "cd" + std::string(56, 'x');
    const std::string dashes = std::string(30, '-') + std::string(50, 'x');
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
    EXPECT_EQ(renderer.update(grid, 0, 0, false), "\r\n\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90");
}

TEST(AnsiRenderer, ANewScreenIsClearedInItsCommonestBlankColour) {
    AnsiRenderer renderer(ColourDepth::SIXTEEN, TerminalFeatures{true, true, true});
    Grid grid = filled(0x1F);
    for (std::size_t c = 0; c < 10; ++c) grid[24][c] = Cell{' ', 0x5E};
    grid[0][1] = Cell{'K', 0x1F};
    EXPECT_EQ(renderer.update(grid, 0, 0, false),
              "\033[0;97;44m\033[H\033[2J\033[CK\033[25H\033[93;45m \033[9b\033[?25l");
}

// A model of the terminal the renderer writes to: the sequences it sends,
// with erasing as bce terminals do it, and a repeat that, like tmux's,
// repeats only a plain ASCII character.
class ModelTerminal {
public:
    struct Style {
        int fg = -1;
        int bg = -1;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
        bool operator==(const Style&) const = default;
    };
    struct Shown {
        char32_t ch = U' ';
        Style style;
    };

    explicit ModelTerminal(bool bce) : bce_(bce) {}

    // Plays output; false, with a reason, at anything the model cannot follow.
    bool play(const std::string& out, std::string& fault) {
        for (std::size_t i = 0; i < out.size();) {
            const unsigned char byte = static_cast<unsigned char>(out[i]);
            if (byte == 0x1B) {
                if (!escape(out, i, fault)) return false;
                continue;
            }
            ++i;
            if (byte == '\b') {
                if (col_ > 0) --col_;
                wrap_pending_ = false;
            } else if (byte == '\r') {
                col_ = 0;
                wrap_pending_ = false;
            } else if (byte == '\n') {
                if (row_ < SCREEN_ROWS - 1) ++row_;
            } else if (byte < 0x20) {
                fault = "control byte " + std::to_string(byte);
                return false;
            } else {
                char32_t ch = byte;
                int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
                if (extra > 0) ch = byte & (0x3F >> extra);
                for (; extra > 0; --extra) ch = ch << 6 | (static_cast<unsigned char>(out[i++]) & 0x3F);
                if (!print(ch, fault)) return false;
            }
        }
        return true;
    }

    int row() const { return row_; }
    int col() const { return col_; }
    const Shown& at(int row, int col) const {
        return screen_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }

    // The style a cell in attr shows: the renderer's colour codes for it,
    // played on a fresh terminal.
    static Style style_of(const AnsiRenderer& renderer, std::uint8_t attr) {
        ModelTerminal fresh(false);
        std::string fault;
        fresh.play(renderer.sgr_from_plain(attr), fault);
        return fresh.style_;
    }

private:
    bool print(char32_t ch, std::string& fault) {
        if (wrap_pending_) {
            fault = "a character written past column 79";
            return false;
        }
        screen_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = Shown{ch, style_};
        last_ = ch;
        if (col_ == SCREEN_COLS - 1) {
            wrap_pending_ = true;
        } else {
            ++col_;
        }
        return true;
    }

    void erase(int row, int from, int to) {
        Style erased;
        if (bce_) erased.bg = style_.bg;
        for (int c = from; c < to && c < SCREEN_COLS; ++c) {
            screen_[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = Shown{U' ', erased};
        }
    }

    bool escape(const std::string& out, std::size_t& i, std::string& fault) {
        if (i + 1 < out.size() && out[i + 1] == 'M') {
            if (row_ == 0) {
                fault = "reverse index on row 0 scrolls";
                return false;
            }
            --row_;
            wrap_pending_ = false;
            i += 2;
            return true;
        }
        if (i + 1 >= out.size() || out[i + 1] != '[') {
            fault = "unknown escape";
            return false;
        }
        i += 2;
        const bool is_private = i < out.size() && out[i] == '?';
        if (is_private) ++i;
        std::vector<int> params{0};
        bool given = false;
        while (i < out.size() && (std::isdigit(static_cast<unsigned char>(out[i])) || out[i] == ';')) {
            if (out[i] == ';') {
                params.push_back(0);
            } else {
                params.back() = params.back() * 10 + (out[i] - '0');
                given = true;
            }
            ++i;
        }
        if (i >= out.size()) {
            fault = "unfinished sequence";
            return false;
        }
        const char final = out[i++];
        const int n = given && params[0] > 0 ? params[0] : 1;
        if (is_private) return final == 'h' || final == 'l';
        if (final != 'm' && final != 'b') wrap_pending_ = false;
        switch (final) {
            case 'A': row_ = std::max(0, row_ - n); return true;
            case 'B': row_ = std::min(SCREEN_ROWS - 1, row_ + n); return true;
            case 'C': col_ = std::min(SCREEN_COLS - 1, col_ + n); return true;
            case 'D': col_ = std::max(0, col_ - n); return true;
            case 'H':
                row_ = std::clamp(given ? params[0] - 1 : 0, 0, SCREEN_ROWS - 1);
                col_ = std::clamp(params.size() > 1 ? params[1] - 1 : 0, 0, SCREEN_COLS - 1);
                return true;
            case 'J':
                if (params[0] != 2) break;
                for (int r = 0; r < SCREEN_ROWS; ++r) erase(r, 0, SCREEN_COLS);
                return true;
            case 'K': erase(row_, col_, SCREEN_COLS); return true;
            case 'X': erase(row_, col_, col_ + n); return true;
            case 'b':
                if (last_ >= 0x80) return true;  // tmux ignores it
                for (int k = 0; k < n; ++k) {
                    if (!print(last_, fault)) return false;
                }
                return true;
            case 'm': return sgr(params, fault);
            default: break;
        }
        fault = std::string("unknown sequence ending in ") + final;
        return false;
    }

    bool sgr(const std::vector<int>& params, std::string& fault) {
        for (int p : params) {
            if (p == 0) {
                style_ = Style{};
            } else if (p == 1) {
                style_.bold = true;
            } else if (p == 5) {
                style_.blink = true;
            } else if (p == 7) {
                style_.reverse = true;
            } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
                style_.fg = p;
            } else if (p >= 40 && p <= 47) {
                style_.bg = p;
            } else {
                fault = "colour code " + std::to_string(p);
                return false;
            }
        }
        return true;
    }

    bool bce_;
    std::array<std::array<Shown, SCREEN_COLS>, SCREEN_ROWS> screen_{};
    int row_ = 0;
    int col_ = 0;
    bool wrap_pending_ = false;
    char32_t last_ = U' ';
    Style style_;
};

// Random screens: a background, boxes of another colour, text, rules of
// dashes and of box glyphs, blank gaps; then random changes, whole new
// screens and lost terminals, each shown through the model terminal.
class ScreenMaker {
public:
    explicit ScreenMaker(unsigned seed) : random_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::uint8_t attr() {
        static constexpr std::uint8_t Attrs[] = {0x1F, 0x2F, 0x29, 0x1A, 0x2C, 0x5E, 0x5F, 0x07, 0x70, 0x79, 0x8F};
        return Attrs[below(static_cast<int>(std::size(Attrs)))];
    }

    std::uint8_t glyph() {
        static constexpr std::uint8_t Glyphs[] = {' ', ' ', ' ', 'a', 'e', 'Q', '-', '=', 0xCD, 0xC4, 0x18, 0x19, 0xDB, 0x00};
        return Glyphs[below(static_cast<int>(std::size(Glyphs)))];
    }

    void page(Grid& grid) {
        const std::uint8_t background = attr();
        for (auto& row : grid) row.fill(Cell{' ', background});
        for (int shapes = below(8); shapes > 0; --shapes) run(grid);
    }

    // A run of one cell, or of random cells, on one row.
    void run(Grid& grid) {
        const int row = below(SCREEN_ROWS);
        const int col = below(SCREEN_COLS);
        const int length = 1 + below(SCREEN_COLS - col);
        const bool same = below(2) == 0;
        const Cell cell{glyph(), attr()};
        for (int c = col; c < col + length; ++c) {
            grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = same ? cell : Cell{glyph(), attr()};
        }
    }

private:
    std::mt19937 random_;
};

// Where the model terminal shows something other than the grid, or "".
std::string first_difference(const ModelTerminal& terminal, const Grid& grid,
                             const std::array<ModelTerminal::Style, 256>& styles) {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int col = 0; col < SCREEN_COLS; ++col) {
            const Cell want = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
            const ModelTerminal::Shown& shown = terminal.at(r, col);
            const ModelTerminal::Style& style = styles[want.attr];
            const char32_t ch = cp437_to_unicode(want.glyph);
            // A blank shows only its background.
            const bool looks_right = ch == U' ' ? shown.style.bg == style.bg && shown.style.reverse == style.reverse
                                               : shown.style == style;
            if (shown.ch != ch || !looks_right) {
                return "row " + std::to_string(r) + " column " + std::to_string(col) +
                       (shown.ch != ch ? ": wrong glyph" : ": wrong colours");
            }
        }
    }
    return "";
}

TEST(AnsiRenderer, TheModelTerminalAlwaysShowsTheGrid) {
    struct Case {
        const char* what;
        ColourDepth depth;
        TerminalFeatures features;
    };
    const Case cases[] = {
        {"sixteen colours, plain", ColourDepth::SIXTEEN, {}},
        {"sixteen colours, erase, repeat, bce", ColourDepth::SIXTEEN, {true, true, true}},
        {"sixteen colours, erase and repeat without bce", ColourDepth::SIXTEEN, {true, true, false}},
        {"eight colours, erase only", ColourDepth::EIGHT, {true, false, true}},
        {"plain video, erase and repeat without bce", ColourDepth::NONE, {true, true, false}},
    };
    for (const Case& c : cases) {
        std::array<ModelTerminal::Style, 256> styles;
        for (int a = 0; a < 256; ++a) {
            styles[static_cast<std::size_t>(a)] =
                ModelTerminal::style_of(AnsiRenderer(c.depth, c.features), static_cast<std::uint8_t>(a));
        }
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            ScreenMaker maker(seed);
            AnsiRenderer renderer(c.depth, c.features);
            ModelTerminal terminal(c.features.erase_in_colour);
            Grid grid{};
            maker.page(grid);
            for (int step = 0; step < 40; ++step) {
                const int what = maker.below(10);
                if (what == 0) {
                    maker.page(grid);
                } else if (what == 1) {
                    renderer.invalidate();
                } else {
                    for (int runs = 1 + maker.below(3); runs > 0; --runs) maker.run(grid);
                }
                // Now and then a text field's cursor, which must end where asked.
                const bool cursor = maker.below(4) == 0;
                const int cursor_row = maker.below(SCREEN_ROWS);
                const int cursor_col = maker.below(SCREEN_COLS);
                std::string fault;
                ASSERT_TRUE(terminal.play(renderer.update(grid, cursor_row, cursor_col, cursor), fault))
                    << fault << " at step " << step;
                ASSERT_EQ(first_difference(terminal, grid, styles), "") << "at step " << step;
                if (cursor) {
                    ASSERT_EQ(terminal.row(), cursor_row) << "at step " << step;
                    ASSERT_EQ(terminal.col(), cursor_col) << "at step " << step;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kw
