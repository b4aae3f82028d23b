// The measures by which generated drill text, and so the word list behind it,
// is judged, for each keyboard layout: lines with keys not yet learnt, how
// often each home key turns up, how often the key just introduced turns up,
// "a" before a vowel, the same word twice in a row and the most frequent
// word. keywright-review prints them; the tests hold them within bounds.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/layout.h"

namespace kw::review {

inline constexpr std::size_t HOME_KEY_COUNT = LAYOUT_HOME_KEYS;
// Words shorter than this are left out of the most frequent word and of the
// words its share is taken of: articles and small words are meant to come
// often, and a reader notices a worn-out word among the longer ones.
inline constexpr std::size_t FREQUENT_WORD_MIN_CHARS = 4;

// The words of a text in lower case, without the punctuation around them.
std::vector<std::string> text_words(std::string_view text);
// Whether every character of line is among the layout's keys 0 to key_level.
bool uses_only_learnt_keys(std::string_view line, int key_level, const Layout& layout);

struct TextMeasures {
    int lines = 0;
    int unlearnt_lines = 0;
    std::array<int, HOME_KEY_COUNT> home_key_lines{};  // lines holding each home key, by key number
    int new_key_lines = 0;  // lines holding the key of the key level itself
    int a_before_vowel = 0;
    int repeated_words = 0;  // a word the same as the one before it
    int words = 0;
    int long_words = 0;    // words of four letters or more
    std::string top_word;  // the most frequent of them
    int top_word_count = 0;

    double repeats_per_line() const { return lines == 0 ? 0.0 : static_cast<double>(repeated_words) / lines; }
    // The top word's share of the words of four letters or more.
    double top_word_share() const {
        return long_words == 0 ? 0.0 : static_cast<double>(top_word_count) / long_words;
    }
    double new_key_share() const { return lines == 0 ? 0.0 : static_cast<double>(new_key_lines) / lines; }
    double home_key_share(std::size_t k) const {
        return lines == 0 ? 0.0 : static_cast<double>(home_key_lines[k]) / lines;
    }
};

// Gathers the measures over runs of lines generated at one key level of a
// layout; the lines of a run follow each other, so a word pair may span a
// line break.
class TextTally {
public:
    TextTally(const Layout& layout, int key_level) : layout_(&layout), key_level_(key_level) {}
    void add_run(std::span<const std::string> lines);
    TextMeasures measures() const;

private:
    const Layout* layout_;
    int key_level_;
    TextMeasures sums_;
    std::map<std::string, int> counts_;
};

// The lines of the layout's model student at key_level, from the layout's
// built-in word list, with the given seeds, lines per seed, measured.
TextMeasures measure_key_level(const Layout& layout, int key_level, int width, int lines,
                               std::span<const std::uint16_t> seeds);

// The lines keywright-sample prints for the layout at a few key levels,
// with the command that prints them; QWERTY's is docs/samples.txt.
std::string samples_document(const Layout& layout);

// From these key levels on no word of four letters or more is worn out.
// Below them the few letters learnt leave some groups a handful of words at
// their lowest level, and the level search sends most requests there.
// QWERTY: up to key level 14 only "A dad liked a kid." and "A dad liked
// seeds." are made, and half the requests for their verb or more end at the
// "i" level, where like, dislike and aid are all the verbs the list has.
// Dvorak: up to key level 12 nearly half the requests for that verb or more
// end at the "s" level, where of the verbs that fit a person and a thing its
// letters spell only test and assess; at key levels 10 and 11 "the tenth" is
// one of the two determiners that take every request starting at the "n",
// "s" or "d" level.
// Colemak: key level 9 brings those two sentences, and nearly half the
// requests for a person end at the "e" level, where its letters spell only
// teen, tenant and renter.
constexpr int first_long_word_variety_key_level(const Layout& layout) {
    switch (layout.id) {
        case LayoutId::QWERTY: return 15;
        case LayoutId::DVORAK: return 13;
        case LayoutId::COLEMAK: return 10;
    }
    return 15;
}

}  // namespace kw::review
