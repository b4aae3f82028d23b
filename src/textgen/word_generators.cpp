// The generators that draw words from the list: names in title case, nouns
// with an article or in the plural, and verbs with their endings. The word is
// drawn before its article, so the article can agree with it. A phrase of the
// home-key group drawn in place of the word asked for is printed as it
// stands, without the ending: "a seat", never "a seats".
#include "textgen/generators.h"
#include "textgen/text_forms.h"

namespace kw::phrase {

namespace {

// Draws a word from a numbered group of the list and appends it to the output in the form a
// template asks for. The generators pass the drawn word to the case, plural and verb endings of
// text_forms.h, or to the helper that puts an article before it. They add to the buffer without
// clearing it, which lets the possessive forms call a plain generator and then append their
// ending. The group numbers used here must agree with those that template_reach.h reports for each
// generator.
constexpr int ARTICLES = 9;  // the word group of articles

struct Drawn {
    WordText word;
    bool stand_in = false;  // a home-key phrase in place of the group's word
    std::string_view view() const { return word.view(); }
};

Drawn draw(TextGen& gen, int group) {
    Drawn drawn;
    drawn.stand_in = pick_word(gen, group, drawn.word);
    return drawn;
}

// Group 12 three times in four, else group 10 or 11.
Drawn draw_noun(TextGen& gen) {
    if (gen.keys.rand_below(4) != 0) return draw(gen, 12);
    return draw(gen, 10 + static_cast<int>(gen.keys.rand_below(2)));
}

Drawn draw_word_33_to_36(TextGen& gen) { return draw(gen, 33 + static_cast<int>(gen.keys.rand_below(4))); }

// Goes by the first letter alone and knows only lower case, so it must see the word before any
// title case. The empty test comes first because front() needs a character.
bool starts_with_vowel(std::string_view word) {
    return !word.empty() && std::string_view("aeiou").find(word.front()) != std::string_view::npos;
}

// An article, then the word: a one-letter article takes an "n" before a vowel
// once the "n" is learnt.
void append_with_article(TextGen& gen, WordBuffer& out, const Drawn& word) {
    const Drawn article = draw(gen, ARTICLES);
    out.append(article.view());
    if (article.word.size() == 1 && starts_with_vowel(word.view()) && key_learnt(gen.keys, 'n')) out.push_back('n');
    out.push_back(' ');
    out.append(word.view());
}

void append_possessive(WordBuffer& out) { out.append("'s"); }

using Ending = void (*)(WordBuffer& out, std::string_view word);

void append_with_ending(WordBuffer& out, const Drawn& drawn, Ending ending) {
    if (drawn.stand_in) {
        out.append(drawn.view());
    } else {
        ending(out, drawn.view());
    }
}

}  // namespace

// Picks group 0 or 1 at random; given_name_a and given_name_b fix the group for templates whose
// other words depend on it.
void given_name(TextGen& gen, WordBuffer& out) {
    append_title_case(out, draw(gen, static_cast<int>(gen.keys.rand_below(2))).view());
}

void family_name(TextGen& gen, WordBuffer& out) { append_title_case(out, draw(gen, 2).view()); }

void given_name_a(TextGen& gen, WordBuffer& out) { append_title_case(out, draw(gen, 0).view()); }

void given_name_b(TextGen& gen, WordBuffer& out) { append_title_case(out, draw(gen, 1).view()); }

void family_name_possessive(TextGen& gen, WordBuffer& out) {
    family_name(gen, out);
    append_possessive(out);
}

void given_name_a_possessive(TextGen& gen, WordBuffer& out) {
    given_name_a(gen, out);
    append_possessive(out);
}

void city_name(TextGen& gen, WordBuffer& out) { append_title_case(out, draw(gen, 3).view()); }

void noun(TextGen& gen, WordBuffer& out) { out.append(draw_noun(gen).view()); }

void word_33_to_36(TextGen& gen, WordBuffer& out) { out.append(draw_word_33_to_36(gen).view()); }

void article_noun(TextGen& gen, WordBuffer& out) { append_with_article(gen, out, draw_noun(gen)); }

void plural_noun(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw_noun(gen), append_plural); }

void article_noun_11(TextGen& gen, WordBuffer& out) { append_with_article(gen, out, draw(gen, 11)); }

void article_noun_10(TextGen& gen, WordBuffer& out) { append_with_article(gen, out, draw(gen, 10)); }

// The ending follows the noun, after article and noun have gone out as one phrase: "a dog" becomes
// "a dog's".
void article_noun_possessive(TextGen& gen, WordBuffer& out) {
    article_noun(gen, out);
    append_possessive(out);
}

void article_word_33_to_36(TextGen& gen, WordBuffer& out) {
    append_with_article(gen, out, draw_word_33_to_36(gen));
}

// Templates also draw group 23 bare, so its words must read well with and without an article.
void article_word_23(TextGen& gen, WordBuffer& out) { append_with_article(gen, out, draw(gen, 23)); }

void article_noun_13(TextGen& gen, WordBuffer& out) { append_with_article(gen, out, draw(gen, 13)); }

void plural_noun_13(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw(gen, 13), append_plural); }

void article_word_27(TextGen& gen, WordBuffer& out) { append_with_article(gen, out, draw(gen, 27)); }

void article_word_16(TextGen& gen, WordBuffer& out) { append_with_article(gen, out, draw(gen, 16)); }

void article_word_15(TextGen& gen, WordBuffer& out) { append_with_article(gen, out, draw(gen, 15)); }

void verb_24_ed(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw(gen, 24), append_ed); }

void verb_24_ing(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw(gen, 24), append_ing); }

void verb_24_s(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw(gen, 24), append_plural); }

void verb_26_ed(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw(gen, 26), append_ed); }

void verb_26_ing(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw(gen, 26), append_ing); }

void verb_25_ed(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw(gen, 25), append_ed); }

void verb_22_ed(TextGen& gen, WordBuffer& out) { append_with_ending(out, draw(gen, 22), append_ed); }

}  // namespace kw::phrase
