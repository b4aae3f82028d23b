// The key numbering every part of the program shares: a key's number is its
// place in the installation's layout (base/layout.h), the letters come in the
// same order, and each layout has a table from character to number. A leaf:
// it depends on nothing of the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/layout.h"

namespace kw {

inline constexpr std::size_t KEY_COUNT = 64;
static_assert(KEY_COUNT == LAYOUT_KEY_COUNT);

inline constexpr int NO_KEY = -1;

namespace key_order_detail {

inline constexpr std::size_t ASCII_CHARS = 128;

// A layout's numbers by character, and its letters in its order.
struct KeyNumbering {
    std::array<std::int8_t, ASCII_CHARS> number_of{};
    std::array<char, 26> letters{};
};

constexpr KeyNumbering numbering_of(const Layout& layout) {
    KeyNumbering numbering;
    numbering.number_of.fill(static_cast<std::int8_t>(NO_KEY));
    for (std::size_t k = 0; k < KEY_COUNT && k < layout.key_order.size(); ++k) {
        const char key = layout.key_order[k];
        const auto number = static_cast<std::int8_t>(k);
        numbering.number_of[static_cast<std::size_t>(key)] = number;
        if (key >= 'a' && key <= 'z')
            numbering.number_of[static_cast<std::size_t>(key - 'a' + 'A')] = number;
    }
    // The space has no key of its own but always counts as learnt.
    numbering.number_of[' '] = 0;
    numbering.letters = letter_order_of(layout.key_order);
    return numbering;
}

// Indexed by LayoutId, as Layouts is.
inline constexpr std::array<KeyNumbering, LAYOUT_COUNT> Numberings = {
    numbering_of(*Layouts[0]), numbering_of(*Layouts[1]), numbering_of(*Layouts[2])};
static_assert(Layouts[0]->id == LayoutId::QWERTY && Layouts[1]->id == LayoutId::DVORAK &&
              Layouts[2]->id == LayoutId::COLEMAK);

constexpr const KeyNumbering& numbering(const Layout& layout) {
    return Numberings[static_cast<std::size_t>(layout.id)];
}

}  // namespace key_order_detail

// The key number of a character in the layout's order: a letter of either
// case gives its lower-case key, the space gives 0 (it always counts as
// learnt), and a character outside the 64 keys gives NO_KEY.
constexpr int key_index(const Layout& layout, int ch) {
    if (ch < 0 || ch >= static_cast<int>(key_order_detail::ASCII_CHARS)) return NO_KEY;
    return key_order_detail::numbering(layout).number_of[static_cast<std::size_t>(ch)];
}

// The 26 letters in the layout's order.
constexpr std::string_view letter_order(const Layout& layout) {
    const auto& letters = key_order_detail::numbering(layout).letters;
    return {letters.data(), letters.size()};
}

// QWERTY's numbering, which the history file keeps its per-key figures by
// whatever the installation's layout (records/student_record.h), for what
// reads the file as it is (the class export and report); the program's own
// numbering is the layout's, above.
inline constexpr std::string_view KeyOrder = QwertyLayout.key_order;
static_assert(KeyOrder.size() == KEY_COUNT);

}  // namespace kw
