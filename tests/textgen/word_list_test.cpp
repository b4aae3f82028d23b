// The packed word list reader against a list written out byte by byte:
// codes across byte boundaries, skipping words by length, empty blocks, the
// hyphen and full-stop codes, the home-key group and the order in which
// levels are searched.
#include <gtest/gtest.h>

#include <array>

#include "textgen/word_list.h"
#include "textgen_test_support.h"

namespace kw {
namespace {

// Offset 0 is an empty block, where every block not listed points.
constexpr std::uint8_t Body[] = {
    0x00,
    0x10, 0xE6, 0x12, 0x08, 0xC1,                          // 1: group 2, level 0: "sad", "fa"
    0x11, 0x43, 0x3D, 0x90, 0x26, 0x30, 0x7D, 0x30, 0x90,  // 6: group 14, level 0: "as-da", "fa.sad"
    0x08, 0xE6, 0x50, 0x80,                                // 15: group 4, level 7: "sea"
    0x08, 0x82, 0x10,                                      // 19: group 5, level 0: "aa"
    0x08, 0xB5, 0xA0,                                      // 22: group 5, level 9: "zz"
    0x08, 0x94, 0x10,                                      // 25: group 6, level 1: "ja"
    0x08, 0x98, 0x10,                                      // 28: group 6, level 3: "la"
};

std::array<std::uint16_t, WORD_LIST_INDEX_ENTRIES> make_index() {
    std::array<std::uint16_t, WORD_LIST_INDEX_ENTRIES> index{};
    auto at = [&](int group, int level) -> std::uint16_t& {
        return index[static_cast<std::size_t>(group * WORD_LEVEL_COUNT + level)];
    };
    at(2, 0) = 1;
    at(14, 0) = 6;
    at(4, 7) = 15;
    at(5, 0) = 19;
    at(5, 9) = 22;
    at(6, 1) = 25;
    at(6, 3) = 28;
    return index;
}

const std::array<std::uint16_t, WORD_LIST_INDEX_ENTRIES> Index = make_index();
const WordList List{Index, Body};

struct Reader {
    Reader(int key_level, std::uint16_t seed) : f(key_level, seed) { f.words = List; }
    std::string pick(int group) {
        WordText word;
        pick_word(f.gen, group, word);
        return std::string(word.view());
    }
    test::GenFixture f;
};

TEST(ReadCode, ReadsFiveBitsAcrossByteBoundaries) {
    WordCursor cursor;
    seek_block(cursor, List, 2, 0);
    EXPECT_EQ(cursor.byte_pos, 1u);
    EXPECT_EQ(cursor.bit_pos, 0);
    const int expected[] = {2, 3, 19, 1, 4, 2, 6, 1};
    for (int code : expected) EXPECT_EQ(read_code(cursor, List), code);
    EXPECT_EQ(cursor.byte_pos, 6u);
    EXPECT_EQ(cursor.bit_pos, 0);
}

TEST(ReadCode, SkipsByBitsWithCarryAndReadsZeroPastTheEnd) {
    WordCursor cursor;
    seek_block(cursor, List, 14, 0);
    skip_bits(cursor, 5 * 7);  // the count, then "as-da" with its length
    EXPECT_EQ(cursor.byte_pos, 10u);
    EXPECT_EQ(cursor.bit_pos, 3);
    EXPECT_EQ(read_code(cursor, List), 6);  // the length of "fa.sad"

    seek_block(cursor, List, 6, 3);
    skip_bits(cursor, 20);
    EXPECT_EQ(read_code(cursor, List), 0);
    EXPECT_EQ(read_code(cursor, List), 0);
}

TEST(PickWord, SkipsToTheDrawnWordAndTranslatesHyphenAndFullStop) {
    // Key level 3 knows neither key, 11 the full stop, 36 the hyphen too.
    struct Case {
        int key_level;
        int pick;  // the word index, drawn third
        const char* expected;
    };
    const Case cases[] = {
        {3, 0, "as da"},   {3, 1, "fa"},
        {11, 0, "as da"},  {11, 1, "fa.sad"},
        {36, 0, "as-da"},  {36, 1, "fa.sad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key level " << c.key_level << " pick " << c.pick);
        Reader r(c.key_level, test::seed_for_draws({{1, -1}, {1, -1}, {2, c.pick}}));
        EXPECT_EQ(r.pick(14), c.expected);
    }
}

TEST(PickWord, HomeKeysOnlyDrawFromTheHomeKeyGroup) {
    const std::uint16_t first_word = test::seed_for_draws({{1, -1}, {1, -1}, {2, 0}});
    Reader home(7, first_word);
    EXPECT_EQ(home.pick(2), "as da");
    Reader ninth(8, first_word);
    EXPECT_EQ(ninth.pick(2), "sad");
    Reader skip(8, test::seed_for_draws({{1, -1}, {1, -1}, {2, 1}}));
    EXPECT_EQ(skip.pick(2), "fa");
}

TEST(PickWord, SearchesDownFromTheFirstLevelThenBelowTheFocusThenAbove) {
    // Only level 7 holds a word of group 4: a student at letter level 2 gets it.
    Reader above(8, 1);
    ASSERT_EQ(above.f.student.letter_level, 4);
    above.f.keys.letter_level = 2;
    EXPECT_EQ(above.pick(4), "sea");

    // With all weight on "i", the focus level is 5 = letter_level; group 5
    // has words at 0 and 9, and the levels below the focus come first.
    Reader below(10, test::seed_for_draws({{255, 200}}));
    ASSERT_EQ(below.f.student.letter_level, 6);
    below.f.keys.letter_level = 5;
    below.f.student.key_weight.fill(0);
    below.f.student.key_weight[9] = 255;  // i
    below.f.keys.letter_weight_sum = 255;
    EXPECT_EQ(below.pick(5), "aa");
    EXPECT_EQ(below.f.state.word_cursor.min_word_level, 5);

    // Focus on "a" (draw 0), letter level 3: a second draw of 8 of 0-9 asks
    // for level 2, empty; level 1 below it comes before level 3 above.
    Reader down(8, test::seed_for_draws({{800, 0}, {10, 8}}));
    down.f.keys.letter_level = 3;
    EXPECT_EQ(down.pick(6), "ja");
}

TEST(PickWord, AGroupWithoutWordsGivesAnEmptyWord) {
    Reader r(20, 5);
    EXPECT_EQ(r.pick(40), "");
}

TEST(PickWordLevel, StaysBetweenTheFocusLevelAndTheLetterLevel) {
    for (std::uint16_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        test::GenFixture start(3, seed);
        EXPECT_EQ(pick_word_level(start.gen), 0);
        EXPECT_EQ(start.state.word_cursor.min_word_level, 0);

        test::GenFixture f(63, seed);
        const int level = pick_word_level(f.gen);
        EXPECT_GE(level, f.state.word_cursor.min_word_level);
        EXPECT_LE(level, 22);
    }
}

TEST(PickWordLevel, FavoursTheFocusLevelAndThinsOutAbove) {
    // Focus on "a" and letter level 3: the second draw of 0-9 gives level 0
    // for 0-4, 1 for 5-7, 2 for 8-9.
    struct Case {
        int draw;
        int level;
    };
    const Case cases[] = {{0, 0}, {4, 0}, {5, 1}, {7, 1}, {8, 2}, {9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw);
        test::GenFixture f(6, test::seed_for_draws({{700, 0}, {10, c.draw}}));
        EXPECT_EQ(pick_word_level(f.gen), c.level);
    }
}

}  // namespace
}  // namespace kw
