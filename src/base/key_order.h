// The key numbering every part of the program shares: the 64 keys in the
// order they are taught, the letters in the same order, and the number of a
// character. A leaf: it depends on nothing of the program.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/layout.h"

namespace kw {

inline constexpr std::size_t KEY_COUNT = 64;

// The 64 keys in the order they are taught; a key's number is its position.
inline constexpr std::string_view KeyOrder = QwertyLayout.key_order;
inline constexpr auto LetterOrderChars = letter_order_of(KeyOrder);
// The 26 letters in the same order.
inline constexpr std::string_view LetterOrder{LetterOrderChars.data(), LetterOrderChars.size()};
static_assert(KEY_COUNT == LAYOUT_KEY_COUNT && KeyOrder.size() == KEY_COUNT && LetterOrder.size() == 26);

inline constexpr int NO_KEY = -1;

// The key number of a character: a letter of either case gives its
// lower-case key, the space gives 0 (it always counts as learnt), and a
// character outside the 64 keys gives NO_KEY.
int key_index(int ch);

}  // namespace kw
