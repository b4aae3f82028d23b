// The phrase generators: the shape of every phrase by a regular expression
// over many seeds, the word forms on a list of one word per group, the
// worked sums checked by reading their numbers back, and what each
// generator leaves out while its keys are not learnt.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "textgen/generators.h"
#include "textgen_test_support.h"

namespace kw {
namespace {

using test::GenFixture;

// Runs the phrase generators on a tiny word list and judges the text they return. Most tests go
// through outputs, which makes a new fixture for each seed and gathers the distinct results in a
// set, to be compared with an exact set or with regular expressions. The key level given to the
// fixture decides which keys count as learnt, and so what a generator may write. Paired marks are
// run twice on one fixture, since the open mark is remembered between calls, and sums are parsed
// back into whole numbers and worked out again. The number in each list entry is its word group.
const std::vector<test::ListEntry>& one_word_entries() {
    static const std::vector<test::ListEntry> entries = {
        {0, "mary ann"}, {1, "bob"},    {2, "smith"},  {3, "new york"}, {4, "road"},   {5, "ab"},
        {6, "ohio"},     {7, "monday"}, {8, "june"},   {9, "a"},        {10, "apple"}, {11, "oak"},
        {12, "pear"},    {13, "church"}, {15, "egg"},  {16, "idea"},    {22, "wish"},  {23, "owl"},
        {24, "watch"},   {25, "bake"},  {26, "move"},  {27, "tree"},    {33, "hour"},  {34, "unit"},
        {35, "box"},     {36, "exit"},
    };
    return entries;
}

// Built on the first call and shared from then on; outputs falls back on it when a test names no
// list.
const test::PackedList& one_word_list() {
    static const test::PackedList list(one_word_entries());
    return list;
}

// The same with two phrases in the home-key group.
const std::vector<std::string_view> HOME_PHRASES = {"a sad lass", "fads"};

const test::PackedList& home_phrase_list() {
    static const test::PackedList list = [] {
        // A copy, so the phrases added here do not reach the one-word list. Both go into the same
        // group, which makes either of them a possible draw.
        std::vector<test::ListEntry> entries = one_word_entries();
        for (std::string_view phrase : HOME_PHRASES) entries.push_back({HOME_KEY_WORD_GROUP, phrase});
        return test::PackedList(entries);
    }();
    return list;
}

// Tests that compare whole sets or look for variants need the rarer results to turn up as well, so
// lowering this number can make them fail with the generators unchanged.
constexpr int SEEDS = 1000;

// Every output of the generator over the seeds, at a key level.
std::set<std::string> outputs(Generator generator, int key_level, const test::PackedList& list = one_word_list()) {
    std::set<std::string> seen;
    for (int seed = 0; seed < SEEDS; ++seed) {
        // A new fixture for each seed keeps state such as an open quote from leaking into the next
        // result.
        GenFixture f(key_level, static_cast<std::uint16_t>(seed), list);
        seen.insert(f.run(generator));
    }
    return seen;
}

// What each word generator makes of the one-word list with every key learnt.
struct WordForm {
    Generator generator;
    std::set<std::string> expected;  // every one of them turns up
    // Selects the generators that the home-key phrase test goes through. The possessive forms
    // leave it false, although they add "'s".
    bool adds_ending = false;        // plural, "ed" or "ing"
};

const std::vector<WordForm>& word_forms() {
    using enum Generator;
    // The expected texts fix the spelling rules too: "church" and "watch" take "es", "move" loses
    // its "e" before "ing", and "bake" gains only a "d". The article goes by the first letter of
    // the word, hence "a hour" and "an unit".
    static const std::vector<WordForm> forms = {
        {GivenName, {"Mary Ann", "Bob"}},
        {FamilyName, {"Smith"}},
        {GivenNameA, {"Mary Ann"}},
        {GivenNameB, {"Bob"}},
        {FamilyNamePossessive, {"Smith's"}},
        {GivenNameAPossessive, {"Mary Ann's"}},
        {CityName, {"New York"}},
        {Noun, {"pear", "apple", "oak"}},
        {Word33to36, {"hour", "unit", "box", "exit"}},
        {ArticleNoun, {"a pear", "an apple", "an oak"}},
        {PluralNoun, {"pears", "apples", "oaks"}, true},
        {ArticleNoun11, {"an oak"}},
        {ArticleNoun10, {"an apple"}},
        {ArticleNounPossessive, {"a pear's", "an apple's", "an oak's"}},
        {ArticleWord33to36, {"a hour", "an unit", "a box", "an exit"}},
        {ArticleWord23, {"an owl"}},
        {ArticleNoun13, {"a church"}},
        {PluralNoun13, {"churches"}, true},
        {ArticleWord27, {"a tree"}},
        {ArticleWord16, {"an idea"}},
        {ArticleWord15, {"an egg"}},
        {Verb24Ed, {"watched"}, true},
        {Verb24Ing, {"watching"}, true},
        {Verb24S, {"watches"}, true},
        {Verb26Ed, {"moved"}, true},
        {Verb26Ing, {"moving"}, true},
        {Verb25Ed, {"baked"}, true},
        {Verb22Ed, {"wished"}, true},
    };
    return forms;
}

TEST(WordGenerators, DrawTheirGroupsInTheirForms) {
    for (const WordForm& form : word_forms()) {
        SCOPED_TRACE(testing::Message() << "generator " << static_cast<int>(form.generator));
        // Comparing whole sets works both ways: a form that never turns up fails, and so does one
        // that is not listed.
        EXPECT_EQ(outputs(form.generator, 63), form.expected);
    }
}

TEST(WordGenerators, ArticleTakesTheNOnlyOnceItIsLearnt) {
    // The "n" becomes available at key level 12, so one level earlier the same draw has to read "a
    // apple".
    EXPECT_EQ(outputs(Generator::ArticleNoun10, 11), std::set<std::string>{"a apple"});
    EXPECT_EQ(outputs(Generator::ArticleNoun10, 12), std::set<std::string>{"an apple"});
    // Group 9 holds the article. With "the" in it nothing is added before the vowel, so the "n"
    // belongs to "a" alone.
    const test::PackedList the_list({{9, "the"}, {10, "apple"}});
    EXPECT_EQ(outputs(Generator::ArticleNoun10, 63, the_list), std::set<std::string>{"the apple"});
}

// While only the home keys are learnt, a generator that adds an ending draws
// a whole phrase of the home-key group instead and prints it as it stands:
// "a sad lass", never "a sad lasses"; once the ninth key is learnt the word
// of its own group takes the ending again.
TEST(WordGenerators, AHomeKeyPhraseInPlaceOfTheWordTakesNoEnding) {
    const std::set<std::string> home(HOME_PHRASES.begin(), HOME_PHRASES.end());
    for (const WordForm& form : word_forms()) {
        if (!form.adds_ending) continue;
        SCOPED_TRACE(testing::Message() << "generator " << static_cast<int>(form.generator));
        for (int key_level : {6, 7}) {
            SCOPED_TRACE(testing::Message() << "key level " << key_level);
            // Equality also demands that both phrases are drawn, so a generator stuck on one of
            // them would fail.
            EXPECT_EQ(outputs(form.generator, key_level, home_phrase_list()), home);
        }
        // Key level 8 is the first beyond the home keys, and here the phrases must be gone from
        // the results altogether.
        EXPECT_EQ(outputs(form.generator, 8, home_phrase_list()), form.expected);
    }
}

TEST(PhraseGenerators, EveryShapeTurnsUpAndNothingElse) {
    using enum Generator;
    struct Case {
        Generator generator;
        const char* shape;
        std::vector<const char*> variants;  // each matched by some output
    };
    // In the date shape \2 repeats the separator already matched, so 3-14-99 fits and 3-14/99 does
    // not. The day part accepts 1 to 29. The price shape lets the whole part be empty, as in $.05,
    // and wants a comma from four digits on.
    const Case cases[] = {
        {Price, R"(\$(\d{1,3},\d{3}|\d{0,3})\.\d\d)", {R"(\$\.0[1-9])", R"(\$\.[1-9]\d)", R"(\$[1-9]\.\d\d)", R"(\$\d+,\d{3}\.\d\d)"}},
        {Address, R"([1-9]\d{0,4} Smith Road(, New York, (Ohio \d{5}(-\d{4})?|AB [A-Z]\d[A-Z] \d[A-Z]\d))?)",
         {R"([1-9] Smith Road)", R"(\d{5} .*)", R"(.*Ohio \d{5})", R"(.*Ohio \d{5}-\d{4})", R"(.*AB [A-Z]\d[A-Z] \d[A-Z]\d)"}},
        {Date, R"((1[0-2]|[1-9])([-/])([12]\d|[1-9])\2\d\d|(Monday, )?June ([12]\d|[1-9])(, 1\d{3})?)",
         {R"(1[0-2]/.*)", R"([1-9]-[1-9]-\d\d)", R"(Monday, June \d+, 1\d{3})", R"(June \d+)"}},
        {ClockTime, R"((1[0-2]|[1-9])(:[0-5]\d){1,2} [AP]M)", {R"(\d+:\d\d AM)", R"(1[0-2]:\d\d:\d\d PM)"}},
        {PhoneNumber, R"((\([1-9][01][1-9]\) )?[2-9]{2}\d-\d{4})", {R"(\(.*)", R"(\d{3}-\d{4})"}},
        {IdNumber, R"(SSN #\d{3}-\d{2}-\d{4})", {}},
        {SymbolName, R"((symbol|character)[:,]? ("[_^]"|'[_^]'|[_^])( \((underscore|caret)\))?)",
         {R"(symbol: .*)", R"(character, .*)", R"(\w+. "_" \(underscore\))", R"(\w+. '\^')", R"(\w+. \^ \(caret\))"}},
        {MidPunct, R"([,;-])", {",", ";", "-"}},
        {SentenceEnd, R"([.!;])", {R"(\.)", "!", ";"}},
        {QuestionMark, R"(\?)", {}},
        {Exclamation, "!", {}},
        {Comma, ",", {}},
        {And, "&|and", {"&", "and"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "generator " << static_cast<int>(c.generator));
        const std::regex shape(c.shape);
        const std::set<std::string> seen = outputs(c.generator, 63);
        for (const std::string& s : seen) EXPECT_TRUE(std::regex_match(s, shape)) << s;
        // The shape alone would still pass if a generator always took the same branch; the
        // variants prove that the listed branches are reached.
        for (const char* variant : c.variants) {
            const std::regex v(variant);
            EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& s) { return std::regex_match(s, v); }))
                << "no output like " << variant;
        }
    }
}

