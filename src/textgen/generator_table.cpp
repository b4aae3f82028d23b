// The generator table, in the numbering the templates use.
#include "textgen/generators.h"

namespace kw {

using namespace phrase;

// run_generator calls through the entry at a generator's number with no range or null check, so
// order is meaning: number 6 runs arithmetic. All entries share one signature, so two swapped
// names still compile, and a missing one shifts those after it and leaves a null pointer at the
// end.
const std::array<GeneratorFn, GENERATOR_COUNT> generator_table = {
    mid_punct,        sentence_end,   question_mark,       bracket,
    address,          price,          arithmetic,          date,
    clock_time,       phone_number,   id_number,           quote,
    exclamation,      comma,          and_word,            symbol_name,
    given_name,       family_name,    given_name_a,        given_name_b,
    family_name_possessive, given_name_a_possessive, city_name, noun,
    word_33_to_36,    article_noun,   plural_noun,         article_noun_11,
    article_noun_10,  article_noun_possessive, article_word_33_to_36, article_word_23,
    article_noun_13,  plural_noun_13, article_word_27,     article_word_16,
    article_word_15,  verb_24_ed,     verb_24_ing,         verb_24_s,
    verb_26_ed,       verb_26_ing,    verb_25_ed,          verb_22_ed,
};

}  // namespace kw
