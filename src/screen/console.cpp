// The console operations on the grid, and the keyboard reads that present it.
#include "screen/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace kw {

// Keeps the screen as a grid in memory that drawing changes and screen_present hands to the
// terminal; key_read, key_peek and key_wait do that before they turn to the keyboard. All drawing
// shares one cursor and one attribute, and a cell keeps the attribute in force when it was
// written, so colours must be set first. Characters are stored at the cursor without a bounds
// check, relying on screen_move to clamp it into the grid. At the last column the cursor stays
// put, so a text that is too long keeps overwriting that cell.
int screen_put_char(Console& con, int c) {
    con.grid[static_cast<std::size_t>(con.row)][static_cast<std::size_t>(con.col)] =
        Cell{static_cast<std::uint8_t>(c & 0xFF), con.screen_attr};
    if (con.col < SCREEN_COLS - 1) ++con.col;
    return c;
}

void screen_puts(Console& con, const char* text) {
    for (const char* p = text; *p != '\0'; ++p) screen_put_char(con, static_cast<unsigned char>(*p));
}

void screen_printf(Console& con, const char* format, ...) {
    char small[256];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass over the same arguments needs its own
    // copy, which must be ended on each path out.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    const char* text = small;
    std::vector<char> large;
    // The length leaves out the terminator: 255 characters just fit in small, while 256 need a
    // buffer of 257 and a second formatting.
    if (static_cast<std::size_t>(length) >= sizeof small) {
        large.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(large.data(), large.size(), format, again);
        text = large.data();
    }
    va_end(again);
    // Every character is a glyph, a %c of 0 included.
    for (int i = 0; i < length; ++i) screen_put_char(con, static_cast<unsigned char>(text[i]));
}

void screen_move(Console& con, int row, int col) {
    con.row = std::clamp(row, 0, SCREEN_ROWS - 1);
    con.col = std::clamp(col, 0, SCREEN_COLS - 1);
}

void screen_where(const Console& con, int& row, int& col) {
    row = con.row;
    col = con.col;
}

void screen_clear_line(Console& con) {
    auto& line = con.grid[static_cast<std::size_t>(con.row)];
    // Clears from the cursor to the end of the row, not the whole row, in the current attribute;
    // the cursor does not move.
    std::fill(line.begin() + con.col, line.end(), Cell{0x20, con.screen_attr});
}

void screen_clear_rest(Console& con) {
    for (int r = con.row; r < SCREEN_ROWS; ++r) {
        auto& line = con.grid[static_cast<std::size_t>(r)];
        // Only the cursor's own row keeps what stands left of the cursor; the rows below are
        // cleared from column 0.
        std::fill(line.begin() + (r == con.row ? con.col : 0), line.end(), Cell{0x20, con.screen_attr});
    }
}

// Bits 0-2 hold the foreground, bit 3 bright, bits 4-6 the background and bit 7 blink. Background
// 1 and foreground 7 make 0x17, and bright turns it into 0x1F. The two flags overrule whatever the
// colour numbers put in bits 3 and 7. The attribute returned lets a caller restore it later.
std::uint8_t screen_set_attr(Console& con, int background, int foreground, bool bright, bool blink) {
    const std::uint8_t previous = con.screen_attr;
    unsigned attr = static_cast<unsigned>(background * 16 + foreground) & 0xFF;
    attr = bright ? (attr | 0x08) : (attr & ~0x08u);
    attr = blink ? (attr | 0x80) : (attr & ~0x80u);
    con.screen_attr = static_cast<std::uint8_t>(attr);
    return previous;
}

void screen_reverse(Console& con, bool on) { con.screen_attr = on ? ATTR_REVERSE : ATTR_NORMAL; }

void screen_toggle_bright(Console& con) { con.screen_attr ^= 0x08; }

// Colour mode ignores reverse and always sets bright; otherwise the colours are ignored and only
// normal or reverse video is chosen.
void set_colours(Console& con, bool reverse, int background, int foreground) {
    if (con.colour_mode) {
        screen_set_attr(con, background, foreground, true, false);
    } else {
        screen_reverse(con, reverse);
    }
}

void set_normal_colours(Console& con) { set_colours(con, false, BLUE, LIGHT_GREY); }

void cursor_underline(Console& con) { con.cursor_shape = CursorShape::UNDERLINE; }

void cursor_hide(Console& con) { con.cursor_shape = CursorShape::HIDDEN; }

void set_keyboard_lock(Console& con, unsigned mask, bool on) {
    con.lock_flags = on ? (con.lock_flags | mask) : (con.lock_flags & ~mask);
}

void screen_present(Console& con) {
    con.terminal->present(con.grid, con.row, con.col, con.cursor_shape);
}

int key_read(Console& con) {
    screen_present(con);
    return con.keyboard->read();
}

int key_peek(Console& con) {
    screen_present(con);
    return con.keyboard->peek();
}

// Reads only while peek reports a positive code, and leaves the terminal's picture as it is.
void flush_keys(Console& con) {
    while (con.keyboard->peek() > 0) con.keyboard->read();
}

bool key_wait(Console& con, std::int32_t timeout_cs, bool wake_on_key) {
    screen_present(con);
    return con.keyboard->wait(timeout_cs, wake_on_key);
}

}  // namespace kw