TEST(PhraseGenerators, SymbolNameNamesTheSymbolItShows) {
    for (const std::string& s : outputs(Generator::SymbolName, 63)) {
        if (s.ends_with("(underscore)")) {
            EXPECT_NE(s.find('_'), std::string::npos) << s;
        }
        if (s.ends_with("(caret)")) {
            EXPECT_NE(s.find('^'), std::string::npos) << s;
        }
    }
    // One key level lower the underscore is not learnt, so neither the sign nor its name may
    // appear.
    for (const std::string& s : outputs(Generator::SymbolName, 62)) {
        EXPECT_EQ(s.find('_'), std::string::npos) << s;
        EXPECT_EQ(s.find("underscore"), std::string::npos) << s;
    }
}

TEST(PhraseGenerators, LeaveOutWhatIsNotLearntYet) {
    using enum Generator;
    struct Case {
        Generator generator;
        int key_level;
        const char* shape;  // every output matches
    };
    // An empty shape matches only an empty result, meaning that the generator writes nothing. At
    // key level 42 the clock has 2, 3, 4, 7, 8 and 9 to choose from, but the tens of minutes and
    // seconds must stay below 6: 3:47 PM fits and 3:74 PM does not. The date shape refuses a comma
    // before the last number, so "June 24" passes and "June 24, 1987" fails.
    const Case cases[] = {
        {Comma, 14, ""},
        {Comma, 15, ","},
        {SentenceEnd, 6, ""},             // nothing of ". ! ;" yet
        {SentenceEnd, 7, ";"},            // the home keys end sentences with ";"
        {SentenceEnd, 32, "[.;]"},        // "!" is the next key
        {MidPunct, 14, ";"},
        {And, 50, "and"},                 // "&" is key 51
        {PhoneNumber, 34, R"((\( )?-)"},  // "(" but no ")" and no digit yet
        {PhoneNumber, 37, R"((\(444\) )?444-4444)"},  // the only digit is 4
        {Date, 42, R"(.*[^,] \d+|\d+[-/].*)"},     // the year waits for its "1"
        {ClockTime, 42, R"([234789](:[234][234789]){1,2} [AP]M)"},  // the digits 4 7 3 8 2 9
        {SymbolName, 62, R"(\w+[:,]? ["']?\^["']?( \(caret\))?)"},
        {Price, 37, R"(\$(4{1,3},444|4{0,3})\.44|\$\.04)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "generator " << static_cast<int>(c.generator) << " key level " << c.key_level);
        const std::regex shape(c.shape);
        for (const std::string& s : outputs(c.generator, c.key_level)) EXPECT_TRUE(std::regex_match(s, shape)) << s;
    }
}

