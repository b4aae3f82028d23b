// The 90 characters the game knows, in the layout's teaching order of the
// keys with each letter followed by its capital: every printable ASCII
// character but the blank, the backslash, the back-quote, the vertical bar
// and the tilde. A character's position numbers its playfield slot.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/key_order.h"

namespace kw {

inline constexpr std::size_t GAME_CHARSET_SIZE = KEY_COUNT + 26;

// A key order with each letter followed by its capital.
constexpr std::array<char, GAME_CHARSET_SIZE> game_charset_of(std::string_view key_order) {
    std::array<char, GAME_CHARSET_SIZE> chars{};
    std::size_t n = 0;
    for (const char key : key_order) {
        if (n < chars.size()) chars[n++] = key;
        if (key >= 'a' && key <= 'z' && n < chars.size()) chars[n++] = static_cast<char>(key - 'a' + 'A');
    }
    return chars;
}

// Indexed by LayoutId, as Layouts is.
inline constexpr std::array<std::array<char, GAME_CHARSET_SIZE>, LAYOUT_COUNT> GameCharsets =
    per_layout([](const Layout& layout) { return game_charset_of(layout.key_order); });

// The game's characters on the layout.
constexpr std::string_view game_charset(const Layout& layout) {
    const auto& chars = GameCharsets[static_cast<std::size_t>(layout.id)];
    return {chars.data(), chars.size()};
}

// The position of c in the layout's game_charset, or -1 for a character the
// game does not know.
int game_char_pos(const Layout& layout, int c);

// The characters never dealt or swapped in as lone invaders.
bool game_char_excluded_from_pool(char c);

}  // namespace kw
