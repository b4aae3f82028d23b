// Choosing the template of the next sentence from a weighted focus key.
#include "textgen/template_choice.h"

#include <algorithm>

namespace kw {

namespace {

// Keys from the apostrophe on come late and are stressed until mastered.
constexpr int FIRST_LATE_KEY = 29;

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
    const TemplateRun run = focus_key_templates(k, gen.keys.key_level, gen.keys.letter_level,
                                                gen.keys.layout.key_order);
    return run.drawn ? run.first + draw(gen, run.count) : run.first;
}

int choose_template(TextGen& gen) {
    const StudentKeys& keys = gen.keys;
    const int start = focus_start_key(keys.key_level);
    const std::uint32_t s0 = range_weight(keys, start, FIRST_DIGIT_KEY);
    const std::uint32_t s1 = range_weight(keys, FIRST_DIGIT_KEY, FIRST_SYMBOL_KEY);
    const std::uint32_t s2 = range_weight(keys, FIRST_SYMBOL_KEY, KEY_COUNT);
    const std::uint32_t r = keys.rand_below(s0 + s1 + s2);
    if (r <= s0) return template_for_focus_key(gen, pick_focus_key(gen, start, FIRST_DIGIT_KEY));
    if (r <= s0 + s1) return DIGIT_TEMPLATES.first + draw(gen, DIGIT_TEMPLATES.count);
    return template_for_focus_key(gen, pick_focus_key(gen, FIRST_SYMBOL_KEY, KEY_COUNT));
}

}  // namespace kw
