// The text generator as the activities ask it for lines: the current
// student's keys, weights and random state taken from the record, the
// built-in word list of the student's layout, and the one token state of the
// program.
#pragma once

#include "session/session_context.h"
#include "textgen/builtin_word_list.h"
#include "textgen/student_keys.h"
#include "textgen/text_gen.h"

namespace kw {

// The generator's view of the current record; key_weight and rand_seed are
// the record's own, so drawing advances the student's seed.
StudentKeys student_keys(SessionContext& ctx);

// Runs use(TextGen&) with the generator bound to the current student.
template <class F>
decltype(auto) with_text_gen(SessionContext& ctx, F&& use) {
    const StudentKeys keys = student_keys(ctx);
    const WordList words = builtin_word_list(keys.layout.id);
    TextGen gen{ctx.textgen, keys, words};
    return use(gen);
}

}  // namespace kw
