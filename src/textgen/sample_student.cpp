// The model student behind the drill samples.
#include "textgen/sample_student.h"

#include <cassert>

#include "textgen/line_filler.h"
#include "textgen/template_reach.h"

namespace kw {

namespace {

// Must agree with the constant of the same name in template_reach.cpp, which letter_level_at
// subtracts and the weight sum below adds back.
constexpr int FIRST_LETTERS_TOGETHER = 4;
// The capitals come once the home keys are all learnt.
constexpr int LAST_HOME_KEY = 7;

}  // namespace

SampleStudent make_sample_student(const Layout& layout, int key_level, std::uint16_t seed) {
    assert(key_level >= 0 && key_level < static_cast<int>(KEY_COUNT));
    SampleStudent student;
    student.layout = &layout;
    student.key_weight.fill(SAMPLE_KEY_WEIGHT);
    student.rand_seed = seed;
    student.key_level = static_cast<std::uint8_t>(key_level);
    student.letter_level = static_cast<std::uint8_t>(letter_level_at(key_level, layout.key_order));
    // With 12 letters learnt the letter level is 8 and the sum 100 * (8 + 4) = 1200; below four
    // letters the level stays 0 and the sum 400.
    student.letter_weight_sum =
        static_cast<std::uint16_t>(SAMPLE_KEY_WEIGHT * (student.letter_level + FIRST_LETTERS_TOGETHER));
    student.caps_on = key_level > LAST_HOME_KEY;
    return student;
}

// The weights and the seed are referred to, so drawing text advances the student's own rand_seed;
// the levels are copied and do not follow later changes to the student.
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
        .layout = *student.layout,
    };
}

std::vector<std::string> sample_lines(const Layout& layout, const WordList& words, int key_level, int width,
                                      int count, std::uint16_t seed) {
    SampleStudent student = make_sample_student(layout, key_level, seed);
    const StudentKeys keys = sample_student_keys(student);
    TextGenState state;
    TextGen gen{state, keys, words};
    const TokenSource source = generated_token_source(gen);
    // One state serves all the lines, so what does not fit on one line opens the next, and only
    // the first begins afresh.
    state.sentence_start = true;
    std::vector<std::string> lines;
    // fill_line needs width + 1 characters, so width may be at most LINE_BUILD_CHARS. The buffer
    // is reused; the terminator keeps the rest of a longer earlier line out of the copy.
    std::vector<char> line(LINE_BUILD_CHARS + 1);
    for (int i = 0; i < count; ++i) {
        fill_line(state, line, width, source);
        lines.emplace_back(line.data());
    }
    return lines;
}

}  // namespace kw
