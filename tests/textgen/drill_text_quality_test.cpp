// The built-in word list of each layout judged by the text it gives the
// layout's model student at every key level: only learnt keys, every home
// key typed in the home-key lessons and the home-key phrases printed as they
// stand, no "a" before a vowel, few words twice in a row and no word worn out. Also the measures themselves on lines
// written out here, and the sample document kept equal to what
// keywright-sample prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "text_review.h"
#include "textgen/builtin_word_list.h"
#include "textgen/sample_student.h"
#include "textgen_test_support.h"

namespace kw {
namespace {

using review::TextMeasures;
using review::TextTally;

// Lines of the width of the game and close to that of a lesson; 4 x 250
// lines is the thousand lines the variety bound speaks of.
constexpr int WIDTH = 40;
constexpr int LINES_PER_SEED = 250;
constexpr std::array<std::uint16_t, 4> SEEDS = {1, 7920, 15839, 23758};
constexpr int FIRST_KEY_LEVEL = 3;
constexpr int LAST_HOME_KEY_LEVEL = 7;
constexpr int FIRST_VARIETY_KEY_LEVEL = 12;
constexpr int LAST_KEY_LEVEL = 63;
constexpr int FIRST_RIGHT_HAND_KEY = 4;

TEST(TextMeasures, CountWhatAReaderSees) {
    struct Case {
        const char* text;
        int repeats;
        int a_before_vowel;
        int words;
        int long_words;
    };
    const Case cases[] = {
        {"sass as as ads sad fad adds adds", 2, 0, 8, 3},
        {"Mia added salsa, salsa, and tea.", 1, 0, 6, 3},
        {"A eel sealed a ad;  A sad desk.", 0, 2, 8, 2},
        {"An eel is a ant's friend", 0, 1, 6, 2},
        {"'Oh no!' a kid said.  \"A eel?\"", 0, 1, 7, 1},
        {"fad; Fad a (a) Odd", 2, 2, 5, 0},
        {"12 + 345 = 357 $8.68", 0, 0, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextTally tally(QwertyLayout, 63);
        const std::vector<std::string> lines = {c.text};
        tally.add_run(lines);
        const TextMeasures m = tally.measures();
        EXPECT_EQ(m.repeated_words, c.repeats);
        EXPECT_EQ(m.a_before_vowel, c.a_before_vowel);
        EXPECT_EQ(m.words, c.words);
        EXPECT_EQ(m.long_words, c.long_words);
    }
}

TEST(TextMeasures, PairsRunOnAcrossLinesAndKeysCountPerLine) {
    TextTally tally(QwertyLayout, 7);
    const std::vector<std::string> lines = {"a sad dad adds a", "eel; jf fj", "dad asks ikk"};
    tally.add_run(lines);
    const TextMeasures m = tally.measures();
    EXPECT_EQ(m.lines, 3);
    EXPECT_EQ(m.a_before_vowel, 1);  // "a" at the end of one line, "eel" on the next
    EXPECT_EQ(m.unlearnt_lines, 2);  // the "e" and the "i" are not learnt at key level 7
    const std::array<int, 8> home = {2, 2, 2, 1, 1, 1, 1, 1};
    EXPECT_EQ(m.home_key_lines, home);
    EXPECT_EQ(m.new_key_lines, 1);  // the ";" of key level 7
    EXPECT_EQ(m.long_words, 2);     // "adds" and "asks"
    EXPECT_EQ(m.top_word, "adds");
    EXPECT_EQ(m.top_word_count, 1);
}

std::string seeds_text() {
    std::ostringstream out;
    for (const std::uint16_t s : SEEDS) out << ' ' << s;
    return out.str();
}

// The keys a layout's line may hold: Dvorak's home keys and QWERTY's differ.
TEST(TextMeasures, LearntKeysAndHomeKeysFollowTheLayout) {
    struct Case {
        const Layout& layout;
        const char* line;
        int unlearnt_lines;
        std::array<int, 8> home;
    };
    const Case cases[] = {
        {QwertyLayout, "Dad asks; Sal falls.", 1, {1, 1, 1, 1, 0, 1, 1, 1}},
        {DvorakLayout, "Dad asks; Sal falls.", 1, {1, 0, 0, 0, 0, 0, 0, 1}},
        {DvorakLayout, "The aunt ate. Hot tea", 0, {1, 1, 1, 1, 1, 1, 1, 0}},
        {ColemakLayout, "A star in a train", 0, {1, 1, 1, 1, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << ": " << c.line);
        TextTally tally(c.layout, 10);
        const std::vector<std::string> lines = {c.line};
        tally.add_run(lines);
        const TextMeasures m = tally.measures();
        EXPECT_EQ(m.unlearnt_lines, c.unlearnt_lines);
        EXPECT_EQ(m.home_key_lines, c.home);
    }
}

// The key levels of one test case, so that ctest can run the bands side by side.
struct Band {
    int first;
    int last;
};

using LayoutBand = std::tuple<const Layout*, Band>;

class DrillText : public testing::TestWithParam<LayoutBand> {
protected:
    const Layout& layout() const { return *std::get<0>(GetParam()); }
    const Band& band() const { return std::get<1>(GetParam()); }
};

TEST_P(DrillText, UsesOnlyLearntKeysAndWritesAnBeforeAVowel) {
    const WordList words = builtin_word_list(layout().id);
    for (int key_level = band().first; key_level <= band().last; ++key_level) {
        for (const std::uint16_t seed : SEEDS) {
            SCOPED_TRACE(testing::Message() << layout().name << " key level " << key_level << " seed " << seed);
            TextTally tally(layout(), key_level);
            const auto lines = sample_lines(layout(), words, key_level, WIDTH, LINES_PER_SEED, seed);
            tally.add_run(lines);
            const TextMeasures m = tally.measures();
            EXPECT_EQ(m.unlearnt_lines, 0);
            EXPECT_EQ(m.a_before_vowel, 0);
            if (m.unlearnt_lines != 0 || m.a_before_vowel != 0) {
                for (const std::string& line : lines) {
                    if (!review::uses_only_learnt_keys(line, key_level, layout())) {
                        ADD_FAILURE() << "unlearnt key in: " << line;
                    }
                }
            }
        }
    }
}

TEST_P(DrillText, RepeatsFewWordsAndWearsOutNone) {
    for (int key_level = band().first; key_level <= band().last; ++key_level) {
        SCOPED_TRACE(testing::Message() << layout().name << " key level " << key_level << " seeds" << seeds_text());
        const TextMeasures m = review::measure_key_level(layout(), key_level, WIDTH, LINES_PER_SEED, SEEDS);
        // Home-key text is drills of a few letters; above it, reading text.
        EXPECT_LE(m.repeats_per_line(), key_level <= LAST_HOME_KEY_LEVEL ? 0.25 : 0.01);
        if (key_level >= FIRST_VARIETY_KEY_LEVEL) {
            EXPECT_LE(static_cast<double>(m.top_word_count) / m.words, 0.06) << m.top_word;
        }
        if (key_level >= review::first_long_word_variety_key_level(layout())) {
            EXPECT_LE(m.top_word_share(), 0.06) << m.top_word;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KeyLevels, DrillText,
                         testing::Combine(testing::Values(&QwertyLayout, &DvorakLayout, &ColemakLayout),
                                          testing::Values(Band{FIRST_KEY_LEVEL, 7}, Band{8, 15}, Band{16, 21},
                                                          Band{22, 28}, Band{29, 35}, Band{36, 42}, Band{43, 49},
                                                          Band{50, 56}, Band{57, LAST_KEY_LEVEL})),
                         [](const testing::TestParamInfo<LayoutBand>& case_info) {
                             const Band band = std::get<1>(case_info.param);
                             return std::string(std::get<0>(case_info.param)->name) + "_keys_" +
                                    std::to_string(band.first) + "_to_" + std::to_string(band.last);
                         });

// Each home key turns up in the lessons that teach it; the first key of the
// right hand (QWERTY's j, which English hardly uses) in more lines, since its
// lesson is the first to bring a second hand.
TEST(DrillText, TheHomeKeyLessonsTypeEveryLearntHomeKey) {
    for (const Layout* layout : Layouts) {
        for (int key_level = FIRST_KEY_LEVEL + 1; key_level <= LAST_HOME_KEY_LEVEL; ++key_level) {
            SCOPED_TRACE(testing::Message() << layout->name << " key level " << key_level << " seeds" << seeds_text());
            const TextMeasures m = review::measure_key_level(*layout, key_level, WIDTH, LINES_PER_SEED, SEEDS);
            for (int k = 0; k <= key_level; ++k) {
                const char key = layout->key_order[static_cast<std::size_t>(k)];
                EXPECT_GE(m.home_key_share(static_cast<std::size_t>(k)), k == FIRST_RIGHT_HAND_KEY ? 0.15 : 0.10)
                    << "key " << key;
            }
        }
    }
}

// While only the home keys are learnt every request draws a whole phrase of
// the home-key group, which no generator may give an ending: every word of
// every line is a word of one of the group's entries ("a seat", never
// "a seats" or "seatses").
TEST(DrillText, TheHomeKeyStagePrintsItsPhrasesAsTheyStand) {
    for (const Layout* layout : Layouts) {
        const WordList words = builtin_word_list(layout->id);
        const std::set<std::string> home = test::home_key_group_words(words);
        for (int key_level = FIRST_KEY_LEVEL; key_level <= LAST_HOME_KEY_LEVEL; ++key_level) {
            for (const std::uint16_t seed : SEEDS) {
                SCOPED_TRACE(testing::Message() << layout->name << " key level " << key_level << " seed " << seed);
                for (const std::string& line : sample_lines(*layout, words, key_level, WIDTH, LINES_PER_SEED, seed)) {
                    for (const std::string& word : test::plain_words(line)) {
                        EXPECT_TRUE(home.contains(word)) << '"' << word << "\" in: " << line;
                    }
                }
            }
        }
    }
    // Lines whose plural verbs once read "a sisters", "tins", "an aunts" and "tens".
    struct Known {
        const Layout& layout;
        int key_level;
        std::uint16_t seed;
        const char* first_line;
    };
    const Known known[] = {
        {ColemakLayout, 7, 3, "tints a rat eats a sister a tree an ant ate tin a seat a"},
        {DvorakLayout, 7, 3, "neon a toe an aunt a hat the toe ten the hut aa uu a son ha"},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(k.layout.name);
        const auto lines = sample_lines(k.layout, builtin_word_list(k.layout.id), k.key_level, 60, 1, k.seed);
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0], k.first_line);
    }
}

// docs/samples.txt is what a reviewer reads; it must be what the program
// prints. Regenerate it with keywright-review --samples after a list change.
TEST(DrillText, TheSampleDocumentIsWhatKeywrightSamplePrints) {
    std::ifstream in(KW_SAMPLES_DOC);
    ASSERT_TRUE(in) << KW_SAMPLES_DOC;
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), review::samples_document(QwertyLayout))
        << "regenerate with: keywright-review --samples > docs/samples.txt";
}

}  // namespace
}  // namespace kw
