// The keyboard layouts an installation can teach: for each, the order in
// which the 64 keys are introduced, the keyboard picture's cell rows, the
// home-key texts of the first lesson and of the finger positioning page, and
// the finger map and partner keys that follow from the picture. The
// program numbers the keys by the installation's layout (base/key_order.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kw {

enum class LayoutId : std::uint8_t { QWERTY, DVORAK, COLEMAK };
inline constexpr std::size_t LAYOUT_COUNT = 3;

inline constexpr std::size_t LAYOUT_KEY_COUNT = 64;
inline constexpr std::size_t PICTURE_KEY_ROWS = 4;
// The home keys are the first eight of every order: the left hand's from
// the little finger to the index, then the right hand's from the index to
// the little finger.
inline constexpr std::size_t LAYOUT_HOME_KEYS = 8;

struct Layout {
    LayoutId id = LayoutId::QWERTY;
    std::string_view name;   // as typed on a command line: "qwerty"
    std::string_view title;  // as shown to a person: "QWERTY"
    // The 64 keys in the order they are taught; a key's number is its place.
    std::string_view key_order;
    // The picture's cell rows from the digits down, each cell as its
    // unshifted and shifted character; a letter cell holds both cases.
    std::array<std::string_view, PICTURE_KEY_ROWS> picture_rows;
    // The first lesson's introduction of the left hand's home keys.
    std::string_view first_lesson_text;
    // The finger positioning page's paragraphs on the left and right hands.
    std::string_view left_hand_text;
    std::string_view right_hand_text;
};

inline constexpr Layout QwertyLayout = {
    LayoutId::QWERTY,
    "qwerty",
    "QWERTY",
    "asdfjkl;eit.nro,hcpumygwvbxqz':\"?!()-4738291056=$+%&*#@<>/[]{}^_",
    {"1!2@3#4$5%6^7&8*9(0)-_=+", "qQwWeErRtTyYuUiIoOpP[{]}", "aAsSdDfFgGhHjJkKlL;:'\"", "zZxXcCvVbBnNmM,<.>/?"},
    "Lessons begin with the home keys for the left hand: 'ASDF'.  Place the little finger over the "
    "'A' key; ring finger over 'S'; middle finger over 'D'; and index finger over 'F'.  Keep the "
    "fingers curved, relaxed and poised just over the home keys.",
    "The highlighted keys are the home keys.  The left hand is over 'ASDF'. The little finger types "
    "'A', ring finger 'S', middle finger 'D', and index finger 'F'.",
    "The right hand is over 'JKL;'.  The index finger types 'J', middle finger 'K', ring finger 'L', "
    "and little finger ';'.",
};

inline constexpr Layout DvorakLayout = {
    LayoutId::DVORAK,
    "dvorak",
    "Dvorak",
    "aoeuhtns.dirlc,pmywgfbkvjxqz;':\"?!()-4738291056=$+%&*#@<>/[]{}^_",
    {"1!2@3#4$5%6^7&8*9(0)[{]}", "'\",<.>pPyYfFgGcCrRlL/?=+", "aAoOeEuUiIdDhHtTnNsS-_", ";:qQjJkKxXbBmMwWvVzZ"},
    "Lessons begin with the home keys for the left hand: 'AOEU'.  Place the little finger over the "
    "'A' key; ring finger over 'O'; middle finger over 'E'; and index finger over 'U'.  Keep the "
    "fingers curved, relaxed and poised just over the home keys.",
    "The highlighted keys are the home keys.  The left hand is over 'AOEU'. The little finger types "
    "'A', ring finger 'O', middle finger 'E', and index finger 'U'.",
    "The right hand is over 'HTNS'.  The index finger types 'H', middle finger 'T', ring finger 'N', "
    "and little finger 'S'.",
};

