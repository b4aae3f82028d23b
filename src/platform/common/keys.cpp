// The key name table and the Alt-letter scan codes.
#include "platform/keys.h"

#include <array>
#include <cctype>

namespace kw {
namespace {

// Scan codes of the letter keys a-z on the PC keyboard.
constexpr std::array<int, 26> LetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

struct KeyName {
    std::string_view name;
    int code;
};

// The names of the keys in key scripts: "Enter", "Esc", "Up", "F1" and so
// on; "Alt-A" and the other Alt letters are made from the scan codes.
constexpr auto KeyNames = std::to_array<KeyName>({
    {"Backspace", KEY_BACKSPACE}, {"Tab", KEY_TAB},       {"Ctrl-Enter", KEY_CTRL_ENTER},
    {"Enter", KEY_ENTER},         {"Esc", KEY_ESC},       {"Space", KEY_SPACE},
    {"Ctrl-2", KEY_CTRL_2},       {"Break", KEY_BREAK},   {"Shift-Tab", KEY_SHIFT_TAB},
    {"F1", KEY_F1},               {"F2", KEY_F1 + 1},     {"F3", KEY_F1 + 2},
    {"F4", KEY_F1 + 3},           {"F5", KEY_F1 + 4},     {"F6", KEY_F1 + 5},
    {"F7", KEY_F1 + 6},           {"F8", KEY_F1 + 7},     {"F9", KEY_F1 + 8},
    {"F10", KEY_F10},             {"F11", KEY_F11},       {"F12", KEY_F12},
    {"Home", KEY_HOME},           {"Up", KEY_UP},         {"PgUp", KEY_PGUP},
    {"Left", KEY_LEFT},           {"Right", KEY_RIGHT},   {"End", KEY_END},
    {"Down", KEY_DOWN},           {"PgDn", KEY_PGDN},     {"Ins", KEY_INS},
    {"Del", KEY_DEL},
});

}  // namespace

// Upper and lower case give the same code; a character outside a-z gives KEY_NONE. The cast comes
// first because std::tolower is undefined for negative values, which a plain char may hold. For
// 'Q', lower - 'a' is 16, so the result is SCAN_OFFSET + 0x10.
int alt_letter_code(char letter) {
    const int lower = std::tolower(static_cast<unsigned char>(letter));
    if (lower < 'a' || lower > 'z') return KEY_NONE;
    return SCAN_OFFSET + LetterScanCodes[static_cast<std::size_t>(lower - 'a')];
}

std::optional<int> key_code_from_name(std::string_view name) {
    for (const KeyName& key : KeyNames) {
        if (key.name == name) return key.code;
    }
    // The prefix must be spelt exactly, but the letter may have either case. "Alt-5" has the right
    // length yet yields KEY_NONE, so no key is found.
    if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
        const int code = alt_letter_code(name[4]);
        if (code != KEY_NONE) return code;
    }
    return std::nullopt;
}

}  // namespace kw
