// The keyboard picture: the cell rows as data, the outline as repeated
// groups of box glyphs, and the label places worked out from both.
#include "lessons/keyboard_picture.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "base/layout.h"

#include "screen/box_drawing.h"
#include "session/drill_colours.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

constexpr int KEY_ROWS = static_cast<int>(PICTURE_KEY_ROWS);
constexpr int CELL_COLS = 4;


constexpr std::uint8_t H = 0xC4;         // horizontal line
constexpr std::uint8_t TOP_LEFT = 0xDA;
constexpr std::uint8_t TOP_RIGHT = 0xBF;
constexpr std::uint8_t BOTTOM_LEFT = 0xC0;
constexpr std::uint8_t BOTTOM_RIGHT = 0xD9;
constexpr std::uint8_t TEE_DOWN = 0xC2;
constexpr std::uint8_t TEE_UP = 0xC1;
constexpr std::uint8_t BAR = 0xB3;

// One border line: two glyphs, a group of four repeated, and an end. The
// tees of the middle lines join a cell row's lower border to the next row's
// upper one, which starts two columns further right.
struct OutlineLine {
    std::array<std::uint8_t, 2> first;
    std::array<std::uint8_t, 4> group;
    int times;
    std::array<std::uint8_t, 5> end;
    int end_length;
};

constexpr std::array<OutlineLine, KEY_ROWS + 1> Outline = {{
    {{TOP_LEFT, H}, {H, H, TEE_DOWN, H}, 11, {H, H, TOP_RIGHT}, 3},
    {{BOTTOM_LEFT, H}, {TEE_DOWN, H, TEE_UP, H}, 11, {TEE_DOWN, H, TEE_UP, H, TOP_RIGHT}, 5},
    {{BOTTOM_LEFT, H}, {TEE_DOWN, H, TEE_UP, H}, 11, {TEE_DOWN, H, BOTTOM_RIGHT}, 3},
    {{BOTTOM_LEFT, H}, {TEE_DOWN, H, TEE_UP, H}, 10, {TEE_DOWN, H, BOTTOM_RIGHT}, 3},
    {{BOTTOM_LEFT, H}, {H, H, TEE_UP, H}, 9, {H, H, BOTTOM_RIGHT}, 3},
}};

// Bars on the cell rows: one more than the cells of the row.
constexpr std::array<int, KEY_ROWS> BarCounts = {13, 13, 12, 11};

// Each cell row stands two columns right of the one above.
int row_shift(int key_row) { return 2 * key_row; }

void draw_outline_line(Console& con, int row, int col, const OutlineLine& line) {
    screen_move(con, row, col);
    for (const std::uint8_t glyph : line.first) screen_put_char(con, glyph);
    for (int i = 0; i < line.times; ++i) {
        for (const std::uint8_t glyph : line.group) screen_put_char(con, glyph);
    }
    for (int i = 0; i < line.end_length; ++i) screen_put_char(con, line.end[static_cast<std::size_t>(i)]);
}

struct LabelPlace {
    int key_row = -1;  // -1: not on the picture
    int offset = 0;    // from the cell's first column after its bar
};

// A letter cell holds both cases and shows the capital in its middle.
LabelPlace label_place(int ch, const Layout& layout) {
    for (int r = 0; r < KEY_ROWS; ++r) {
        const std::string_view cells = layout.picture_rows[static_cast<std::size_t>(r)];
        const std::size_t at = cells.find(static_cast<char>(ch));
        if (at == std::string_view::npos) continue;
        const int cell = static_cast<int>(at) / 2;
        const bool letter = std::isalpha(ch) != 0;
        const int offset = letter ? 1 : 2 * static_cast<int>(at % 2);
        return {r, cell * CELL_COLS + offset};
    }
    return {};
}

}  // namespace

void draw_keyboard(Console& con, int top, int left, const Layout& layout) {
    set_normal_colours(con);
    draw_frame(con, {top, left, top + KEYBOARD_ROWS - 1, left + KEYBOARD_COLS - 1}, false,
               FrameStyle::FRAME_PANEL);
    set_outline_colours(con);
    for (int line = 0; line <= KEY_ROWS; ++line) {
        // The first line is flush with the top row's cells; each later one
        // starts where the row above it does.
        const int start = left + 2 + row_shift(line == 0 ? 0 : line - 1);
        draw_outline_line(con, top + 1 + 2 * line, start, Outline[static_cast<std::size_t>(line)]);
    }
    for (int r = 0; r < KEY_ROWS; ++r) {
        for (int bar = 0; bar < BarCounts[static_cast<std::size_t>(r)]; ++bar) {
            screen_move(con, top + 2 + 2 * r, left + 2 + row_shift(r) + CELL_COLS * bar);
            screen_put_char(con, BAR);
        }
    }
    for (const char key : layout.key_order) draw_key(con, top, left, static_cast<unsigned char>(key), false, layout);
    set_normal_colours(con);
}

void draw_key(Console& con, int top, int left, int ch, bool highlight, const Layout& layout) {
    if (ch <= ' ') return;
    const LabelPlace place = label_place(ch, layout);
    if (place.key_row < 0) return;
    if (highlight) {
        set_highlight_colours(con);
    } else {
        set_outline_colours(con);
    }
    screen_move(con, top + 2 + 2 * place.key_row, left + 3 + row_shift(place.key_row) + place.offset);
    screen_put_char(con, std::toupper(ch));
    set_normal_colours(con);
}

}  // namespace kw
