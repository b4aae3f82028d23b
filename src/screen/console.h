// The console: the 80x25 grid of code-page-437 cells with the current
// attribute and cursor, and the keyboard as a stream of key codes. Every
// screen is drawn through these operations; nothing wraps and nothing scrolls.
// The grid is handed to the terminal whenever the program waits for a key.
#pragma once

#include <cstdint>

#include "platform/grid.h"
#include "platform/platform.h"

namespace kw {

inline constexpr std::uint8_t ATTR_NORMAL = 0x07;
inline constexpr std::uint8_t ATTR_REVERSE = 0x70;

// Colour numbers of the PC.
enum Colour : int {
    BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, LIGHT_GREY = 7
};

// Flag bits of the lock keys, as the PC's keyboard flags hold them.
inline constexpr unsigned LOCK_CAPS = 0x40;
inline constexpr unsigned LOCK_NUM = 0x20;

struct Console {
    Console(Terminal& term, Keyboard& keys) : terminal(&term), keyboard(&keys) {}

    Grid grid{};
    std::uint8_t screen_attr = ATTR_NORMAL;
    bool colour_mode = false;
    int row = 0;
    int col = 0;
    CursorShape cursor_shape = CursorShape::HIDDEN;
    // The lock keys the program has set or cleared (LOCK_CAPS, LOCK_NUM). A
    // terminal lets no program change the real keys, so only this state
    // follows what the program asks.
    unsigned lock_flags = 0;
    Terminal* terminal;
    Keyboard* keyboard;
};

int screen_put_char(Console& con, int c);
void screen_printf(Console& con, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes a text through screen_put_char (the %s of screen_printf).
void screen_puts(Console& con, const char* text);
void screen_move(Console& con, int row, int col);
void screen_where(const Console& con, int& row, int& col);
void screen_clear_line(Console& con);
void screen_clear_rest(Console& con);
std::uint8_t screen_set_attr(Console& con, int background, int foreground, bool bright, bool blink);
void screen_reverse(Console& con, bool on);
void screen_toggle_bright(Console& con);
void set_colours(Console& con, bool reverse, int background, int foreground);
// The normal colours of every screen: bright white on blue, or normal video.
void set_normal_colours(Console& con);
void cursor_underline(Console& con);
void cursor_hide(Console& con);
// Sets or clears the lock keys in mask, leaving the other flags alone.
void set_keyboard_lock(Console& con, unsigned mask, bool on);

// Shows the grid on the terminal; the keyboard operations do it themselves
// before they wait.
void screen_present(Console& con);
int key_read(Console& con);
int key_peek(Console& con);
void flush_keys(Console& con);
// Shows the screen, then waits for the timeout or, with wake_on_key, until a
// key is waiting; true when a key is waiting.
bool key_wait(Console& con, std::int32_t timeout_cs, bool wake_on_key);

}  // namespace kw
