// The runs of templates behind each focus key, the word groups behind each
// generator, and the reach of generated text at a key level built from them.
#include "textgen/template_reach.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <span>

#include "base/key_order.h"

namespace kw {

namespace {

constexpr int WORD_LEVELS = 23;
constexpr int FIRST_LETTERS_TOGETHER = 4;  // the first four (a s d f on QWERTY) make one step
// Once the "y" is in, the focus skips the first letters, long since practised.
constexpr int LATE_START_KEY = 21;
constexpr int LATE_START_AFTER_LEVEL = 28;
// Before the "i" the basic templates start at 5, from there on at 7; like the
// steps below, not before QWERTY's ninth key, where QWERTY learns it.
constexpr char FIRST_LETTER_OF_LATER_BASICS = 'i';

// The basic templates a student has grow as the letters their words need
// come in: one at first, then as many as each of these letters allows. A
// step waits for its letter and for as many letters as QWERTY has learnt by
// then, since the templates' endings and small words ("ed", "is") need those
// too: a layout with the h among its home keys does not get fifteen
// templates with its ninth key.
struct BasicTemplateStep {
    char letter;
    int count;
};
constexpr std::array<BasicTemplateStep, 4> BasicTemplateSteps = {{{'e', 2}, {'i', 4}, {'h', 15}, {'g', 16}}};

// Where QWERTY, the pace the steps were made for, teaches a letter: its key
// number, and its letter level.
std::size_t qwerty_key_of(char letter) { return QwertyLayout.key_order.find(letter); }
int qwerty_letter_level_of(char letter) {
    return letter_level_at(static_cast<int>(qwerty_key_of(letter)), QwertyLayout.key_order);
}
constexpr int FIRST_BASIC_TEMPLATES = 1;

constexpr TemplateRun fixed(int t) { return {t, 1, false}; }
constexpr TemplateRun drawn(int first, int count) { return {first, count, true}; }

// The word groups of each generator, in generator order. A word generator
// writes one word (or name) of its groups, an article generator an article
// and then such a word, a phrase generator a phrase that draws on the groups
// inside it.
enum class Draws : std::uint8_t { NOTHING, WORD, ARTICLE_AND_WORD, PHRASE };
constexpr std::uint8_t END = 255;
struct GeneratorWords {
    Draws draws;
    std::uint8_t groups[6];
};
constexpr GeneratorWords GeneratorGroups[GENERATOR_COUNT] = {
    {Draws::NOTHING, {END}},                         // MidPunct
    {Draws::NOTHING, {END}},                         // SentenceEnd
    {Draws::NOTHING, {END}},                         // QuestionMark
    {Draws::NOTHING, {END}},                         // Bracket
    {Draws::PHRASE, {2, 3, 4, 5, 6, END}},           // Address: street, city, street kind, regions
    {Draws::NOTHING, {END}},                         // Price
    {Draws::PHRASE, {13, END}},                      // Arithmetic: the goods of a unit price
    {Draws::PHRASE, {7, 8, END}},                    // Date: the day before it, the month
    {Draws::NOTHING, {END}},                         // ClockTime
    {Draws::NOTHING, {END}},                         // PhoneNumber
    {Draws::NOTHING, {END}},                         // IdNumber
    {Draws::NOTHING, {END}},                         // Quote
    {Draws::NOTHING, {END}},                         // Exclamation
    {Draws::NOTHING, {END}},                         // Comma
    {Draws::NOTHING, {END}},                         // And
    {Draws::NOTHING, {END}},                         // SymbolName
    {Draws::WORD, {0, 1, END}},                      // GivenName
    {Draws::WORD, {2, END}},                         // FamilyName
    {Draws::WORD, {0, END}},                         // GivenNameA
    {Draws::WORD, {1, END}},                         // GivenNameB
    {Draws::WORD, {2, END}},                         // FamilyNamePossessive
    {Draws::WORD, {0, END}},                         // GivenNameAPossessive
    {Draws::WORD, {3, END}},                         // CityName
    {Draws::WORD, {10, 11, 12, END}},                // Noun
    {Draws::WORD, {33, 34, 35, 36, END}},            // Word33to36
    {Draws::ARTICLE_AND_WORD, {10, 11, 12, END}},    // ArticleNoun
    {Draws::WORD, {10, 11, 12, END}},                // PluralNoun
    {Draws::ARTICLE_AND_WORD, {11, END}},            // ArticleNoun11
    {Draws::ARTICLE_AND_WORD, {10, END}},            // ArticleNoun10
    {Draws::ARTICLE_AND_WORD, {10, 11, 12, END}},    // ArticleNounPossessive
    {Draws::ARTICLE_AND_WORD, {33, 34, 35, 36, END}},  // ArticleWord33to36
    {Draws::ARTICLE_AND_WORD, {23, END}},            // ArticleWord23
    {Draws::ARTICLE_AND_WORD, {13, END}},            // ArticleNoun13
    {Draws::WORD, {13, END}},                        // PluralNoun13
    {Draws::ARTICLE_AND_WORD, {27, END}},            // ArticleWord27
    {Draws::ARTICLE_AND_WORD, {16, END}},            // ArticleWord16
    {Draws::ARTICLE_AND_WORD, {15, END}},            // ArticleWord15
    {Draws::WORD, {24, END}},                        // Verb24Ed
    {Draws::WORD, {24, END}},                        // Verb24Ing
    {Draws::WORD, {24, END}},                        // Verb24S
    {Draws::WORD, {26, END}},                        // Verb26Ed
    {Draws::WORD, {26, END}},                        // Verb26Ing
    {Draws::WORD, {25, END}},                        // Verb25Ed
    {Draws::WORD, {22, END}},                        // Verb22Ed
};

std::span<const std::uint8_t> listed_groups(Generator generator) {
    const auto& groups = GeneratorGroups[static_cast<std::size_t>(generator)].groups;
    return {std::begin(groups), std::find(std::begin(groups), std::end(groups), END)};
}

GroupSet set_of(std::span<const std::uint8_t> groups) {
    GroupSet set;
    for (const std::uint8_t g : groups) set.set(g);
    return set;
}

// The groups of the first and of the last word of an element, where they
// come straight from the list; empty for punctuation, literals and numbers.
struct ElementEnds {
    GroupSet first;
    GroupSet last;
};

ElementEnds element_ends(const TemplateElement& e) {
    if (e.kind == ElementKind::WORD) {
        GroupSet one;
        one.set(static_cast<std::size_t>(e.number));
        return {one, one};
    }
    if (e.kind != ElementKind::GENERATOR) return {};
    const auto generator = static_cast<Generator>(e.number);
    const GroupSet groups = set_of(listed_groups(generator));
    switch (GeneratorGroups[static_cast<std::size_t>(generator)].draws) {
    case Draws::WORD: return {groups, groups};
    case Draws::ARTICLE_AND_WORD: {
        GroupSet article;
        article.set(ARTICLE_WORD_GROUP);
        return {article, groups};
    }
    case Draws::PHRASE:
        // An address ends on its street kind one time in five.
        if (generator == Generator::Address) {
            GroupSet kind;
            kind.set(STREET_KIND_GROUP);
            return {{}, kind};
        }
        return {};
    case Draws::NOTHING: break;
    }
    return {};
}

// The elements of a template with its inserted templates spelt out.
void flatten(int t, std::vector<TemplateElement>& out) {
    for (const TemplateElement& e : template_table[static_cast<std::size_t>(t)]) {
        if (e.kind == ElementKind::SUB_TEMPLATE) {
            flatten(e.number, out);
        } else {
            out.push_back(e);
        }
    }
}

bool closes_sentence(const TemplateElement& e) {
    if (e.kind != ElementKind::GENERATOR) return false;
    const auto generator = static_cast<Generator>(e.number);
    return generator == Generator::SentenceEnd || generator == Generator::QuestionMark ||
           generator == Generator::Exclamation;
}

void add_run(const TemplateRun& run, KeyLevelReach& reach) {
    for (int t = run.first; t < run.first + run.count; ++t) reach.templates.set(static_cast<std::size_t>(t));
}

}  // namespace

int focus_start_key(int key_level) { return key_level > LATE_START_AFTER_LEVEL ? LATE_START_KEY : 0; }

int basic_template_count(int letter_level, std::string_view key_order) {
    // The first four letters come in together, then one a level.
    const auto learnt = static_cast<std::size_t>(std::clamp(letter_level, 0, WORD_LEVELS - 1) + FIRST_LETTERS_TOGETHER);
    std::size_t seen = 0;
    int count = FIRST_BASIC_TEMPLATES;
    for (const char key : key_order) {
        if (key < 'a' || key > 'z') continue;
        if (seen++ == learnt) break;
        for (const BasicTemplateStep& step : BasicTemplateSteps) {
            if (step.letter == key && letter_level >= qwerty_letter_level_of(step.letter)) {
                count = std::max(count, step.count);
            }
        }
    }
    return count;
}

TemplateRun focus_key_templates(int key, int key_level, int letter_level, std::string_view key_order) {
    const char focus = key >= 0 && static_cast<std::size_t>(key) < key_order.size() ? key_order[static_cast<std::size_t>(key)] : 0;
    switch (focus) {
    case ',': return drawn(12, 4);
    case '\'': case '"': return drawn(40, 3);
    case ':': return drawn(48, 2);
    case '?': return drawn(26, 7);
    case '!': return drawn(46, 2);
    case '(': case ')': return fixed(21);
    case '-': return drawn(14, 2);
    case '=': case '+': case '%': case '*': case '@': return fixed(22);
    case '$': return drawn(44, 2);
    case '&': return drawn(48, 2);
    case '#': return fixed(43);
    case '<': case '>': return drawn(21, 2);
    case '/': return drawn(22, 3);
    case '[': case ']': case '{': case '}': return fixed(21);
    case '^': case '_': return fixed(50);
    default: break;
    }
    const int n = basic_template_count(letter_level, key_order);
    const std::size_t later_basics_from =
        std::max(key_order.find(FIRST_LETTER_OF_LATER_BASICS), qwerty_key_of(FIRST_LETTER_OF_LATER_BASICS));
    if (static_cast<std::size_t>(std::max(key_level, 0)) < later_basics_from) return drawn(5, n);
    // A key level past the ninth key with a letter level still at the first
    // stages does not arise in lessons; it still gets a template of its own.
    return drawn(7, std::max(n - 2, 1));
}

GroupSet generator_word_groups(Generator generator) {
    GroupSet groups = set_of(listed_groups(generator));
    if (GeneratorGroups[static_cast<std::size_t>(generator)].draws == Draws::ARTICLE_AND_WORD) {
        groups.set(ARTICLE_WORD_GROUP);
    }
    return groups;
}

GroupSet article_word_groups() {
    GroupSet groups;
    for (int g = 0; g < GENERATOR_COUNT; ++g) {
        if (GeneratorGroups[g].draws == Draws::ARTICLE_AND_WORD) groups |= set_of(listed_groups(static_cast<Generator>(g)));
    }
    return groups;
}

GroupSet template_word_groups(int t) {
    std::vector<TemplateElement> elements;
    flatten(t, elements);
    GroupSet groups;
    for (const TemplateElement& e : elements) {
        if (e.kind == ElementKind::WORD) groups.set(static_cast<std::size_t>(e.number));
        if (e.kind == ElementKind::GENERATOR) groups |= generator_word_groups(static_cast<Generator>(e.number));
    }
    return groups;
}

std::vector<GroupPair> side_by_side_groups() {
    std::vector<GroupPair> pairs;
    auto add = [&](int before, int after, int t) {
        for (const GroupPair& p : pairs) {
            if (p.before == before && p.after == after) return;
        }
        pairs.push_back({before, after, t});
    };
    // Inside a phrase: the street name comes straight before the street kind,
    // and an article before its word.
    add(FAMILY_NAME_GROUP, STREET_KIND_GROUP, -1);
    for (int n = 0; n < GENERATOR_COUNT; ++n) {
        if (GeneratorGroups[n].draws != Draws::ARTICLE_AND_WORD) continue;
        for (const std::uint8_t g : listed_groups(static_cast<Generator>(n))) add(ARTICLE_WORD_GROUP, g, -1);
    }
    for (int t = 0; t < TEMPLATE_COUNT; ++t) {
        std::vector<TemplateElement> elements;
        flatten(t, elements);
        for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
            const GroupSet before = element_ends(elements[i]).last;
            const GroupSet after = element_ends(elements[i + 1]).first;
            for (int a = 0; a < REACH_WORD_GROUPS; ++a) {
                for (int b = 0; b < REACH_WORD_GROUPS; ++b) {
                    if (a != b && before.test(static_cast<std::size_t>(a)) && after.test(static_cast<std::size_t>(b))) {
                        add(a, b, t);
                    }
                }
            }
        }
    }
    return pairs;
}

