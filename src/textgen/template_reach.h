// Which sentence templates each focus key starts, and from these which word
// groups generated text can ask for at a key level. The template choice next
// door draws from these runs; the word-list packer, built on its own without
// the rest of the program, reads the same tables to check at build time that
// every group has a word by the first letter level that can ask for it.
#pragma once

#include <bitset>
#include <string_view>
#include <vector>

#include "base/key_order.h"

#include "textgen/templates.h"

namespace kw {

inline constexpr int REACH_WORD_GROUPS = 46;
inline constexpr int REACH_KEY_LEVELS = 64;
inline constexpr int ARTICLE_WORD_GROUP = 9;
inline constexpr int FAMILY_NAME_GROUP = 2;
inline constexpr int STREET_KIND_GROUP = 4;
// Below this key level every word comes from the home-key group.
inline constexpr int HOME_KEYS_ONLY_BELOW = 8;
inline constexpr int HOME_KEYS_WORD_GROUP = 14;

// The focus keys fall in three ranges: letters and punctuation, digits and
// symbols. Once the "y" is in, the first range skips the first letters.
inline constexpr int FIRST_DIGIT_KEY = 37;
inline constexpr int FIRST_SYMBOL_KEY = 47;
int focus_start_key(int key_level);

// A run of template numbers; a drawn run costs one random draw even when it
// holds a single template, a fixed one costs none.
struct TemplateRun {
    int first = 0;
    int count = 1;
    bool drawn = false;
};

// Any digit as the focus leads to the templates of numbers in context.
inline constexpr TemplateRun DIGIT_TEMPLATES = {33, 7, true};

// How many basic templates a student at letter_level (0 to 22) has, with
// the letters learnt in the order of key_order.
int basic_template_count(int letter_level, std::string_view key_order);
// The templates focus key k (of the letters and punctuation or of the
// symbols) leads to; the plain letters lead to the basic templates.
TemplateRun focus_key_templates(int key, int key_level, int letter_level,
                                std::string_view key_order);

using GroupSet = std::bitset<REACH_WORD_GROUPS>;

// The word groups a generator draws from, its article included.
GroupSet generator_word_groups(Generator generator);
// The groups whose words come straight after an article.
GroupSet article_word_groups();
// The groups a template draws from, with those of its inserted templates.
GroupSet template_word_groups(int t);

// Two groups whose words stand side by side (before, then after) somewhere:
// in template t, or inside one generator's phrase where t is -1.
struct GroupPair {
    int before;
    int after;
    int t;
};
std::vector<GroupPair> side_by_side_groups();
// The groups whose words can stand right before a full stop, question mark
// or exclamation mark that closes the sentence.
GroupSet groups_before_sentence_close();

// The letter level of a student who learnt the keys 0 to key_level in order.
int letter_level_at(int key_level, std::string_view key_order = QwertyLayout.key_order);

// What the text of a student at key_level (letter level as it comes with it)
// can ask for: the templates that start a sentence and the word groups that
// these, their inserted templates and their generators draw from.
struct KeyLevelReach {
    std::bitset<TEMPLATE_COUNT> templates;
    GroupSet groups;
};
KeyLevelReach reach_at(int key_level, std::string_view key_order = QwertyLayout.key_order);

}  // namespace kw
