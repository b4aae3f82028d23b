// A model student for looking at generated drills as text: one who reached a
// key level of a layout the normal way, with every key weight 100, the
// letters among the keys so far learnt, capitals on once past the home keys,
// and no typing history, so no key counts as mastered. Used by
// keywright-sample, the word list review and tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "textgen/student_keys.h"
#include "textgen/word_list.h"

namespace kw {

inline constexpr std::uint8_t SAMPLE_KEY_WEIGHT = 100;

struct SampleStudent {
    const Layout* layout = &QwertyLayout;
    std::array<std::uint8_t, KEY_COUNT> key_weight{};
    std::uint16_t rand_seed = 0;
    std::uint16_t letter_weight_sum = 0;
    std::uint8_t letter_level = 0;
    std::uint8_t key_level = 0;
    bool caps_on = false;
};

// key_level 0 to 63, in the layout's order.
SampleStudent make_sample_student(const Layout& layout, int key_level, std::uint16_t seed);
// The generator's view of the student; the student must outlive it.
StudentKeys sample_student_keys(SampleStudent& student);
// The first count lines of width the model student of the layout at
// key_level gets from words with the seed, from a fresh start: what
// keywright-sample prints.
std::vector<std::string> sample_lines(const Layout& layout, const WordList& words, int key_level, int width,
                                      int count, std::uint16_t seed);

}  // namespace kw