TEST(PairedMarks, OpenThenCloseWithTheSameKind) {
    for (std::uint16_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        GenFixture f(63, seed, one_word_list());
        const std::string open = f.run(Generator::Bracket);
        // Must stop the test on failure: searching for an empty string gives position 0, which
        // would pass for a round bracket further down.
        ASSERT_EQ(open.size(), 1u);
        EXPECT_TRUE(f.state.no_space_before_next);
        // Cleared by hand so that the check after the second run shows that a closing bracket does
        // not set the flag again.
        f.state.no_space_before_next = false;
        const std::string close = f.run(Generator::Bracket);
        // The two strings list the kinds in the same order, so equal positions mean a matching
        // pair: "{" and "}" are both at index 2.
        EXPECT_EQ(std::string("([{<").find(open), std::string(")]}>").find(close)) << open << close;
        EXPECT_FALSE(f.state.no_space_before_next);

        const std::string quote = f.run(Generator::Quote);
        ASSERT_TRUE(quote == "\"" || quote == "'") << quote;
        EXPECT_TRUE(f.state.no_space_before_next);
        // A quote closes with the same character, so the second run has to repeat the first even
        // though two kinds exist.
        EXPECT_EQ(f.run(Generator::Quote), quote);
    }
}

TEST(PairedMarks, ABracketWithoutItsPartnerKeyStaysOpen) {
    for (std::uint16_t seed = 0; seed < 100; ++seed) {
        GenFixture f(34, seed, one_word_list());
        // At key level 34 "(" is learnt and ")" is not, so the second run on the same fixture
        // opens again instead of closing.
        EXPECT_EQ(f.run(Generator::Bracket), "(") << "seed " << seed;
        EXPECT_EQ(f.run(Generator::Bracket), "(") << "seed " << seed;
    }
}

