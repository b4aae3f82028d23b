// Helpers for the text generator's tests: a packer for small word lists
// written out in the tests, a model student bound to a token state, the
// token stream of generated text, a seed that makes the next draw land
// where a test needs it, and the words of a list's home-key group.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "textgen/generators.h"
#include "textgen/line_filler.h"
#include "textgen/sample_student.h"
#include "textgen/template_engine.h"
#include "textgen/text_gen.h"
#include "textgen/word_list.h"

namespace kw::test {

inline constexpr std::string_view TEST_KEY_ORDER =
    "asdfjkl;eit.nro,hcpumygwvbxqz':\"?!()-4738291056=$+%&*#@<>/[]{}^_";
inline constexpr std::string_view TEST_LETTER_ORDER = "asdfjkleitnrohcpumygwvbxqz";

// The level a word belongs to: that of its latest-taught letter.
inline int letter_level_of(std::string_view word) {
    int level = 0;
    for (char c : word) {
        const auto at = TEST_LETTER_ORDER.find(c);
        if (at != std::string_view::npos) level = std::max(level, static_cast<int>(at) - 3);
    }
    return level;
}

struct ListEntry {
    int group;
    std::string_view text;
};

// Packs entries into blocks of 5-bit codes, each word at the level of its
// letters; blocks left out are empty.
class PackedList {
public:
    explicit PackedList(const std::vector<ListEntry>& entries) {
        std::array<std::vector<std::string_view>, WORD_LIST_INDEX_ENTRIES> blocks;
        for (const ListEntry& e : entries) {
            blocks[static_cast<std::size_t>(e.group * WORD_LEVEL_COUNT + letter_level_of(e.text))].push_back(e.text);
        }
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            index_[b] = static_cast<std::uint16_t>(body_.size());
            put(static_cast<int>(blocks[b].size()));
            for (std::string_view word : blocks[b]) {
                put(static_cast<int>(word.size()));
                for (char c : word) put(code(c));
            }
            bits_ = 0;
        }
    }
    WordList list() const { return {index_, body_}; }

private:
    static int code(char c) {
        if (c == ' ') return 0;
        if (c == '-') return 27;
        if (c == '.') return 30;
        return c - 'a' + 1;
    }
    void put(int code) {
        for (int bit = 4; bit >= 0; --bit) {
            if (bits_ == 0) body_.push_back(0);
            if ((code >> bit) & 1) body_.back() |= static_cast<std::uint8_t>(0x80 >> bits_);
            bits_ = (bits_ + 1) % 8;
        }
    }
    std::array<std::uint16_t, WORD_LIST_INDEX_ENTRIES> index_{};
    std::vector<std::uint8_t> body_;
    int bits_ = 0;
};

// Every group but the home-key group holds these words, at levels from that
// of a, s, d and f to that of z; the home-key group holds words of the home
// row found in no other group, so a test can tell them apart.
inline const std::vector<std::string_view>& general_words() {
    static const std::vector<std::string_view> words = {
        "sad",   "fad",   "dads",     "ads",   "fee",       "seed",  "ease", "side",
        "aside", "tide",  "diet",     "rose",  "toe",       "shore", "the",  "going",
        "gate",  "zone",  "haze",     "sea-side", "fast. road", "quiz",  "wavy", "much",
    };
    return words;
}

inline const std::vector<std::string_view>& home_key_words() {
    static const std::vector<std::string_view> words = {"sass", "fads", "adds", "flask", "salad", "lads", "falls", "ask", "jak", "alas"};
    return words;
}

inline const PackedList& general_list() {
    static const PackedList list = [] {
        std::vector<ListEntry> entries;
        for (int g = 0; g < WORD_GROUP_COUNT; ++g) {
            if (g == HOME_KEY_WORD_GROUP) {
                for (std::string_view w : home_key_words()) entries.push_back({g, w});
            } else if (g == 9) {
                entries.push_back({g, "a"});
                entries.push_back({g, "the"});
            } else if (g == 5 || g == 6) {
                for (std::string_view w : {"fa", "sad", "east", "oz"}) entries.push_back({g, w});
            } else {
                for (std::string_view w : general_words()) entries.push_back({g, w});
            }
        }
        return PackedList(entries);
    }();
    return list;
}

