// Generated drill text as a whole, over many seeds and every key level of a
// student who learnt the keys in order: lines within the width made of learnt
// keys only, the home-key stage, capitals and sentence spacing with caps_on
// clear and set, quoted sentences, and the same text from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "textgen_test_support.h"

namespace kw {
namespace {

using test::GenFixture;

// Runs the generator from many seeds and checks rules that must hold for whatever text comes out,
// since no exact text is written down here. A GenFixture is built from a key level and a seed, its
// keys or weights are then adjusted, and only after that is text drawn. tokens gives each piece
// with the spaces before it, for rules about joining; lines gives finished lines, for rules about
// width and blanks. Where a rule concerns something that may not turn up, a count makes sure that
// it did.
constexpr int SEEDS = 12;
// Lines per fixture. With 61 key levels, 12 seeds and 2 widths the first test builds 1464
// fixtures, so raising either constant soon costs time.
constexpr int LINES = 12;

TEST(GeneratedText, LinesFitTheWidthAndUseOnlyLearntKeys) {
    for (int key_level = 3; key_level < 64; ++key_level) {
        for (int seed = 0; seed < SEEDS; ++seed) {
            for (int width : {40, 72}) {
                SCOPED_TRACE(testing::Message() << "key level " << key_level << " seed " << seed << " width " << width);
                // Mixing in the key level gives each level seeds of its own. The largest, 11 *
                // 4099 + 63 = 45152, still fits 16 bits.
                GenFixture f(key_level, static_cast<std::uint16_t>(seed * 4099 + key_level));
                for (const std::string& line : f.lines(LINES, width)) {
                    EXPECT_FALSE(line.empty());
                    EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << line;
                    EXPECT_FALSE(line.starts_with(' ') || line.ends_with(' ')) << line;
                    for (char c : line) EXPECT_TRUE(test::is_learnt(c, key_level)) << "'" << c << "' in " << line;
                }
            }
        }
    }
}

TEST(GeneratedText, HomeKeysGiveHomeKeyWordsAndSemicolonEnds) {
    const std::set<std::string> home(test::home_key_words().begin(), test::home_key_words().end());
    for (std::uint16_t seed = 0; seed < 50; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        GenFixture f(7, seed);
        f.keys.caps_on = true;  // so that the sentence starts show
        const auto tokens = f.tokens(60);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            std::string text = tokens[i].text;
            // Sentence starts are capitals, but the word list is looked up in lower case. Taking
            // unsigned char keeps a negative char from reaching std::tolower, where it would be
            // undefined.
            std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
            // Two spaces mark a new sentence, so the token before must be the semicolon that ended
            // the last one. The first token has none before it.
            if (tokens[i].spaces == 2 && i > 0) {
                EXPECT_EQ(tokens[i - 1].text, ";") << "token " << i;
            }
            if (text == ";") continue;
            // An article and a word, or a word.
            const auto blank = text.find(' ');
            // A token such as "A lad" is looked up as "a" and then "lad". Without a blank, find
            // gives npos and substr takes the whole token.
            EXPECT_TRUE(home.contains(text.substr(0, blank))) << text;
            if (blank != std::string::npos) {
                EXPECT_TRUE(home.contains(text.substr(blank + 1))) << text;
            }
        }
    }
}

TEST(GeneratedText, CapitalsAndSentenceSpacingFollowCapsOn) {
    for (int key_level : {8, 16, 29, 40, 63}) {
        for (std::uint16_t seed = 0; seed < 30; ++seed) {
            SCOPED_TRACE(testing::Message() << "key level " << key_level << " seed " << seed);
            // The two fixtures differ only in caps_on, so their tokens can be compared one by one.
            // This holds only while caps_on does not change which random choices are made; one
            // extra draw would shift all the text after it.
            GenFixture off(key_level, seed);
            off.keys.caps_on = false;
            GenFixture on(key_level, seed);
            on.keys.caps_on = true;
            const auto plain = off.tokens(80);
            const auto capped = on.tokens(80);
            int sentences = 0;
            for (std::size_t i = 0; i < plain.size(); ++i) {
                std::string lowered = capped[i].text;
                std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
                // The same text either way, but for case and spacing.
                EXPECT_EQ(plain[i].text, lowered);
                EXPECT_TRUE(std::none_of(plain[i].text.begin(), plain[i].text.end(), ::isupper)) << plain[i].text;
                EXPECT_LE(plain[i].spaces, 1);
                if (capped[i].spaces == 2) {
                    ++sentences;
                    EXPECT_EQ(plain[i].spaces, 1);
                    const char first = capped[i].text[0];
                    // Not being lower case is enough, because a sentence may open with a mark or a
                    // digit, which has no case.
                    EXPECT_TRUE(!std::islower(static_cast<unsigned char>(first))) << capped[i].text;
                } else {
                    EXPECT_EQ(capped[i].spaces, plain[i].spaces) << "token " << i;
                }
            }
            // Without this the checks on sentence starts could pass by never being reached.
            EXPECT_GT(sentences, 1);
            for (const std::string& line : off.lines(6, 72)) EXPECT_EQ(line.find("  "), std::string::npos) << line;
        }
    }
}

TEST(GeneratedText, AnEmptyCommaLeavesNoDoubleSpace) {
    // The comma-bearing templates come with letter level 10; here the comma
    // key is not learnt yet.
    for (std::uint16_t seed = 0; seed < 100; ++seed) {
        GenFixture f(14, seed);
        f.keys.letter_level = 10;
        // With capitals on, two spaces are right at a sentence start; with them off, any double
        // space comes from a gap left in a template.
        f.keys.caps_on = false;
        for (const std::string& line : f.lines(6, 72)) {
            EXPECT_EQ(line.find("  "), std::string::npos) << "seed " << seed << ": " << line;
            EXPECT_EQ(line.find(" ,"), std::string::npos) << "seed " << seed << ": " << line;
        }
    }
}

TEST(GeneratedText, AQuotedSentenceCapitalisesTheWordInsideTheQuote) {
    int quoted = 0;
    for (std::uint16_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        GenFixture f(31, seed);
        // Both marks lie within key level 31. They are weighted heavily so that quoted sentences
        // turn up in the sample.
        f.student.key_weight[29] = 255;  // '
        f.student.key_weight[31] = 255;  // "
        const auto tokens = f.tokens(60);
        for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
            const std::string& t = tokens[i].text;
            // Two spaces before the mark tell a quote that opens a sentence from a closing quote
            // or an apostrophe, which are passed over.
            if (tokens[i].spaces != 2 || (t != "\"" && t != "'")) continue;
            ++quoted;
            EXPECT_EQ(tokens[i + 1].spaces, 0) << tokens[i + 1].text;
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(tokens[i + 1].text[0]))) << tokens[i + 1].text;
        }
    }
    // Counted over all 200 seeds, since a single seed may give no quoted sentence.
    EXPECT_GT(quoted, 0);
}

