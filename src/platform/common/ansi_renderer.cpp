// The grid-to-terminal renderer: colour codes, cursor moves, and each row
// drawn as runs of changed cells.
#include "platform/ansi_renderer.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace kw {
namespace {

// The PC's colour numbers as ANSI colour numbers.
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

void append_number(std::string& out, int n) { out += std::to_string(n); }

void append_parameter(std::string& out, bool& first, int n) {
    if (!first) out += ';';
    first = false;
    append_number(out, n);
}

// CSI n final, leaving out an n of 1, which is every such sequence's default.
std::string csi_count(int n, char final) {
    std::string out = "\033[";
    if (n != 1) append_number(out, n);
    return out + final;
}

std::size_t digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// The length of csi_count(n, final), without building it.
std::size_t csi_count_size(int n) { return n == 1 ? 3 : 3 + digits(n); }

std::size_t utf8_size(char32_t code_point) {
    return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

bool is_blank(std::uint8_t glyph) { return cp437_to_unicode(glyph) == U' '; }

// The shortest way along a row from column from to column to.
std::string horizontal_move(int from, int to) {
    if (to == from) return "";
    std::string best = to > from ? csi_count(to - from, 'C') : csi_count(from - to, 'D');
    if (to < from && from - to < static_cast<int>(best.size())) best = std::string(static_cast<std::size_t>(from - to), '\b');
    std::string from_start = "\r";
    if (to > 0) from_start += csi_count(to, 'C');
    if (from_start.size() < best.size()) best = from_start;
    return best;
}

std::string vertical_move(int from, int to) {
    if (to == from) return "";
    return to < from ? csi_count(from - to, 'A') : csi_count(to - from, 'B');
}

}  // namespace

AnsiRenderer::Sgr AnsiRenderer::sgr_of(std::uint8_t attr) const {
    const int fg = AnsiColour[attr & 0x07];
    const int bg = AnsiColour[(attr >> 4) & 0x07];
    const bool bright = (attr & 0x08) != 0;
    Sgr s;
    s.blink = (attr & 0x80) != 0;
    switch (depth_) {
        case ColourDepth::SIXTEEN:
            s.fg = (bright ? 90 : 30) + fg;
            s.bg = 40 + bg;
            break;
        case ColourDepth::EIGHT:
            s.fg = 30 + fg;
            s.bg = 40 + bg;
            s.bold = bright;
            break;
        case ColourDepth::NONE:
            s.bold = bright;
            s.reverse = bg != 0;
            break;
    }
    return s;
}

bool AnsiRenderer::looks_same(Cell shown, Cell wanted) const {
    if (shown == wanted) return true;
    if (!is_blank(shown.glyph) || !is_blank(wanted.glyph)) return false;
    // A blank shows its background alone, or, reversed, its foreground.
    const Sgr a = sgr_of(shown.attr);
    const Sgr b = sgr_of(wanted.attr);
    return a.bg == b.bg && a.reverse == b.reverse && (!a.reverse || a.fg == b.fg);
}

bool AnsiRenderer::erases_as(std::uint8_t attr) const {
    if (!features_.erase_cells) return false;
    const Sgr s = sgr_of(attr);
    // Erasing never reverses, and on a terminal without bce it paints the
    // terminal's own background, which is ours only with plain video.
    if (depth_ == ColourDepth::NONE) return !s.reverse;
    return features_.erase_in_colour;
}

std::string AnsiRenderer::sgr_from_plain(std::uint8_t attr) const {
    const Sgr s = sgr_of(attr);
    std::string out = "\033[0";
    bool first = false;
    if (s.bold) append_parameter(out, first, 1);
    if (s.blink) append_parameter(out, first, 5);
    if (s.reverse) append_parameter(out, first, 7);
    if (s.fg >= 0) append_parameter(out, first, s.fg);
    if (s.bg >= 0) append_parameter(out, first, s.bg);
    return out + "m";
}

void AnsiRenderer::set_attr(std::string& out, std::uint8_t attr) {
    const Sgr want = sgr_of(attr);
    if (sgr_known_ && want == current_) return;
    // Switching off bold, blink or reverse is shorter as a reset once
    // several change; otherwise only the parts that differ are sent.
    if (!sgr_known_ || (current_.bold && !want.bold) || (current_.blink && !want.blink) ||
        (current_.reverse && !want.reverse)) {
        out += sgr_from_plain(attr);
    } else {
        out += "\033[";
        bool first = true;
        if (want.bold && !current_.bold) append_parameter(out, first, 1);
        if (want.blink && !current_.blink) append_parameter(out, first, 5);
        if (want.reverse && !current_.reverse) append_parameter(out, first, 7);
        if (want.fg != current_.fg) append_parameter(out, first, want.fg);
        if (want.bg != current_.bg) append_parameter(out, first, want.bg);
        out += 'm';
    }
    current_ = want;
    sgr_known_ = true;
}

void AnsiRenderer::move_to(std::string& out, int row, int col) {
    out += move_sequence(row, col);
    row_ = row;
    col_ = col;
}

std::string AnsiRenderer::move_sequence(int row, int col) const {
    if (row == row_ && col == col_) return "";
    // Both numbers default to 1: the top left corner needs neither.
    std::string best = "\033[";
    if (row > 0 || col > 0) append_number(best, row + 1);
    if (col > 0) {
        best += ';';
        append_number(best, col + 1);
    }
    best += 'H';
    if (row_ >= 0 && col_ >= 0) {
        std::string relative = vertical_move(row_, row);
        relative += horizontal_move(col_, col);
        if (relative.size() < best.size()) best = relative;
        if (col == 0 && row == row_ + 1 && best.size() > 2) best = "\r\n";
    }
    return best;
}

// A few unchanged cells between the cursor and the next change, in the
// colour already selected, cost less sent again than moved over: a blank
// between two changed words is one byte, a move over it three. Plain
// characters, so the saving holds on every terminal type.
void AnsiRenderer::write_gap(std::string& out, const std::array<Cell, SCREEN_COLS>& shown, int row,
                             int col) {
    if (row != row_ || col_ < 0 || col_ >= col || !sgr_known_) return;
    const std::size_t move = move_sequence(row, col).size();
    std::string glyphs;
    for (int c = col_; c < col; ++c) {
        const Cell cell = shown[static_cast<std::size_t>(c)];
        if (!(sgr_of(cell.attr) == current_)) return;
        append_utf8(glyphs, cp437_to_unicode(cell.glyph));
        if (glyphs.size() >= move) return;
    }
    out += glyphs;
    col_ = col;
}

bool AnsiRenderer::clear_screen(std::string& out, const Grid& grid) {
    sgr_known_ = false;
    row_ = 0;
    col_ = 0;
    cursor_visible_ = -1;
    std::array<int, 256> blanks{};
    for (const auto& line : grid) {
        for (const Cell& cell : line) {
            if (is_blank(cell.glyph) && erases_as(cell.attr)) ++blanks[cell.attr];
        }
    }
    const auto commonest_at = std::max_element(blanks.begin(), blanks.end());
    if (*commonest_at == 0) {
        out += "\033[0m\033[H\033[2J";
        return false;
    }
    const auto commonest = static_cast<std::uint8_t>(commonest_at - blanks.begin());
    set_attr(out, commonest);
    out += "\033[H\033[2J";
    for (auto& line : shown_) line.fill(Cell{' ', commonest});
    return true;
}

// A changed cell starts a run of cells that want the same glyph and colour;
// the run is sent as the cheapest of: the changed cells one by one, the
// glyph and a repeat, an erase of its length, or an erase to the end of the
// row.
void AnsiRenderer::draw_row(std::string& out, const Grid& grid, int row, bool draw_all) {
    const auto& wanted = grid[static_cast<std::size_t>(row)];
    auto& shown = shown_[static_cast<std::size_t>(row)];
    const auto changed = [&](int c) {
        return draw_all || !looks_same(shown[static_cast<std::size_t>(c)], wanted[static_cast<std::size_t>(c)]);
    };
    int last_changed = SCREEN_COLS - 1;
    while (last_changed >= 0 && !changed(last_changed)) --last_changed;
    for (int c = 0; c <= last_changed; ++c) {
        if (!changed(c)) continue;
        const Cell want = wanted[static_cast<std::size_t>(c)];
        int end = c + 1;
        int changed_in_run = 1;
        while (end < SCREEN_COLS && wanted[static_cast<std::size_t>(end)] == want) changed_in_run += changed(end++);
        const int length = end - c;
        const char32_t code_point = cp437_to_unicode(want.glyph);
        const std::size_t glyph_size = utf8_size(code_point);
        const bool erasable = code_point == U' ' && erases_as(want.attr);

        enum class Way { ONE, REPEAT, ERASE, ERASE_LINE } way = Way::ONE;
        std::size_t cost = static_cast<std::size_t>(changed_in_run) * glyph_size;
        // Some terminals (tmux among them) repeat only a plain ASCII
        // character, whatever their description says.
        if (features_.repeat_cells && length > 1 && glyph_size == 1) {
            const std::size_t repeat = 1 + csi_count_size(length - 1);
            if (repeat < cost) {
                way = Way::REPEAT;
                cost = repeat;
            }
        }
        if (erasable && end == SCREEN_COLS && cost > 3) {
            way = Way::ERASE_LINE;
        } else if (erasable) {
            const std::size_t erase = csi_count_size(length) + (last_changed >= end ? csi_count_size(length) : 0);
            if (erase < cost) way = Way::ERASE;
        }

        write_gap(out, shown, row, c);
        move_to(out, row, c);
        set_attr(out, want.attr);
        switch (way) {
            case Way::ONE:
                append_utf8(out, code_point);
                end = c + 1;
                col_ = end;
                break;
            case Way::REPEAT:
                append_utf8(out, code_point);
                out += csi_count(length - 1, 'b');
                col_ = end;
                break;
            case Way::ERASE:
                out += csi_count(length, 'X');
                break;
            case Way::ERASE_LINE:
                out += "\033[K";
                break;
        }
        for (int k = c; k < end; ++k) shown[static_cast<std::size_t>(k)] = want;
        // After the last column the terminal's cursor is in no well-defined
        // place until it is moved.
        if (col_ >= SCREEN_COLS) {
            col_ = -1;
            row_ = -1;
        }
        c = end - 1;
    }
}

std::string AnsiRenderer::update(const Grid& grid, int cursor_row, int cursor_col, bool cursor_visible) {
    std::string out;
    bool draw_all = false;
    if (!valid_) {
        draw_all = !clear_screen(out, grid);
        valid_ = true;
    }
    for (int r = 0; r < SCREEN_ROWS; ++r) draw_row(out, grid, r, draw_all);
    const int visible = cursor_visible ? 1 : 0;
    if (visible != cursor_visible_) {
        out += cursor_visible ? "\033[?25h" : "\033[?25l";
        cursor_visible_ = visible;
    }
    if (cursor_visible) move_to(out, cursor_row, cursor_col);
    return out;
}

std::string AnsiRenderer::shell_screen(const Grid& grid, int cursor_row, int cursor_col) const {
    constexpr Cell PLAIN_BLANK{0x20, 0x07};
    std::string out = "\033[H\033[2J";
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        const auto& line = grid[static_cast<std::size_t>(r)];
        int end = SCREEN_COLS;
        while (end > 0 && line[static_cast<std::size_t>(end - 1)] == PLAIN_BLANK) --end;
        if (end == 0) continue;
        out += "\033[" + std::to_string(r + 1) + ";1H";
        int attr = -1;
        for (int c = 0; c < end; ++c) {
            const Cell& cell = line[static_cast<std::size_t>(c)];
            if (cell.attr != attr) {
                out += cell.attr == PLAIN_BLANK.attr ? std::string("\033[0m") : sgr_from_plain(cell.attr);
                attr = cell.attr;
            }
            append_utf8(out, cp437_to_unicode(cell.glyph));
        }
        out += "\033[0m";
    }
    out += "\033[" + std::to_string(cursor_row + 1) + ";" + std::to_string(cursor_col + 1) + "H";
    return out;
}

}  // namespace kw
