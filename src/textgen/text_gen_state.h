// The token state of text generation: one set for the whole program, used by
// one activity at a time. The line filler, the template engine, the phrase
// generators and the file reader all meet here; nothing of it is saved.
#pragma once

#include <array>
#include <cstddef>

#include "base/fixed_text.h"
#include "textgen/word_list.h"

namespace kw {

inline constexpr std::size_t WORD_BUFFER_CHARS = 144;
// The templates nest two deep; the rest is headroom.
inline constexpr std::size_t TEMPLATE_STACK_DEPTH = 10;

using WordBuffer = FixedText<WORD_BUFFER_CHARS>;

struct TemplatePosition {
    int template_number = 0;
    int element = 0;
};

struct TextGenState {
    // The token just produced; between two lines, the text carried over.
    WordBuffer word_buffer;
    // Set by an activity before its first line, and at every sentence end.
    bool sentence_start = true;
    bool no_space_before_next = false;
    bool capitalise_next = false;
    char pending_close_bracket = 0;
    char pending_close_quote = 0;
    TemplatePosition template_pos;
    std::array<TemplatePosition, TEMPLATE_STACK_DEPTH> return_stack{};
    std::size_t stack_depth = 0;
    WordCursor word_cursor;
};

}  // namespace kw