inline constexpr Layout ColemakLayout = {
    LayoutId::COLEMAK,
    "colemak",
    "Colemak",
    "arstneio.dhlcu,pmwfygbkvjxqz;':\"?!()-4738291056=$+%&*#@<>/[]{}^_",
    {"1!2@3#4$5%6^7&8*9(0)-_=+", "qQwWfFpPgGjJlLuUyY;:[{]}", "aArRsStTdDhHnNeEiIoO'\"", "zZxXcCvVbBkKmM,<.>/?"},
    "Lessons begin with the home keys for the left hand: 'ARST'.  Place the little finger over the "
    "'A' key; ring finger over 'R'; middle finger over 'S'; and index finger over 'T'.  Keep the "
    "fingers curved, relaxed and poised just over the home keys.",
    "The highlighted keys are the home keys.  The left hand is over 'ARST'. The little finger types "
    "'A', ring finger 'R', middle finger 'S', and index finger 'T'.",
    "The right hand is over 'NEIO'.  The index finger types 'N', middle finger 'E', ring finger 'I', "
    "and little finger 'O'.",
};

// Indexed by LayoutId.
inline constexpr std::array<const Layout*, LAYOUT_COUNT> Layouts = {&QwertyLayout, &DvorakLayout,
                                                                    &ColemakLayout};
static_assert(Layouts[0]->id == LayoutId::QWERTY && Layouts[1]->id == LayoutId::DVORAK &&
              Layouts[2]->id == LayoutId::COLEMAK);

// A table with make(layout) for each layout, indexed by LayoutId as Layouts
// is.
template <class Make>
constexpr auto per_layout(Make make) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array{make(*Layouts[I])...};
    }(std::make_index_sequence<LAYOUT_COUNT>{});
}

const Layout& layout_of(LayoutId id);
// The layout a command line names ("qwerty", "dvorak", "colemak"), or null.
const Layout* find_layout(std::string_view name);
// Those names for a message: "qwerty, dvorak and colemak".
std::string layout_names();

namespace layout_detail {

// The finger for each cell of a picture row, as the number of its home key:
// a row's first five cells belong to the left hand, the rest to the right,
// the index fingers taking two columns each and the right little finger
// everything beyond its home column.
inline constexpr std::array<std::uint8_t, 12> CellFingers = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 7};
// The cells of each row, from the digits down.
inline constexpr std::array<std::size_t, PICTURE_KEY_ROWS> RowCells = {12, 12, 11, 10};
// The home row's cells that hold the home keys 0-7.
inline constexpr std::array<std::size_t, LAYOUT_HOME_KEYS> HomeCells = {0, 1, 2, 3, 6, 7, 8, 9};

constexpr bool is_letter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
constexpr char lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Where a key stands on the picture: its row and cell, or row -1.
struct CellPlace {
    int row = -1;
    std::size_t cell = 0;
};

constexpr CellPlace cell_of(const Layout& layout, char key) {
    for (std::size_t r = 0; r < PICTURE_KEY_ROWS; ++r) {
        const std::size_t at = layout.picture_rows[r].find(key);
        if (at != std::string_view::npos) return {static_cast<int>(r), at / 2};
    }
    return {};
}

}  // namespace layout_detail

// The 26 letters of a key order, in that order.
constexpr std::array<char, 26> letter_order_of(std::string_view key_order) {
    std::array<char, 26> letters{};
    std::size_t n = 0;
    for (const char key : key_order) {
        if (key >= 'a' && key <= 'z' && n < letters.size()) letters[n++] = key;
    }
    return letters;
}

// Where each of the layout's keys stands in QWERTY's order, by the layout's
// key number: the per-key statistics are stored by QWERTY's numbers, so that
// a stored figure always belongs to the same character.
constexpr std::array<std::uint8_t, LAYOUT_KEY_COUNT> qwerty_numbers(const Layout& layout) {
    std::array<std::uint8_t, LAYOUT_KEY_COUNT> numbers{};
    for (std::size_t k = 0; k < LAYOUT_KEY_COUNT && k < layout.key_order.size(); ++k) {
        const std::size_t at = QwertyLayout.key_order.find(layout.key_order[k]);
        numbers[k] = static_cast<std::uint8_t>(at == std::string_view::npos ? k : at);
    }
    return numbers;
}

