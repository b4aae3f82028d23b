// The packed drill word list and its reader: 46 word groups of 23 letter
// levels each, found through an index of byte offsets and stored as 5-bit
// codes. Only the chosen word is decoded; the rest is skipped by length. The
// list is handed in, so the program reads the built-in one and tests their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/fixed_text.h"

namespace kw {

struct TextGen;

inline constexpr int WORD_GROUP_COUNT = 46;
inline constexpr int WORD_LEVEL_COUNT = 23;
inline constexpr int WORD_LIST_INDEX_ENTRIES = WORD_GROUP_COUNT * WORD_LEVEL_COUNT;  // 1058
inline constexpr int WORD_MAX_CHARS = 31;
// While only the home-row keys (0-7) are learnt, every request draws from
// the group of words made of them.
inline constexpr int HOME_ROW_KEYS = 8;
inline constexpr int HOME_KEY_WORD_GROUP = 14;

inline constexpr std::uint8_t CODE_SPACE = 0;
inline constexpr std::uint8_t CODE_HYPHEN = 27;
inline constexpr std::uint8_t CODE_FULL_STOP = 30;

using WordText = FixedText<WORD_MAX_CHARS>;

struct WordList {
    // Byte offset into body of the block of group g at level L, at g * 23 + L.
    std::span<const std::uint16_t, WORD_LIST_INDEX_ENTRIES> index;
    std::span<const std::uint8_t> body;
};

// Where the reader stands in the body, and the lower bound of the level
// search, set anew by every word request.
struct WordCursor {
    std::size_t byte_pos = 0;
    int bit_pos = 0;  // 0 is the most significant bit of the byte
    int min_word_level = 0;
};

void seek_block(WordCursor& cursor, const WordList& list, int group, int level);
// The next 5-bit code, most significant bit first across byte boundaries;
// bits past the end of the body read as 0.
int read_code(WordCursor& cursor, const WordList& list);
void skip_bits(WordCursor& cursor, int bits);

// The level to try first, near a focus letter drawn by key weight; sets
// min_word_level.
int pick_word_level(TextGen& gen);
// One entry of group, in lower case, with its hyphens and full stops as the
// keys learnt allow. Returns true when the entry is a phrase of the home-key
// group standing in for a word of the group asked for: a whole phrase, which
// takes no ending.
bool pick_word(TextGen& gen, int group, WordText& dest);

}  // namespace kw
