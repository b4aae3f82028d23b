// The choice of a template for each sentence: a focus key drawn by weight
// (weak keys drawn more often), then a template that exercises it.
#pragma once

#include "textgen/text_gen.h"

namespace kw {

// The first key of each range of focus keys: letters and punctuation, digits,
// symbols.
inline constexpr int FIRST_DIGIT_KEY = 37;
inline constexpr int FIRST_SYMBOL_KEY = 47;

int choose_template(TextGen& gen);
// A learnt key of index low to high - 1, by weight; keys not mastered count
// seven times when low is 22 or more or the key is 29 or more.
int pick_focus_key(TextGen& gen, int low, int high);
// A template exercising focus key k (of the first or the symbol range).
int template_for_focus_key(TextGen& gen, int k);
// How many basic templates a student at letter_level has.
int basic_template_count(int letter_level);

}  // namespace kw
