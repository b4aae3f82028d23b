// What every part of the text generator works on, bound together for one
// request: the token state, the student's keys and the word list.
#pragma once

#include "textgen/student_keys.h"
#include "textgen/text_gen_state.h"
#include "textgen/word_list.h"

namespace kw {

struct TextGen {
    TextGenState& state;
    const StudentKeys& keys;
    const WordList& words;
};

}  // namespace kw