// The model student of keywright-sample with its own token state, reading
// a given word list.
struct GenFixture {
    GenFixture(int key_level, std::uint16_t seed, const PackedList& packed = general_list())
        : student(make_sample_student(QwertyLayout, key_level, seed)), keys(sample_student_keys(student)), words(packed.list()) {}
    GenFixture(const GenFixture&) = delete;
    GenFixture& operator=(const GenFixture&) = delete;

    // After a change to the student's key_weight.
    void sum_letter_weights() {
        int sum = 0;
        for (int i = 0; i < student.letter_level + 4; ++i) {
            sum += student.key_weight[TEST_KEY_ORDER.find(TEST_LETTER_ORDER[static_cast<std::size_t>(i)])];
        }
        keys.letter_weight_sum = static_cast<std::uint16_t>(sum);
    }

    std::string run(Generator generator) {
        state.word_buffer.clear();
        run_generator(gen, generator, state.word_buffer);
        return std::string(state.word_buffer.view());
    }

    std::vector<std::string> lines(int count, int width) {
        const TokenSource source = generated_token_source(gen);
        std::vector<std::string> out;
        std::vector<char> line(static_cast<std::size_t>(width) + 1);
        for (int i = 0; i < count; ++i) {
            EXPECT_FALSE(fill_line(state, line, width, source));
            out.emplace_back(line.data());
        }
        return out;
    }

    struct Token {
        int spaces;
        std::string text;
    };
    std::vector<Token> tokens(int count) {
        std::vector<Token> out;
        for (int i = 0; i < count; ++i) {
            int spaces = -1;
            next_generated_token(gen, spaces);
            out.push_back({spaces, std::string(state.word_buffer.view())});
        }
        return out;
    }

    SampleStudent student;
    StudentKeys keys;
    WordList words;
    TextGenState state;
    TextGen gen{state, keys, words};
};

// A seed whose next draws rand_below(n) give the results wanted (-1: any).
struct Draw {
    std::uint32_t n;
    int result;
};
inline std::uint16_t seed_for_draws(std::initializer_list<Draw> draws) {
    for (std::uint32_t s = 0; s < 65536; ++s) {
        std::uint32_t state = s;
        bool fits = true;
        for (const Draw& d : draws) {
            state = (state * 58613u + 13849u) & 0xffffu;
            if (d.result >= 0 && static_cast<int>(((state >> 8) * d.n) >> 8) != d.result) fits = false;
        }
        if (fits) return static_cast<std::uint16_t>(s);
    }
    ADD_FAILURE() << "no seed gives these draws";
    return 0;
}

inline bool is_learnt(char c, int key_level) {
    if (c == ' ') return true;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto at = TEST_KEY_ORDER.find(c);
    return at != std::string_view::npos && static_cast<int>(at) <= key_level;
}

// Every word of every entry of the list's home-key group, at every level.
inline std::set<std::string> home_key_group_words(const WordList& list) {
    std::set<std::string> words;
    WordCursor cursor;
    for (int level = 0; level < WORD_LEVEL_COUNT; ++level) {
        seek_block(cursor, list, HOME_KEY_WORD_GROUP, level);
        const int count = read_code(cursor, list);
        for (int e = 0; e < count; ++e) {
            const int length = read_code(cursor, list);
            std::string word;
            for (int i = 0; i < length; ++i) {
                const int code = read_code(cursor, list);
                if (code >= 1 && code <= 26) {
                    word += static_cast<char>('a' + code - 1);
                } else if (!word.empty()) {
                    words.insert(word);
                    word.clear();
                }
            }
            if (!word.empty()) words.insert(word);
        }
    }
    return words;
}

// The words of a line as a reader takes them: in lower case, without the
// marks that end or join them.
inline std::vector<std::string> plain_words(std::string_view line) {
    std::vector<std::string> words(1);
    for (char c : line) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') {
            words.back() += c;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

}  // namespace kw::test
