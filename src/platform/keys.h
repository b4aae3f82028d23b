// Key codes as the program sees them: 1-255 for characters, scan code + 128
// for keys without a character, 0 for Ctrl-2, -2 for the break key. The name
// table serves the test key scripts; the terminal's bytes become these codes
// in platform/key_decoder.h.
#pragma once

#include <optional>
#include <string_view>

namespace kw {

inline constexpr int KEY_NONE = -1;
inline constexpr int KEY_BREAK = -2;
inline constexpr int KEY_CTRL_2 = 0;
inline constexpr int KEY_BACKSPACE = 8;
inline constexpr int KEY_TAB = 9;
inline constexpr int KEY_CTRL_ENTER = 10;
inline constexpr int KEY_ENTER = 13;
inline constexpr int KEY_ESC = 27;
inline constexpr int KEY_SPACE = 32;

inline constexpr int SCAN_OFFSET = 0x80;
inline constexpr int KEY_SHIFT_TAB = SCAN_OFFSET + 0x0F;
inline constexpr int KEY_F1 = SCAN_OFFSET + 0x3B;  // F1-F10 are consecutive
inline constexpr int KEY_F10 = SCAN_OFFSET + 0x44;
inline constexpr int KEY_HOME = SCAN_OFFSET + 0x47;
inline constexpr int KEY_UP = SCAN_OFFSET + 0x48;
inline constexpr int KEY_PGUP = SCAN_OFFSET + 0x49;
inline constexpr int KEY_LEFT = SCAN_OFFSET + 0x4B;
inline constexpr int KEY_RIGHT = SCAN_OFFSET + 0x4D;
inline constexpr int KEY_END = SCAN_OFFSET + 0x4F;
inline constexpr int KEY_DOWN = SCAN_OFFSET + 0x50;
inline constexpr int KEY_PGDN = SCAN_OFFSET + 0x51;
inline constexpr int KEY_INS = SCAN_OFFSET + 0x52;
inline constexpr int KEY_DEL = SCAN_OFFSET + 0x53;
inline constexpr int KEY_F11 = SCAN_OFFSET + 0x85;
inline constexpr int KEY_F12 = SCAN_OFFSET + 0x86;

// Named keys: "Enter", "Esc", "Up", "F1", "Alt-A" and so on.
std::optional<int> key_code_from_name(std::string_view name);

// The code of Alt with a letter (either case), from the keyboard's scan codes.
int alt_letter_code(char letter);

}  // namespace kw
