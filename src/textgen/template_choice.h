// The choice of a template for each sentence: a focus key drawn by weight
// (weak keys drawn more often), then a template that exercises it.
#pragma once

#include "textgen/template_reach.h"
#include "textgen/text_gen.h"

namespace kw {

int choose_template(TextGen& gen);
// A learnt key of index low to high - 1, by weight; keys not mastered count
// seven times when low is 22 or more or the key is 29 or more.
int pick_focus_key(TextGen& gen, int low, int high);
// A template exercising focus key k (of the first or the symbol range).
int template_for_focus_key(TextGen& gen, int k);

}  // namespace kw
