// The packed drill word list as the build generates it, decoded here with a
// bit reader of the test's own: the block index, the 5-bit codes read most
// significant bit first, and the letter level of every entry. Drawing a word
// from these tables is the word picker's business, not checked here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "textgen/word_list_data.h"

namespace kw {
namespace {

constexpr int GROUP_COUNT = 46;
constexpr int LEVEL_COUNT = 23;
constexpr int HOME_KEY_GROUP = 14;
constexpr int ARTICLE_GROUP = 9;

// The letters each level adds, in teaching order; the first level brings the
// four left-hand home keys at once.
constexpr std::array<std::string_view, LEVEL_COUNT> LevelLetters = {
    "asdf", "j", "k", "l", "e", "i", "t", "n", "r", "o", "h", "c",
    "p",    "u", "m", "y", "g", "w", "v", "b", "x", "q", "z"};

int level_of_letter(char letter) {
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        if (LevelLetters[static_cast<std::size_t>(level)].find(letter) != std::string_view::npos) {
            return level;
        }
    }
    return -1;
}

std::span<const std::uint8_t> body() { return {WordListBody, WordListBodySize}; }

std::size_t block_offset(int group, int level) {
    return WordListIndex[static_cast<std::size_t>(group * LEVEL_COUNT + level)];
}

// Reads 5-bit codes from a byte position onwards, running across bytes.
class CodeReader {
public:
    explicit CodeReader(std::size_t byte_offset) : bit_(byte_offset * 8) {}

    // -1 once the body is used up, so a bad length cannot read past its end.
    int read() {
        if (bit_ + 5 > body().size() * 8) {
            return -1;
        }
        int code = 0;
        for (int i = 0; i < 5; ++i, ++bit_) {
            code = (code << 1) | ((body()[bit_ / 8] >> (7 - bit_ % 8)) & 1);
        }
        return code;
    }

    [[nodiscard]] std::size_t bytes_touched() const { return (bit_ + 7) / 8; }

private:
    std::size_t bit_;
};

struct DecodedBlock {
    std::vector<std::string> words;
    std::vector<int> stray_codes;  // codes outside the character table
    std::size_t end_byte = 0;      // one past the last byte the block uses
};

// Codes 28, 29 and 31 have no character and show up as '?'.
char code_char(int code, std::vector<int>& stray_codes) {
    if (code == 0) {
        return ' ';
    }
    if (code >= 1 && code <= 26) {
        return static_cast<char>('a' + code - 1);
    }
    if (code == 27) {
        return '-';
    }
    if (code == 30) {
        return '.';
    }
    stray_codes.push_back(code);
    return '?';
}

DecodedBlock decode_block(int group, int level) {
    DecodedBlock block;
    CodeReader reader(block_offset(group, level));
    const int count = reader.read();
    for (int w = 0; w < count; ++w) {
        const int length = reader.read();
        std::string word;
        for (int c = 0; c < length; ++c) {
            word += code_char(reader.read(), block.stray_codes);
        }
        block.words.push_back(word);
    }
    block.end_byte = reader.bytes_touched();
    return block;
}

std::vector<std::string> all_words(int group) {
    std::vector<std::string> words;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const DecodedBlock block = decode_block(group, level);
        words.insert(words.end(), block.words.begin(), block.words.end());
    }
    return words;
}

bool contains(const std::vector<std::string>& words, std::string_view word) {
    for (const std::string& w : words) {
        if (w == word) {
            return true;
        }
    }
    return false;
}

// Each block starts on the byte where the one before it ends, in index order;
// an empty block is a single zero byte.
TEST(WordListData, BlocksFollowOneAnotherInIndexOrder) {
    ASSERT_EQ(WordListIndex[0], 0);
    constexpr int BLOCK_COUNT = GROUP_COUNT * LEVEL_COUNT;
    for (int i = 0; i < BLOCK_COUNT; ++i) {
        const int group = i / LEVEL_COUNT;
        const int level = i % LEVEL_COUNT;
        SCOPED_TRACE("group " + std::to_string(group) + " level " + std::to_string(level));
        const std::size_t next = i + 1 < BLOCK_COUNT ? WordListIndex[i + 1] : WordListBodySize;
        ASSERT_LE(WordListIndex[i], next);
        const DecodedBlock block = decode_block(group, level);
        EXPECT_EQ(block.end_byte, next);
        if (block.words.empty()) {
            EXPECT_EQ(next - WordListIndex[i], 1U);
            EXPECT_EQ(body()[WordListIndex[i]], 0);
        }
    }
}

TEST(WordListData, EveryGroupHasAWord) {
    for (int group = 0; group < GROUP_COUNT; ++group) {
        EXPECT_FALSE(all_words(group).empty()) << "group " << group;
    }
}

// A word filed at level L must be typeable once the letters up to L are
// learnt, and must need the letter of L itself, or the picker would offer it
// too late. Hyphens and full stops do not count: they drop out while unlearnt.
TEST(WordListData, EveryEntrySitsAtTheLevelOfItsLatestLetter) {
    for (int group = 0; group < GROUP_COUNT; ++group) {
        std::set<std::string> seen;
        for (int level = 0; level < LEVEL_COUNT; ++level) {
            const DecodedBlock block = decode_block(group, level);
            EXPECT_TRUE(block.stray_codes.empty())
                << "group " << group << " level " << level << " uses code "
                << block.stray_codes.front();
            for (const std::string& word : block.words) {
                SCOPED_TRACE("group " + std::to_string(group) + " level " +
                             std::to_string(level) + " \"" + word + "\"");
                ASSERT_FALSE(word.empty());
                EXPECT_TRUE(word.front() >= 'a' && word.front() <= 'z');
                EXPECT_TRUE(seen.insert(word).second) << "entered twice";
                int latest = 0;
                for (const char c : word) {
                    if (c >= 'a' && c <= 'z') {
                        latest = std::max(latest, level_of_letter(c));
                    }
                }
                EXPECT_EQ(latest, level);
            }
        }
    }
}

// Below the ninth key every request is answered from this group, so it may
// hold nothing but the home keys.
TEST(WordListData, HomeKeyGroupUsesOnlyTheHomeKeys) {
    const std::vector<std::string> words = all_words(HOME_KEY_GROUP);
    for (const std::string& word : words) {
        EXPECT_EQ(word.find_first_not_of("asdfjkl "), std::string::npos) << word;
    }
    struct Known {
        std::string_view word;
        int level;
    };
    const Known known[] = {{"a sad dad", 0}, {"jfj", 1}, {"ask dad", 2}, {"a salad", 3}, {"all flasks", 3}};
    for (const Known& k : known) {
        EXPECT_TRUE(contains(decode_block(HOME_KEY_GROUP, k.level).words, k.word))
            << k.word << " at level " << k.level;
    }
}

// The article rule turns a one-letter article into "an"; it needs "a" itself.
TEST(WordListData, ArticlesIncludeTheOneLetterArticle) {
    EXPECT_TRUE(contains(decode_block(ARTICLE_GROUP, 0).words, "a"));
}

}  // namespace
}  // namespace kw