// The value of a number as written, in cents for money.
std::int64_t value_of(const std::string& text) {
    // Dropping "$", "," and "." turns $8.68 into 868 and 1,234 into 1234, while a minus is kept.
    // The text must hold a digit, because std::stoll throws when there is nothing to convert.
    std::string digits;
    for (char c : text) {
        if (c == '-' || (c >= '0' && c <= '9')) digits += c;
    }
    return std::stoll(digits);
}

struct Sum {
    // Kept as written, since the checks also ask which operands carry a dollar sign.
    std::string x, op, y, relation, z;
};

Sum read_sum(const std::string& s) {
    // The optional words are matched without being captured, so groups 1 to 5 are always x, op, y,
    // relation and z. "3 churches @ $1.25 = $3.75" gives 3, @, $1.25, = and $3.75; "churches" is
    // the plural from group 13 of the one-word list.
    static const std::regex shape(
        R"((\S+)(?: churches)? ([-+*/@%])(?: of)? (\S+) ([=<>]) (\S+))");
    // One comma at most: a larger amount keeps its other digits together.
    static const std::regex money(R"(\$([1-9]\d*,\d{3}|[1-9]\d{0,2}|)\.\d\d)");
    // Four digits without a comma are refused, as are leading zeros: 1,234 and 0 pass, 1234 and
    // 012 do not.
    static const std::regex plain(R"(-?([1-9]\d*,\d{3}|[1-9]\d{0,2}|0))");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(s, m, shape)) << s;
    // A fatal assertion cannot be used in a function that returns a value, so a text that does not
    // parse gives an empty Sum, and callers can tell it by its empty op.
    if (m.empty()) return {};
    for (int part : {1, 3, 5}) {
        const std::string v = m[part];
        EXPECT_TRUE(std::regex_match(v, money) || std::regex_match(v, plain)) << v << " in " << s;
    }
    return {m[1], m[2], m[3], m[4], m[5]};
}

