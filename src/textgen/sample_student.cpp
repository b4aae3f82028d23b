// The model student behind the drill samples.
#include "textgen/sample_student.h"

#include <algorithm>
#include <cassert>

#include "base/key_order.h"

namespace kw {

namespace {

constexpr int FIRST_LETTERS_TOGETHER = 4;
constexpr int SEMICOLON_KEY = 7;

}  // namespace

SampleStudent make_sample_student(int key_level, std::uint16_t seed) {
    assert(key_level >= 0 && key_level < static_cast<int>(KEY_COUNT));
    SampleStudent student;
    student.key_weight.fill(SAMPLE_KEY_WEIGHT);
    student.rand_seed = seed;
    student.key_level = static_cast<std::uint8_t>(key_level);
    const auto learnt = KeyOrder.substr(0, static_cast<std::size_t>(key_level) + 1);
    const auto letters = std::count_if(learnt.begin(), learnt.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    student.letter_level = static_cast<std::uint8_t>(std::max<long>(letters - FIRST_LETTERS_TOGETHER, 0));
    student.letter_weight_sum =
        static_cast<std::uint16_t>(SAMPLE_KEY_WEIGHT * (student.letter_level + FIRST_LETTERS_TOGETHER));
    student.caps_on = key_level > SEMICOLON_KEY;
    return student;
}

StudentKeys sample_student_keys(SampleStudent& student) {
    return StudentKeys{
        .key_weight = student.key_weight,
        .rand_seed = student.rand_seed,
        .letter_weight_sum = student.letter_weight_sum,
        .letter_level = student.letter_level,
        .key_level = student.key_level,
        .new_key = 0,
        .caps_on = student.caps_on,
        .mastered = {},
    };
}

}  // namespace kw
