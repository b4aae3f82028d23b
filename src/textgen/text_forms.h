// The forms a word or number takes in drill text: title case, the plural,
// "ed" and "ing" endings, and numbers with a thousands comma, plain or as
// dollars and cents. Pure text work, shared by the phrase generators.
#pragma once

#include <string_view>

#include "textgen/text_gen_state.h"

namespace kw {

// Capitals at the start and after every space.
void append_title_case(WordBuffer& out, std::string_view words);
// "es" after a final "s", "sh" or "ch", otherwise "s".
void append_plural(WordBuffer& out, std::string_view word);
// A final "e" gives way to the ending.
void append_ed(WordBuffer& out, std::string_view word);
void append_ing(WordBuffer& out, std::string_view word);

// number is decimal digits with an optional leading "-". One comma at most,
// before the last three digits (plain) or the last five (cents, where the
// last two follow a full stop: 5 gives ".05", 123456 gives "1,234.56").
void append_grouped_number(WordBuffer& out, std::string_view number, bool cents);

}  // namespace kw