TEST(GeneratedText, PunctuationJoinsAndOpeningMarksKeepTheirSpace) {
    for (std::uint16_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        GenFixture f(63, seed);
        const auto tokens = f.tokens(60);
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const std::string& t = tokens[i].text;
            const std::string& before = tokens[i - 1].text;
            // A bracket shows by itself that it opens, but the same quote mark opens and closes.
            // One with a space before it is taken as opening, one joined to the word before as
            // closing.
            const bool opened = before == "(" || before == "[" || before == "{" || before == "<" ||
                                ((before == "\"" || before == "'") && tokens[i - 1].spaces > 0);
            // Tested first, so that a "(" or "$" straight after an opening mark must join it and
            // is not held to the space asked for below.
            if (opened) {
                EXPECT_EQ(tokens[i].spaces, 0) << before << t;
            } else if (t == "," || t == "." || t == "?" || t == ";" || t == "!" || t == ")") {
                EXPECT_EQ(tokens[i].spaces, 0) << before << t;
            } else if (t == "(" || t.starts_with('$') || t == "-" || t == "&") {
                EXPECT_GE(tokens[i].spaces, 1) << before << t;
            }
        }
    }
}

// The two fixtures have only the level and seed in common, so a generator that also drew on
// something left from an earlier run could give b other lines.
TEST(GeneratedText, TheSameSeedGivesTheSameLines) {
    GenFixture a(45, 999);
    GenFixture b(45, 999);
    EXPECT_EQ(a.lines(20, 72), b.lines(20, 72));
}

}  // namespace
}  // namespace kw