GroupSet groups_before_sentence_close() {
    GroupSet groups;
    for (int t = 0; t < TEMPLATE_COUNT; ++t) {
        std::vector<TemplateElement> elements;
        flatten(t, elements);
        for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
            if (closes_sentence(elements[i + 1])) groups |= element_ends(elements[i]).last;
        }
    }
    return groups;
}

int letter_level_at(int key_level, std::string_view key_order) {
    assert(key_level >= 0 && key_level < REACH_KEY_LEVELS);
    const auto learnt = key_order.substr(0, static_cast<std::size_t>(key_level) + 1);
    const auto letters = std::count_if(learnt.begin(), learnt.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return std::max(static_cast<int>(letters) - FIRST_LETTERS_TOGETHER, 0);
}

KeyLevelReach reach_at(int key_level, std::string_view key_order) {
    KeyLevelReach reach;
    const int letter_level = letter_level_at(key_level, key_order);
    for (int k = focus_start_key(key_level); k < FIRST_DIGIT_KEY && k <= key_level; ++k) {
        add_run(focus_key_templates(k, key_level, letter_level, key_order), reach);
    }
    if (key_level >= FIRST_DIGIT_KEY) add_run(DIGIT_TEMPLATES, reach);
    for (int k = FIRST_SYMBOL_KEY; k <= key_level; ++k) {
        add_run(focus_key_templates(k, key_level, letter_level, key_order), reach);
    }
    for (int t = 0; t < TEMPLATE_COUNT; ++t) {
        if (reach.templates.test(static_cast<std::size_t>(t))) reach.groups |= template_word_groups(t);
    }
    if (key_level < HOME_KEYS_ONLY_BELOW) {
        reach.groups.reset();
        reach.groups.set(HOME_KEYS_WORD_GROUP);
    }
    return reach;
}

}  // namespace kw
