// The renderer's output replayed through a small model of a terminal: after
// every update of a randomly changing grid, the modelled screen (glyph and
// colour state of every cell), the cursor and its visibility must equal what
// the grid asked for. This pins the byte-saving tricks (relative moves,
// partial colour changes, skipped cells) to what a terminal really shows.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/ansi_renderer.h"
#include "platform/cp437.h"

namespace kw {
namespace {

// Random grid changes go through AnsiRenderer::update, and the bytes it returns are fed to a
// TerminalModel that lives through a whole run, so a cell left wrong by one update is caught at
// that step. The model splits the bytes into plain characters, control characters and escape
// sequences, and stamps each written cell with the pen in force. A Pen keeps the raw colour
// parameters, 39 and 49 being the terminal's defaults. The expected pens come from the renderer's
// own sgr_from_plain, so colours are checked for agreement with that function and not against
// fixed codes.
struct Pen {
    int fg = 39;
    int bg = 49;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
};

struct ModelCell {
    char32_t glyph = U' ';
    Pen pen;
    // What a reader sees: a blank shows only its background.
    bool operator==(const ModelCell& other) const {
        if (glyph != other.glyph) return false;
        // Reverse video paints the background with the foreground colour, so there the foreground
        // counts for a blank as well. Blanks with pens 97 on 44 and 91 on 44 are equal, but differ
        // once both are reversed.
        if (glyph == U' ')
            return pen.bg == other.pen.bg && pen.reverse == other.pen.reverse &&
                   (!pen.reverse || pen.fg == other.pen.fg);
        return pen == other.pen;
    }
};

// GoogleTest finds this by argument-dependent lookup when an assertion on cells fails, so it has
// to stay in the namespace of ModelCell. The stream goes back to decimal after the code point,
// because the colour parameters are read as decimal.
void PrintTo(const ModelCell& cell, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<std::uint32_t>(cell.glyph) << std::dec << " fg "
        << cell.pen.fg << " bg " << cell.pen.bg << (cell.pen.bold ? " bold" : "")
        << (cell.pen.blink ? " blink" : "") << (cell.pen.reverse ? " reverse" : "");
}

// The part of a terminal the renderer may rely on: cursor addressing and
// relative moves, erasing, repeating, colour selection and cursor
// visibility. Anything else it is sent is a fault of the renderer.
class TerminalModel {
public:
    // Each branch must move i past what it consumed, or the loop would not end. The ASSERT below
    // needs a void function and leaves only this one, with the rest of the bytes unread; the
    // caller has to look for the fatal failure itself.
    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1B) {
                i = escape(bytes, i);
            } else if (byte == '\b') {
                if (col_ > 0) --col_;
                pending_wrap_ = false;
                ++i;
            } else if (byte == '\r') {
                col_ = 0;
                pending_wrap_ = false;
                ++i;
            } else if (byte == '\n') {
                // A line feed keeps the column, so the start of the next row takes a carriage
                // return as well.
                ASSERT_LT(row_, SCREEN_ROWS - 1) << "a line feed on the last row scrolls";
                ++row_;
                pending_wrap_ = false;
                ++i;
            } else {
                char32_t code = 0;
                i = decode_utf8(bytes, i, code);
                put(code);
            }
        }
    }

    const ModelCell& at(int row, int col) const {
        return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
    int row() const { return row_; }
    int col() const { return col_; }
    bool cursor_visible() const { return cursor_visible_; }

    // The pen that a colour selection sent on its own leaves.
    static Pen pen_of(const std::string& sgr) {
        TerminalModel model;
        model.feed(sgr);
        return model.pen_;
    }

private:
    void put(char32_t code) {
        // Wrapping is deferred: a character in the last column leaves the cursor on it and sets
        // pending_wrap_, and only a further character would wrap. Filling a row to its end is
        // therefore allowed, provided a cursor move comes before the next character.
        if (pending_wrap_) {
            ADD_FAILURE() << "a character written past the last column wraps";
            return;
        }
        cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = {code, pen_};
        last_ = code;
        if (col_ == SCREEN_COLS - 1) {
            pending_wrap_ = true;
        } else {
            ++col_;
        }
    }

    // Models erasing with background colour: the cells take the pen's background and reverse state
    // but lose its foreground, bold and blink. The range is cut at the right edge, and neither the
    // cursor nor the pending wrap changes.
    void erase(int row, int from, int to) {
        Pen blank;
        blank.bg = pen_.bg;
        blank.reverse = pen_.reverse;
        for (int c = from; c < to && c < SCREEN_COLS; ++c)
            cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = {U' ', blank};
    }

    // Takes the index of the escape byte and returns the index just after the final byte. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value. For
    // example, ESC [13;21H gives the parameters 13 and 21 and puts the cursor at row 12, column
    // 20.
    std::size_t escape(const std::string& bytes, std::size_t i) {
        EXPECT_LT(i + 1, bytes.size());
        EXPECT_EQ(bytes[i + 1], '[') << "only control sequences are expected";
        std::size_t j = i + 2;
        const bool is_private = j < bytes.size() && bytes[j] == '?';
        if (is_private) ++j;
        std::vector<int> params;
        // -1 marks a parameter that was left out, so that param() can put in the default of the
        // sequence. In ESC [7H the column is missing, falls back to 1 and becomes column 0.
        int value = -1;
        for (; j < bytes.size(); ++j) {
            const char c = bytes[j];
            if (c >= '0' && c <= '9') {
                value = (value < 0 ? 0 : value * 10) + (c - '0');
            } else if (c == ';') {
                params.push_back(value);
                value = -1;
            } else {
                break;
            }
        }
        params.push_back(value);
        EXPECT_LT(j, bytes.size()) << "a sequence cut short";
        const char final_byte = bytes[j];
        const auto param = [&](std::size_t k, int fallback) {
            return k < params.size() && params[k] >= 0 ? params[k] : fallback;
        };
        if (is_private) {
            // Private mode 25 is cursor visibility: h shows the cursor and l hides it.
            EXPECT_EQ(param(0, 0), 25);
            cursor_visible_ = final_byte == 'h';
            return j + 1;
        }
        switch (final_byte) {
            case 'H':
                row_ = param(0, 1) - 1;
                col_ = param(1, 1) - 1;
                pending_wrap_ = false;
                break;
            case 'A': row_ -= param(0, 1); pending_wrap_ = false; break;
            case 'B': row_ += param(0, 1); pending_wrap_ = false; break;
            case 'C': col_ += param(0, 1); pending_wrap_ = false; break;
            case 'D': col_ -= param(0, 1); pending_wrap_ = false; break;
            case 'G': col_ = param(0, 1) - 1; pending_wrap_ = false; break;
            case 'J':
                EXPECT_EQ(param(0, 0), 2) << "only the whole screen is erased";
                for (int r = 0; r < SCREEN_ROWS; ++r) erase(r, 0, SCREEN_COLS);
                break;
            case 'K': erase(row_, col_, SCREEN_COLS); break;
            case 'X': erase(row_, col_, col_ + param(0, 1)); break;
            case 'b':
                // Going through put() gives the copies the current pen and makes a repeat that
                // runs past the last column fail like any other text. A dash followed by ESC [29b
                // fills 30 cells.
                for (int n = param(0, 1); n > 0; --n) put(last_);
                break;
            case 'm': select(params); break;
            default: ADD_FAILURE() << "unexpected sequence ending in '" << final_byte << "'";
        }
        // Moves are not clamped at the edges as a real terminal would do, so an overshoot is
        // reported here instead of being hidden.
        EXPECT_TRUE(row_ >= 0 && row_ < SCREEN_ROWS && col_ >= 0 && col_ < SCREEN_COLS)
            << "cursor moved off the screen to " << row_ << "," << col_;
        return j + 1;
    }

    // Parameters act in order on the pen as it stands, so a lone 42 changes the background and
    // keeps everything else. Bold, blink and reverse can only be dropped through 0, since their
    // separate off codes are reported as unexpected. An empty list arrives as a single -1 and
    // counts as 0.
    void select(const std::vector<int>& params) {
        for (const int p : params) {
            const int v = p < 0 ? 0 : p;
            if (v == 0) {
                pen_ = Pen{};
            } else if (v == 1) {
                pen_.bold = true;
            } else if (v == 5) {
                pen_.blink = true;
            } else if (v == 7) {
                pen_.reverse = true;
            } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) {
                pen_.fg = v;
            } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 49) {
                pen_.bg = v;
            } else {
                ADD_FAILURE() << "unexpected colour parameter " << v;
            }
        }
    }

    // The lead byte tells how many continuation bytes follow, and each of those adds six bits. E2
    // 86 91 starts as 2, becomes 0x86 and then 0x2191, the up arrow. The input must hold whole
    // sequences.
    static std::size_t decode_utf8(const std::string& bytes, std::size_t i, char32_t& code) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            extra = 2;
        } else {
            code = lead & 0x07;
            extra = 3;
        }
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
        return i + 1 + static_cast<std::size_t>(extra);
    }

    // The screen starts as blanks in the default pen, so the first update has to paint the grid's
    // colours itself.
    std::array<std::array<ModelCell, SCREEN_COLS>, SCREEN_ROWS> cells_{};
    Pen pen_;
    int row_ = 0;
    int col_ = 0;
    bool pending_wrap_ = false;
    bool cursor_visible_ = true;
    char32_t last_ = U' ';
};

