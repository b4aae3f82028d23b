// The text generator as the lessons and tests ask it for lines: the current
// student's keys, weights and random state taken from the record, the
// built-in word list, and the one token state of the program.
#pragma once

#include "textgen/builtin_word_list.h"
#include "textgen/student_keys.h"
#include "textgen/text_gen.h"

namespace kw {

struct Program;

// The generator's view of the current record; key_weight and rand_seed are
// the record's own, so drawing advances the student's seed.
StudentKeys student_keys(Program& program);
TextGenState& text_gen_state(Program& program);

// Runs use(TextGen&) with the generator bound to the current student.
template <class F>
decltype(auto) with_text_gen(Program& program, F&& use) {
    const StudentKeys keys = student_keys(program);
    const WordList words = builtin_word_list();
    TextGen gen{text_gen_state(program), keys, words};
    return use(gen);
}

}  // namespace kw
