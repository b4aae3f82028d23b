// Reading the packed word list: seeking a block, reading 5-bit codes, and
// drawing a word at a level near the letters that need practice.
#include "textgen/word_list.h"

#include <algorithm>
#include <cassert>

#include "base/key_order.h"
#include "textgen/text_gen.h"

namespace kw {

namespace {

constexpr int CODE_BITS = 5;
constexpr int FIRST_LETTERS_TOGETHER = 4;  // the first four (a s d f on QWERTY) are one step
constexpr int LAST_LETTER_LEVEL = WORD_LEVEL_COUNT - 1;

// Seeks the block and reads its word count.
int open_block(TextGen& gen, int group, int level) {
    seek_block(gen.state.word_cursor, gen.words, group, level);
    return read_code(gen.state.word_cursor, gen.words);
}

// The first non-empty block of group in the search order: from first down to
// min_word_level, on up to letter_level, then below min_word_level, and last
// above letter_level (a word with letters not yet learnt, for a group with
// none at a learnt level). Returns the word count, 0 when the group is empty.
int open_nearest_block(TextGen& gen, int group, int first) {
    const int low = gen.state.word_cursor.min_word_level;
    const int high = std::min<int>(gen.keys.letter_level, LAST_LETTER_LEVEL);
    for (int level = first; level >= low; --level) {
        if (const int n = open_block(gen, group, level)) return n;
    }
    for (int level = first + 1; level <= high; ++level) {
        if (const int n = open_block(gen, group, level)) return n;
    }
    for (int level = low - 1; level >= 0; --level) {
        if (const int n = open_block(gen, group, level)) return n;
    }
    for (int level = high + 1; level <= LAST_LETTER_LEVEL; ++level) {
        if (const int n = open_block(gen, group, level)) return n;
    }
    return 0;
}

}  // namespace

void seek_block(WordCursor& cursor, const WordList& list, int group, int level) {
    assert(group >= 0 && group < WORD_GROUP_COUNT && level >= 0 && level < WORD_LEVEL_COUNT);
    cursor.byte_pos = list.index[static_cast<std::size_t>(group * WORD_LEVEL_COUNT + level)];
    cursor.bit_pos = 0;
}

int read_code(WordCursor& cursor, const WordList& list) {
    int code = 0;
    for (int i = 0; i < CODE_BITS; ++i) {
        int bit = 0;
        if (cursor.byte_pos < list.body.size()) bit = (list.body[cursor.byte_pos] >> (7 - cursor.bit_pos)) & 1;
        code = (code << 1) | bit;
        skip_bits(cursor, 1);
    }
    return code;
}

void skip_bits(WordCursor& cursor, int bits) {
    cursor.byte_pos += static_cast<std::size_t>(bits / 8);
    cursor.bit_pos += bits % 8;
    if (cursor.bit_pos >= 8) {
        cursor.bit_pos -= 8;
        ++cursor.byte_pos;
    }
}

int pick_word_level(TextGen& gen) {
    const StudentKeys& keys = gen.keys;
    const int letter_level = std::min<int>(keys.letter_level, LAST_LETTER_LEVEL);
    const int learnt_letters = letter_level + FIRST_LETTERS_TOGETHER;

    // The focus letter, by weight over the learnt letters.
    const std::uint32_t r = keys.rand_below(keys.letter_weight_sum);
    std::uint32_t total = 0;
    int focus = learnt_letters - 1;
    for (int i = 0; i < learnt_letters; ++i) {
        total += static_cast<std::uint32_t>(keys.weight(
            key_index(keys.layout, letter_order(keys.layout)[static_cast<std::size_t>(i)])));
        if (total >= r) {
            focus = i;
            break;
        }
    }
    const int min_level = std::max(focus - (FIRST_LETTERS_TOGETHER - 1), 0);
    gen.state.word_cursor.min_word_level = min_level;

    // Level min_level gets n shares of the draw, the next n - 1, and so on.
    int n = letter_level - min_level + 1;
    const std::uint32_t pick = keys.rand_below(static_cast<std::uint32_t>(n * (n + 1) / 2));
    int level = min_level;
    std::uint32_t running = static_cast<std::uint32_t>(n);
    while (running < pick) {
        --n;
        running += static_cast<std::uint32_t>(n);
        ++level;
    }
    return level;
}

bool pick_word(TextGen& gen, int group, WordText& dest) {
    dest.clear();
    const int first = pick_word_level(gen);
    const bool stand_in = gen.keys.key_level < HOME_ROW_KEYS && group != HOME_KEY_WORD_GROUP;
    if (stand_in) group = HOME_KEY_WORD_GROUP;
    const int count = open_nearest_block(gen, group, first);
    if (count == 0) return stand_in;

    WordCursor& cursor = gen.state.word_cursor;
    const int chosen = static_cast<int>(gen.keys.rand_below(static_cast<std::uint32_t>(count)));
    for (int i = 0; i < chosen; ++i) skip_bits(cursor, CODE_BITS * read_code(cursor, gen.words));

    const bool hyphen = key_learnt(gen.keys, '-');
    const bool full_stop = key_learnt(gen.keys, '.');
    const int length = read_code(cursor, gen.words);
    for (int i = 0; i < length; ++i) {
        const int code = read_code(cursor, gen.words);
        if (code == CODE_SPACE) {
            dest.push_back(' ');
        } else if (code <= 26) {
            dest.push_back(static_cast<char>('a' + code - 1));
        } else if (code == CODE_HYPHEN) {
            dest.push_back(hyphen ? '-' : ' ');
        } else if (code == CODE_FULL_STOP) {
            if (!full_stop) return stand_in;
            dest.push_back('.');
        }
    }
    return stand_in;
}

}  // namespace kw
