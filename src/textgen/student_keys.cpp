// Learnt keys and the weighted choice of a learnt character.
#include "textgen/student_keys.h"

#include "base/key_order.h"
#include "textgen/random.h"

namespace kw {

std::uint32_t StudentKeys::rand_below(std::uint32_t n) const { return kw::rand_below(rand_seed, n); }

bool key_learnt(const StudentKeys& keys, int ch) {
    const int k = key_index(keys.layout, ch);
    return k >= 0 && k <= keys.key_level;
}

char pick_learnt_char(const StudentKeys& keys, std::string_view set) {
    auto weight = [&](char c) {
        return static_cast<std::uint32_t>(keys.weight(key_index(keys.layout, c)));
    };
    std::uint32_t sum = 0;
    char last = 0;
    for (char c : set) {
        if (!key_learnt(keys, c)) continue;
        sum += weight(c);
        last = c;
    }
    if (last == 0) return 0;
    // The running total starts with the first weight, so a draw of 0 takes
    // the first learnt character even when it weighs nothing.
    const std::uint32_t r = keys.rand_below(sum);
    std::uint32_t total = 0;
    for (char c : set) {
        if (!key_learnt(keys, c)) continue;
        total += weight(c);
        if (total >= r) return c;
    }
    return last;
}

char pick_learnt_char_gated(const StudentKeys& keys, std::string_view set) {
    const char c = pick_learnt_char(keys, set);
    if (c == 0) return 0;
    return keys.weight(key_index(keys.layout, c)) >= static_cast<int>(keys.rand_below(127)) ? c : 0;
}

}  // namespace kw