// The finger that strikes each key, by the layout's key number, given as the
// number of that finger's home key (0-7).
constexpr std::array<std::uint8_t, LAYOUT_KEY_COUNT> finger_map(const Layout& layout) {
    std::array<std::uint8_t, LAYOUT_KEY_COUNT> fingers{};
    for (std::size_t k = 0; k < LAYOUT_KEY_COUNT && k < layout.key_order.size(); ++k) {
        const auto place = layout_detail::cell_of(layout, layout.key_order[k]);
        fingers[k] = place.row < 0 ? 0 : layout_detail::CellFingers[place.cell];
    }
    return fingers;
}

// Each key's partner in the new-key lines and the fingering drills, by key
// number: the home key of the finger that strikes it. A home key has no
// other key of its finger to pair with: the left hand's keep themselves and
// the right hand's take their mirror on the left.
constexpr std::array<char, LAYOUT_KEY_COUNT> partner_keys(const Layout& layout) {
    const auto fingers = finger_map(layout);
    std::array<char, LAYOUT_KEY_COUNT> partners{};
    for (std::size_t k = 0; k < LAYOUT_KEY_COUNT && k < layout.key_order.size(); ++k) {
        std::size_t home = fingers[k];
        if (k < LAYOUT_HOME_KEYS) home = k < LAYOUT_HOME_KEYS / 2 ? k : LAYOUT_HOME_KEYS - 1 - k;
        partners[k] = layout.key_order[home];
    }
    return partners;
}

// The partner of key (a character of the layout's order), or 0 for a
// character that is none of its keys.
constexpr char partner_key(const Layout& layout, char key) {
    const std::size_t at = layout.key_order.find(key);
    if (at == std::string_view::npos || at >= LAYOUT_KEY_COUNT) return 0;
    return partner_keys(layout)[at];
}

// The rules every layout's order keeps, so that whatever counts positions
// (the bands of keys, the home keys, the stored mastery speeds, the
// placement levels) means the same for each: the same 64 keys, the letters
// with ; . , at 0-28 and today's order from 29 on, the home keys first in
// finger order, and every key once on the picture, with a picture of the
// same cells as today's.
constexpr bool layout_rules_hold(const Layout& layout) {
    using namespace layout_detail;
    const std::string_view reference = QwertyLayout.key_order;
    const std::string_view order = layout.key_order;
    if (order.size() != LAYOUT_KEY_COUNT || reference.size() != LAYOUT_KEY_COUNT) return false;
    constexpr std::size_t LETTER_BAND = 29;
    if (order.substr(LETTER_BAND) != reference.substr(LETTER_BAND)) return false;
    for (std::size_t k = 0; k < LETTER_BAND; ++k) {
        const char key = order[k];
        if (!is_letter(key) && key != ';' && key != '.' && key != ',') return false;
        if (order.find(key) != k || lower(key) != key) return false;
        if (reference.substr(0, LETTER_BAND).find(key) == std::string_view::npos) return false;
    }
    for (std::size_t r = 0; r < PICTURE_KEY_ROWS; ++r) {
        const std::string_view row = layout.picture_rows[r];
        if (row.size() != 2 * RowCells[r]) return false;
        for (std::size_t at = 0; at < row.size(); at += 2) {
            const char unshifted = row[at];
            const char shifted = row[at + 1];
            if (is_letter(unshifted) && shifted != unshifted - 'a' + 'A') return false;
            for (const char ch : {unshifted, shifted}) {
                if (is_letter(ch)) continue;
                // Every character on the picture is one of the 64 keys, once.
                if (order.find(ch) == std::string_view::npos) return false;
                if (cell_of(layout, ch).row != static_cast<int>(r) || row.find(ch) != row.rfind(ch)) return false;
            }
        }
    }
    for (const char key : order) {
        if (cell_of(layout, key).row < 0) return false;
    }
    for (std::size_t k = 0; k < LAYOUT_HOME_KEYS; ++k) {
        const auto place = cell_of(layout, order[k]);
        if (place.row != 2 || place.cell != HomeCells[k]) return false;
    }
    return true;
}

static_assert(layout_rules_hold(QwertyLayout));
static_assert(layout_rules_hold(DvorakLayout));
static_assert(layout_rules_hold(ColemakLayout));

}  // namespace kw
