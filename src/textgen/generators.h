// The phrase generators named by the templates. Each appends one token to its
// destination (the caller empties it first): punctuation, a word of the list
// in some form, or a whole phrase such as an address or a worked sum. They
// use only learnt keys, except the question and exclamation marks, and leave
// the token empty (or shorter) where the keys are not learnt yet.
#pragma once

#include <array>

#include "textgen/templates.h"
#include "textgen/text_gen.h"

namespace kw {

using GeneratorFn = void (*)(TextGen& gen, WordBuffer& out);

// Indexed by Generator.
extern const std::array<GeneratorFn, GENERATOR_COUNT> generator_table;

inline void run_generator(TextGen& gen, Generator generator, WordBuffer& out) {
    generator_table[static_cast<std::size_t>(generator)](gen, out);
}

namespace phrase {

// Punctuation and small words (marks_generators.cpp).
void mid_punct(TextGen& gen, WordBuffer& out);
void sentence_end(TextGen& gen, WordBuffer& out);
void question_mark(TextGen& gen, WordBuffer& out);
void exclamation(TextGen& gen, WordBuffer& out);
void comma(TextGen& gen, WordBuffer& out);
void and_word(TextGen& gen, WordBuffer& out);
// Open a bracket or quotation mark, or close the one owed.
void bracket(TextGen& gen, WordBuffer& out);
void quote(TextGen& gen, WordBuffer& out);
void symbol_name(TextGen& gen, WordBuffer& out);

// Numbers in context (number_phrases.cpp, arithmetic.cpp).
void address(TextGen& gen, WordBuffer& out);
void price(TextGen& gen, WordBuffer& out);
void arithmetic(TextGen& gen, WordBuffer& out);
void date(TextGen& gen, WordBuffer& out);
void clock_time(TextGen& gen, WordBuffer& out);
void phone_number(TextGen& gen, WordBuffer& out);
void id_number(TextGen& gen, WordBuffer& out);

// Words of the list (word_generators.cpp).
void given_name(TextGen& gen, WordBuffer& out);
void family_name(TextGen& gen, WordBuffer& out);
void given_name_a(TextGen& gen, WordBuffer& out);
void given_name_b(TextGen& gen, WordBuffer& out);
void family_name_possessive(TextGen& gen, WordBuffer& out);
void given_name_a_possessive(TextGen& gen, WordBuffer& out);
void city_name(TextGen& gen, WordBuffer& out);
void noun(TextGen& gen, WordBuffer& out);
void word_33_to_36(TextGen& gen, WordBuffer& out);
void article_noun(TextGen& gen, WordBuffer& out);
void plural_noun(TextGen& gen, WordBuffer& out);
void article_noun_11(TextGen& gen, WordBuffer& out);
void article_noun_10(TextGen& gen, WordBuffer& out);
void article_noun_possessive(TextGen& gen, WordBuffer& out);
void article_word_33_to_36(TextGen& gen, WordBuffer& out);
void article_word_23(TextGen& gen, WordBuffer& out);
void article_noun_13(TextGen& gen, WordBuffer& out);
void plural_noun_13(TextGen& gen, WordBuffer& out);
void article_word_27(TextGen& gen, WordBuffer& out);
void article_word_16(TextGen& gen, WordBuffer& out);
void article_word_15(TextGen& gen, WordBuffer& out);
void verb_24_ed(TextGen& gen, WordBuffer& out);
void verb_24_ing(TextGen& gen, WordBuffer& out);
void verb_24_s(TextGen& gen, WordBuffer& out);
void verb_26_ed(TextGen& gen, WordBuffer& out);
void verb_26_ing(TextGen& gen, WordBuffer& out);
void verb_25_ed(TextGen& gen, WordBuffer& out);
void verb_22_ed(TextGen& gen, WordBuffer& out);

}  // namespace phrase

}  // namespace kw