// Changes the way a screen changes: a keystroke, a line, a box, a page.
void change(Grid& grid, std::mt19937& random) {
    const std::uint8_t attrs[] = {0x1F, 0x2F, 0x17, 0x70, 0x4E, 0x07, 0x0F, 0x8F, 0xF0, 0x21};
    const std::uint8_t glyphs[] = {' ', 'a', 'Z', '.', 0x18, 0x19, 0xCD, 0xBA, 0xC9, 0xDB, '7'};
    const auto pick_attr = [&] { return attrs[random() % std::size(attrs)]; };
    // Taking remainders of mt19937 output, with no library distribution, keeps the sequence for a
    // seed the same on every platform.
    const auto pick_glyph = [&] { return glyphs[random() % std::size(glyphs)]; };
    const int row = static_cast<int>(random() % SCREEN_ROWS);
    const int col = static_cast<int>(random() % SCREEN_COLS);
    auto& cells = grid[static_cast<std::size_t>(row)];
    // About one change in 40 repaints the page; the rest are split evenly between a cell, a line
    // and a box, so small partial updates prevail.
    switch (random() % 40 == 0 ? 3 : random() % 3) {
        case 0:
            cells[static_cast<std::size_t>(col)] = {pick_glyph(), pick_attr()};
            break;
        case 1: {
            const std::uint8_t attr = pick_attr();
            // One colour with a fresh glyph for each cell, cut at the right edge: from column 70
            // it writes only 10 cells.
            for (int c = col; c < SCREEN_COLS && c < col + 30; ++c)
                cells[static_cast<std::size_t>(c)] = {pick_glyph(), attr};
            break;
        }
        case 2: {
            // The same cell fills the whole box, up to 5 rows by 20 columns, which gives runs of
            // equal cells.
            const Cell fill{pick_glyph(), pick_attr()};
            for (int r = row; r < SCREEN_ROWS && r < row + 5; ++r)
                for (int c = col; c < SCREEN_COLS && c < col + 20; ++c)
                    grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = fill;
            break;
        }
        default:
            // The colour is picked anew for each row, so a cleared page is usually striped.
            for (auto& line : grid) line.fill(Cell{' ', pick_attr()});
            break;
    }
}

