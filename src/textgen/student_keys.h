// The student's learning state as the text generator sees it: which keys are
// learnt, how strongly each is to be practised, the random state, and whether
// a key is mastered. A view over the student record and the key statistics,
// built by whoever asks for text; the generator never changes it except for
// advancing rand_seed.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/student_record.h"

namespace kw {

struct StudentKeys {
    std::span<const std::uint8_t, KEY_COUNT> key_weight;
    std::uint16_t& rand_seed;
    std::uint16_t letter_weight_sum = 0;  // key_weight over the learnt letters
    std::uint8_t letter_level = 0;        // the first letter_level + 4 letters are learnt
    std::uint8_t key_level = 0;           // the keys 0 to key_level are learnt
    char new_key = 0;                     // the key being introduced, or 0
    bool caps_on = false;
    // The keys the key statistics count as mastered when the text is asked
    // for (none throughout the all-keys test, and none for a student with no
    // typing history yet).
    std::bitset<KEY_COUNT> mastered;
    // The keyboard the student learns on: its order numbers the keys above,
    // and its partner keys pair with a new key.
    const Layout& layout;

    std::uint32_t rand_below(std::uint32_t n) const;
    bool key_mastered(int key) const {
        return key >= 0 && key < static_cast<int>(KEY_COUNT) &&
               mastered.test(static_cast<std::size_t>(key));
    }
    int weight(int key) const { return key_weight[static_cast<std::size_t>(key)]; }
};

bool key_learnt(const StudentKeys& keys, int ch);
// One learnt character of set, drawn by key weight; 0 when none is learnt.
char pick_learnt_char(const StudentKeys& keys, std::string_view set);
// As pick_learnt_char, then kept only when its weight is at least a draw of
// 0-126, so keys that need little practice come up less often.
char pick_learnt_char_gated(const StudentKeys& keys, std::string_view set);

}  // namespace kw
