// The line filler: wraps the tokens of a source into lines of a given width,
// carrying what does not fit over to the next line. The source is the
// template engine (generated drill text) or the reader of test and help
// files; both leave their token in word_buffer.
#pragma once

#include <span>

#include "base/function_ref.h"
#include "textgen/text_gen.h"

namespace kw {

// The line being built holds this much; longer input is cut, never overrun.
inline constexpr std::size_t LINE_BUILD_CHARS = 211;
// Generated tokens may hold blanks, so a generated line may grow this far
// past the width before it is cut, to find a blank inside the last token.
inline constexpr int GENERATED_OVERSHOOT = 32;

struct TokenSource {
    // Leaves the next token in word_buffer and the spaces before it in
    // spaces; false at the end of the text.
    FunctionRef<bool(int& spaces)> next;
    int overshoot = 0;
};

TokenSource generated_token_source(TextGen& gen);

// Fills dest (at least width + 1 characters) with a terminated line of at
// most width characters. True when the source reported the end of its text
// (the line holds what was gathered, maybe nothing).
bool fill_line(TextGenState& state, std::span<char> dest, int width, const TokenSource& source);

}  // namespace kw
