// The grid-to-terminal renderer.
#include "platform/ansi_renderer.h"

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
    if (row == row_ && col == col_) return;
    if (row == row_ && col_ >= 0 && col == col_ - 1) {
        out += '\b';
    } else if (row == row_ && col_ >= 0 && col > col_ && col - col_ <= 99) {
        out += "\033[";
        if (col - col_ > 1) append_number(out, col - col_);
        out += 'C';
    } else if (col == 0 && row_ >= 0 && row == row_ + 1 && col_ >= 0 && col_ < SCREEN_COLS) {
        out += "\r\n";
    } else {
        out += "\033[";
        append_number(out, row + 1);
        if (col > 0) {
            out += ';';
            append_number(out, col + 1);
        }
        out += 'H';
    }
    row_ = row;
    col_ = col;
}

std::string AnsiRenderer::update(const Grid& grid, int cursor_row, int cursor_col, bool cursor_visible) {
    std::string out;
    if (!valid_) {
        out += "\033[0m\033[H\033[2J";
        sgr_known_ = false;
        row_ = 0;
        col_ = 0;
        cursor_visible_ = -1;
    }
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const Cell& want = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            Cell& have = shown_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (valid_ && have == want) continue;
            move_to(out, r, c);
            set_attr(out, want.attr);
            append_utf8(out, cp437_to_unicode(want.glyph));
            have = want;
            // After the last column the terminal's cursor is in no
            // well-defined place until it is moved.
            col_ = c + 1 < SCREEN_COLS ? c + 1 : -1;
            if (col_ < 0) row_ = -1;
        }
    }
    valid_ = true;
    const int visible = cursor_visible ? 1 : 0;
    if (visible != cursor_visible_) {
        out += cursor_visible ? "\033[?25h" : "\033[?25l";
        cursor_visible_ = visible;
    }
    if (cursor_visible) move_to(out, cursor_row, cursor_col);
    return out;
}

}  // namespace kw
