// The template interpreter and the generated token source: it walks the
// sentence's template one element at a time, and dresses each token for its
// place in the text (capitals, sentence spacing, punctuation joined to the
// word before). The line filler next door wraps the tokens into lines.
#pragma once

#include "textgen/text_gen.h"

namespace kw {

// Produces the next token of the sentence in word_buffer and returns 1
// (the token may be empty), or returns 0 at the end of the template.
int template_step(TextGen& gen);
// Chooses the next sentence's template and clears what a sentence owes.
void start_sentence(TextGen& gen);
// Leaves the next non-empty token in word_buffer and the spaces to put
// before it in spaces. Generated text never ends: always returns 0.
int next_generated_token(TextGen& gen, int& spaces);

}  // namespace kw
