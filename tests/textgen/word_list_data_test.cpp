// The packed drill word lists as the build generates them, one per keyboard
// layout, decoded here with a bit reader of the test's own: the block index,
// the 5-bit codes read most significant bit first, and the letter level of
// every entry under its layout's order. Drawing a word from these tables is
// the word picker's business, not checked here.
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
using LevelLetters = std::array<std::string_view, LEVEL_COUNT>;

// Entries each list is known to hold at a level.
struct Known {
    std::string_view word;
    int level;
};

struct PackedList {
    const char* layout;
    const std::uint16_t* index;
    const std::uint8_t* body;
    const std::size_t& body_size;
    LevelLetters letters;
    std::string_view home_keys;  // the home-key group's characters
    std::vector<Known> home_words;
};

const PackedList& qwerty_list() {
    static const PackedList list = {
        "qwerty", WordListIndex, WordListBody, WordListBodySize,
        {"asdf", "j", "k", "l", "e", "i", "t", "n", "r", "o", "h", "c", "p", "u", "m", "y", "g", "w", "v", "b", "x",
         "q", "z"},
        "asdfjkl ", {{"a sad dad", 0}, {"jfj", 1}, {"ask dad", 2}, {"a salad", 3}, {"all flasks", 3}}};
    return list;
}

std::vector<const PackedList*> packed_lists() {
    static const PackedList dvorak = {
        "dvorak", DvorakWordListIndex, DvorakWordListBody, DvorakWordListBodySize,
        {"aoeu", "h", "t", "n", "s", "d", "i", "r", "l", "c", "p", "m", "y", "w", "g", "f", "b", "k", "v", "j", "x",
         "q", "z"},
        "aoeuhtns ", {{"aoeu ueoa", 0}, {"a hue", 1}, {"the hot tea", 2}, {"an aunt", 3}, {"a house", 4}}};
    static const PackedList colemak = {
        "colemak", ColemakWordListIndex, ColemakWordListBody, ColemakWordListBodySize,
        {"arst", "n", "e", "i", "o", "d", "h", "l", "c", "u", "p", "m", "w", "f", "y", "g", "b", "k", "v", "j", "x",
         "q", "z"},
        "arstneio ", {{"a star", 0}, {"an ant", 1}, {"a street", 2}, {"a train", 3}, {"a station", 4}}};
    return {&qwerty_list(), &dvorak, &colemak};
}

int level_of_letter(const PackedList& list, char letter) {
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        if (list.letters[static_cast<std::size_t>(level)].find(letter) != std::string_view::npos) {
            return level;
        }
    }
    return -1;
}

std::span<const std::uint8_t> body(const PackedList& list) { return {list.body, list.body_size}; }

std::size_t block_offset(const PackedList& list, int group, int level) {
    return list.index[static_cast<std::size_t>(group * LEVEL_COUNT + level)];
}

// Reads 5-bit codes from a byte position onwards, running across bytes.
class CodeReader {
public:
    CodeReader(std::span<const std::uint8_t> body, std::size_t byte_offset) : body_(body), bit_(byte_offset * 8) {}

    // -1 once the body is used up, so a bad length cannot read past its end.
    int read() {
        if (bit_ + 5 > body_.size() * 8) {
            return -1;
        }
        int code = 0;
        for (int i = 0; i < 5; ++i, ++bit_) {
            code = (code << 1) | ((body_[bit_ / 8] >> (7 - bit_ % 8)) & 1);
        }
        return code;
    }

