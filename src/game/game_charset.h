// The 90 characters the game knows, in the teaching order of the keys with
// each letter followed by its capital: every printable ASCII character but
// the blank, the backslash, the back-quote, the vertical bar and the tilde.
// A character's position numbers its playfield slot.
#pragma once

#include <cstddef>
#include <string_view>

namespace kw {

inline constexpr std::size_t GAME_CHARSET_SIZE = 90;

inline constexpr std::string_view GameCharset =
    "aAsSdDfFjJkKlL;eEiItT.nNrRoO,hHcCpPuUmMyYgGwWvVbBxXqQzZ':\"?!()-4738291056=$+%&*#@<>/[]{}^_";
static_assert(GameCharset.size() == GAME_CHARSET_SIZE);

// The position of c in GameCharset, or -1 for a character the game does not
// know.
int game_char_pos(int c);

// The characters never dealt or swapped in as lone invaders.
bool game_char_excluded_from_pool(char c);

}  // namespace kw
