// Choosing the template of the next sentence from a weighted focus key.
#include "textgen/template_choice.h"

#include <algorithm>
#include <array>

namespace kw {

namespace {

// Keys from the apostrophe on come late and are stressed until mastered.
constexpr int FIRST_LATE_KEY = 29;
// Once the "y" is in, the focus skips the first letters, long since practised.
constexpr int LATE_START_KEY = 21;
constexpr int LATE_START_AFTER_LEVEL = 28;

// By letter_level: how many basic templates there are.
constexpr std::array<int, WORD_LEVEL_COUNT> BasicTemplateCount = {1, 1, 1, 1, 2, 4, 4, 4, 4, 4, 15, 15,
                                                                  15, 15, 15, 15, 16, 16, 16, 16, 16, 16, 16};

int draw(TextGen& gen, int n) { return static_cast<int>(gen.keys.rand_below(static_cast<std::uint32_t>(n))); }

bool learnt(const StudentKeys& keys, int k) { return k <= keys.key_level; }

// The sum of the range's learnt weights, late keys not mastered counting twice.
std::uint32_t range_weight(const StudentKeys& keys, int low, int high) {
    std::uint32_t sum = 0;
    for (int k = low; k < high && learnt(keys, k); ++k) {
        const bool doubled = k >= FIRST_LATE_KEY && !keys.key_mastered(k);
        sum += static_cast<std::uint32_t>(keys.weight(k) * (doubled ? 2 : 1));
    }
    return sum;
}

}  // namespace

int basic_template_count(int letter_level) {
    return BasicTemplateCount[static_cast<std::size_t>(std::clamp(letter_level, 0, WORD_LEVEL_COUNT - 1))];
}

int pick_focus_key(TextGen& gen, int low, int high) {
    const StudentKeys& keys = gen.keys;
    const int end = std::min<int>(high, keys.key_level + 1);
    if (end <= low) return low;
    // A range starting past the first letters (the symbols) stresses every
    // key not mastered; the first range only its late keys.
    auto focus_weight = [&](int k) {
        const bool stressed = !keys.key_mastered(k) && (low >= 22 || k >= FIRST_LATE_KEY);
        return static_cast<std::int32_t>(keys.weight(k) * (stressed ? 7 : 1));
    };
    std::uint32_t sum = 0;
    for (int k = low; k < end; ++k) sum += static_cast<std::uint32_t>(focus_weight(k));
    auto r = static_cast<std::int32_t>(keys.rand_below(sum));
    for (int k = low; k < end; ++k) {
        r -= focus_weight(k);
        if (r < 0) return k;
    }
    return end - 1;  // every weight 0
}

int template_for_focus_key(TextGen& gen, int k) {
    switch (k) {
    case 15: return 12 + draw(gen, 4);            // ,
    case 29: case 31: return 40 + draw(gen, 3);   // ' "
    case 30: return 48 + draw(gen, 2);            // :
    case 32: return 26 + draw(gen, 7);            // ?
    case 33: return 46 + draw(gen, 2);            // !
    case 34: case 35: return 21;                  // ( )
    case 36: return 14 + draw(gen, 2);            // -
    case 47: case 49: case 50: case 52: case 54: return 22;  // = + % * @
    case 48: return 44 + draw(gen, 2);            // $
    case 51: return 48 + draw(gen, 2);            // &
    case 53: return 43;                           // #
    case 55: case 56: return 21 + draw(gen, 2);   // < >
    case 57: return 22 + draw(gen, 3);            // /
    case 58: case 59: case 60: case 61: return 21;  // [ ] { }
    case 62: case 63: return 50;                  // ^ _
    default: break;
    }
    // Before the tenth key (the "i") templates 5 and 6; from there on 7 up.
    const int n = basic_template_count(gen.keys.letter_level);
    if (gen.keys.key_level < 9) return 5 + draw(gen, n);
    // A key level past the ninth key with a letter level still at the first
    // stages does not arise in lessons; it still gets a template of its own.
    return 7 + draw(gen, std::max(n - 2, 1));
}

int choose_template(TextGen& gen) {
    const StudentKeys& keys = gen.keys;
    const int start = keys.key_level > LATE_START_AFTER_LEVEL ? LATE_START_KEY : 0;
    const std::uint32_t s0 = range_weight(keys, start, FIRST_DIGIT_KEY);
    const std::uint32_t s1 = range_weight(keys, FIRST_DIGIT_KEY, FIRST_SYMBOL_KEY);
    const std::uint32_t s2 = range_weight(keys, FIRST_SYMBOL_KEY, KEY_COUNT);
    const std::uint32_t r = keys.rand_below(s0 + s1 + s2);
    if (r <= s0) return template_for_focus_key(gen, pick_focus_key(gen, start, FIRST_DIGIT_KEY));
    if (r <= s0 + s1) return 33 + draw(gen, 7);
    return template_for_focus_key(gen, pick_focus_key(gen, FIRST_SYMBOL_KEY, KEY_COUNT));
}

}  // namespace kw