    [[nodiscard]] std::size_t bytes_touched() const { return (bit_ + 7) / 8; }

private:
    std::span<const std::uint8_t> body_;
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

DecodedBlock decode_block(const PackedList& list, int group, int level) {
    DecodedBlock block;
    CodeReader reader(body(list), block_offset(list, group, level));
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

std::vector<std::string> all_words(const PackedList& list, int group) {
    std::vector<std::string> words;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const DecodedBlock block = decode_block(list, group, level);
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
    for (const PackedList* list : packed_lists()) {
        SCOPED_TRACE(list->layout);
        ASSERT_EQ(list->index[0], 0);
        constexpr int BLOCK_COUNT = GROUP_COUNT * LEVEL_COUNT;
        for (int i = 0; i < BLOCK_COUNT; ++i) {
            const int group = i / LEVEL_COUNT;
            const int level = i % LEVEL_COUNT;
            SCOPED_TRACE("group " + std::to_string(group) + " level " + std::to_string(level));
            const std::size_t next = i + 1 < BLOCK_COUNT ? list->index[i + 1] : list->body_size;
            ASSERT_LE(list->index[i], next);
            const DecodedBlock block = decode_block(*list, group, level);
            EXPECT_EQ(block.end_byte, next);
            if (block.words.empty()) {
                EXPECT_EQ(next - list->index[i], 1U);
                EXPECT_EQ(body(*list)[list->index[i]], 0);
            }
        }
    }
}

TEST(WordListData, EveryGroupHasAWord) {
    for (const PackedList* list : packed_lists()) {
        for (int group = 0; group < GROUP_COUNT; ++group) {
            EXPECT_FALSE(all_words(*list, group).empty()) << list->layout << " group " << group;
        }
    }
}

// A word filed at level L must be typeable once the letters up to L are
// learnt, and must need the letter of L itself, or the picker would offer it
// too late. Hyphens and full stops do not count: they drop out while unlearnt.
TEST(WordListData, EveryEntrySitsAtTheLevelOfItsLatestLetter) {
    for (const PackedList* list : packed_lists()) {
        for (int group = 0; group < GROUP_COUNT; ++group) {
            std::set<std::string> seen;
            for (int level = 0; level < LEVEL_COUNT; ++level) {
                const DecodedBlock block = decode_block(*list, group, level);
                EXPECT_TRUE(block.stray_codes.empty())
                    << list->layout << " group " << group << " level " << level << " uses code "
                    << block.stray_codes.front();
                for (const std::string& word : block.words) {
                    SCOPED_TRACE(std::string(list->layout) + " group " + std::to_string(group) + " level " +
                                 std::to_string(level) + " \"" + word + "\"");
                    ASSERT_FALSE(word.empty());
                    EXPECT_TRUE(word.front() >= 'a' && word.front() <= 'z');
                    EXPECT_TRUE(seen.insert(word).second) << "entered twice";
                    int latest = 0;
                    for (const char c : word) {
                        if (c >= 'a' && c <= 'z') {
                            latest = std::max(latest, level_of_letter(*list, c));
                        }
                    }
                    EXPECT_EQ(latest, level);
                }
            }
        }
    }
}

// Below the ninth key every request is answered from this group, so it may
// hold nothing but the layout's home keys; each layout has a group of its own.
TEST(WordListData, HomeKeyGroupUsesOnlyTheHomeKeys) {
    for (const PackedList* list : packed_lists()) {
        SCOPED_TRACE(list->layout);
        for (const std::string& word : all_words(*list, HOME_KEY_GROUP)) {
            EXPECT_EQ(word.find_first_not_of(list->home_keys), std::string::npos) << word;
        }
        for (const Known& k : list->home_words) {
            EXPECT_TRUE(contains(decode_block(*list, HOME_KEY_GROUP, k.level).words, k.word))
                << k.word << " at level " << k.level;
        }
    }
}

// The other groups are QWERTY's, each entry filed under the layout's own
// order, and a layout adds the few words its first letters need.
TEST(WordListData, TheOtherGroupsAreSharedAndFiledByTheLayoutsOrder) {
    struct Case {
        const char* layout;
        int group;
        std::string_view word;
        int level;
    };
    const Case cases[] = {
        {"qwerty", 25, "like", 5},    {"dvorak", 25, "like", 17},   {"colemak", 25, "like", 17},
        {"qwerty", 35, "station", 9}, {"dvorak", 35, "station", 6}, {"colemak", 35, "station", 4},
        {"dvorak", 23, "hot tea", 2}, {"dvorak", 23, "nut", 3},     {"colemak", 23, "nut", 9},
        {"colemak", 25, "assess", 2}, {"qwerty", 23, "nut", -1},    {"qwerty", 25, "assess", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " group " << c.group << " " << c.word);
        for (const PackedList* list : packed_lists()) {
            if (std::string_view(list->layout) != c.layout) continue;
            if (c.level < 0) {
                EXPECT_FALSE(contains(all_words(*list, c.group), c.word));
            } else {
                EXPECT_TRUE(contains(decode_block(*list, c.group, c.level).words, c.word));
            }
        }
    }
}

// The article rule turns a one-letter article into "an"; it needs "a" itself.
TEST(WordListData, ArticlesIncludeTheOneLetterArticle) {
    for (const PackedList* list : packed_lists()) {
        EXPECT_TRUE(contains(decode_block(*list, ARTICLE_GROUP, 0).words, "a")) << list->layout;
    }
}

}  // namespace
}  // namespace kw