TEST(Arithmetic, TheWrittenRelationHolds) {
    std::set<std::string> ops;
    for (std::uint16_t seed = 0; seed < 3000; ++seed) {
        GenFixture f(63, seed, one_word_list());
        const std::string s = f.run(Generator::Arithmetic);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << s);
        const Sum sum = read_sum(s);
        if (sum.op.empty()) continue;
        ops.insert(sum.op);
        const std::int64_t x = value_of(sum.x), y = value_of(sum.y), z = value_of(sum.z);
        const char rel = sum.relation[0];
        // Amounts are in cents and both sides are multiplied by 100 to stay in whole numbers.
        // Rounding y down loses less than one cent, so x * y falls short by less than x. For 15 %
        // of $3.33 = $.50, x * y is 4995 and 100 * z is 5000, which lies below 4995 + 15.
        if (sum.op == "%") {
            // x percent of y, rounded down in the making of y.
            EXPECT_TRUE(sum.y.starts_with('$') && sum.z.starts_with('$'));
            if (x * y == 0) {
                EXPECT_EQ(rel, '=');
            }
            if (rel == '=') {
                EXPECT_TRUE(x * y <= 100 * z && 100 * z < x * y + x);
            }
            if (rel == '<') {
                EXPECT_LE(x * y, 100 * z);
            }
            if (rel == '>') {
                EXPECT_LT(100 * z, x * y + x);
            }
            continue;
        }
        std::int64_t result = 0;
        if (sum.op == "+") result = x + y;
        if (sum.op == "-") result = x - y;
        // A count times a price in cents is again in cents: 3 @ $1.25 is 3 * 125 = 375, the value
        // read from $3.75.
        if (sum.op == "*" || sum.op == "@") result = x * y;
        if (sum.op == "/") {
            // There is no quotient to compare here, and the remainder taken below would divide by
            // zero.
            if (y == 0) continue;
            // Divisions have to come out even, so the whole-number quotient is exact and can be
            // compared with z directly.
            EXPECT_EQ(x % y, 0);
            result = x / y;
        }
        if (sum.op == "@") {
            EXPECT_TRUE(sum.y.starts_with('$') && sum.z.starts_with('$') && !sum.x.starts_with('$'));
        }
        if (result == 0) {
            EXPECT_EQ(rel, '=');
        }
        if (rel == '=') {
            EXPECT_EQ(result, z);
        }
        if (rel == '<') {
            EXPECT_LE(result, z);
        }
        if (rel == '>') {
            EXPECT_GE(result, z);
        }
    }
    // Makes sure that each of the six operators was really met, since the checks above say nothing
    // about one that never appears.
    EXPECT_EQ(ops, (std::set<std::string>{"+", "-", "*", "/", "@", "%"}));
}

TEST(Arithmetic, AZeroResultIsAlwaysWrittenWithEquals) {
    // With every digit but 0 weighing nothing, every operand is 0.
    for (std::uint16_t seed = 0; seed < 300; ++seed) {
        GenFixture f(63, seed, one_word_list());
        // Weights are stored by a key's place in the key order and not by its character, so each
        // digit is looked up first.
        for (char d : std::string_view("123456789")) f.student.key_weight[test::TEST_KEY_ORDER.find(d)] = 0;
        const std::string s = f.run(Generator::Arithmetic);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << s);
        const Sum sum = read_sum(s);
        EXPECT_EQ(sum.relation, "=");
        EXPECT_EQ(value_of(sum.z), 0);
    }
}

TEST(Arithmetic, WithOnlyTheMinusLearntItSubtracts) {
    for (std::uint16_t seed = 0; seed < 300; ++seed) {
        GenFixture f(47, seed, one_word_list());
        const std::string s = f.run(Generator::Arithmetic);
        // A text that cannot be parsed fails here as well, because its op comes back empty.
        EXPECT_EQ(read_sum(s).op, "-") << "seed " << seed << ": " << s;
    }
}

}  // namespace
}  // namespace kw