TEST(AnsiRendererModel, TheModelledTerminalShowsTheGridAfterEveryUpdate) {
    for (const ColourDepth depth : {ColourDepth::SIXTEEN, ColourDepth::EIGHT, ColourDepth::NONE}) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(depth) << " seed " << seed);
            std::mt19937 random(seed);
            AnsiRenderer renderer(depth);
            // The pen each attribute should produce, found by sending its full colour selection to
            // a fresh model.
            std::array<Pen, 256> pen_of_attr;
            for (std::size_t a = 0; a < pen_of_attr.size(); ++a)
                pen_of_attr[a] = TerminalModel::pen_of(renderer.sgr_from_plain(static_cast<std::uint8_t>(a)));
            TerminalModel terminal;
            Grid grid{};
            for (auto& line : grid) line.fill(Cell{' ', 0x1F});
            for (int step = 0; step < 200; ++step) {
                // A quarter of the steps change nothing, so updates that only move, show or hide
                // the cursor are covered too.
                const int changes = static_cast<int>(random() % 4);
                for (int k = 0; k < changes; ++k) change(grid, random);
                if (random() % 50 == 0) renderer.invalidate();
                const bool visible = random() % 3 == 0;
                const int cursor_row = static_cast<int>(random() % SCREEN_ROWS);
                const int cursor_col = static_cast<int>(random() % SCREEN_COLS);
                terminal.feed(renderer.update(grid, cursor_row, cursor_col, visible));
                // An ASSERT that failed inside feed() returned from feed() alone; without this
                // line the run would go on with a half-read update.
                if (testing::Test::HasFatalFailure()) return;
                ASSERT_EQ(terminal.cursor_visible(), visible) << "step " << step;
                // The position matters only while the cursor can be seen; a hidden one may stay
                // wherever drawing ended.
                if (visible) {
                    ASSERT_EQ(terminal.row(), cursor_row) << "step " << step;
                    ASSERT_EQ(terminal.col(), cursor_col) << "step " << step;
                }
                for (int r = 0; r < SCREEN_ROWS; ++r) {
                    for (int c = 0; c < SCREEN_COLS; ++c) {
                        const Cell& want = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                        const ModelCell expected{cp437_to_unicode(want.glyph), pen_of_attr[want.attr]};
                        // The assertion is reached only for a cell that differs, which spares its
                        // cost on the many that match.
                        if (terminal.at(r, c) == expected) continue;
                        ASSERT_EQ(terminal.at(r, c), expected)
                            << "step " << step << " cell " << r << "," << c;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kw
