// keywright-review: what the drill word list of a layout gives a student, for
// whoever edits data/words.txt or a layout's own words. It prints the entries
// per group and letter level with the first level the templates ask each
// group for, then, from generated lines at every key level, the measures of
// text_review.h.
//   keywright-review [--layout NAME] [--seeds N] [--lines N] [--width W]
//   keywright-review [--layout NAME] --samples    (QWERTY's: docs/samples.txt)
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/key_order.h"
#include "base/layout.h"
#include "text_review.h"
#include "textgen/builtin_word_list.h"
#include "textgen/template_reach.h"

namespace {

// Turns the command line into one Options value and then takes one of two paths to stdout. With
// samples set, main writes the finished document and stops. Otherwise print_coverage walks the
// word list block by block, without generating any text, and print_measures asks the tally of
// text_review.h for one row per key level. Both work on the layout that parse chose, so parse has
// to succeed first, and errors go to stderr to keep the report apart.
constexpr int FIRST_KEY_LEVEL = 3;
constexpr int LAST_HOME_KEY_LEVEL = 7;

// The defaults are the tests': four seeds of 250 lines of width 40.
struct Options {
    // Points at a layout owned elsewhere. It is not null once parse has returned true, so the
    // later code dereferences it without a check.
    const kw::Layout* layout = &kw::QwertyLayout;
    int seeds = 4;
    int lines = 250;
    int width = 40;
    bool samples = false;
};

// The whole text has to be a number: "12x" stops from_chars before the end and is refused, as are
// an empty string, a leading space or plus sign, and a value too large for int. A number outside
// low to high is already stored in value when false comes back, so callers must not use value
// after a failure.
bool parse_number(const char* text, int low, int high, int& value) {
    const std::string_view view = text;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc{} && end == view.data() + view.size() && value >= low && value <= high;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--samples") {
            options.samples = true;
            continue;
        }
        // Every flag but --samples takes a value, so one standing last on the command line fails
        // here before argv is read past its end.
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (flag == "--layout") {
            options.layout = kw::find_layout(value);
            if (options.layout == nullptr) {
                std::fprintf(stderr, "keywright-review: unknown layout \"%s\"; the layouts are %s\n", value,
                             kw::layout_names().c_str());
                return false;
            }
            continue;
        }
        // A number that fails its range falls through the remaining tests, whose flags do not
        // match, to the same return false that an unknown flag reaches.
        if (flag == "--seeds" && parse_number(value, 1, 1000, options.seeds)) continue;
        if (flag == "--lines" && parse_number(value, 1, 100000, options.lines)) continue;
        if (flag == "--width" && parse_number(value, 8, 160, options.width)) continue;
        return false;
    }
    return true;
}

int block_count(const kw::WordList& words, int group, int level) {
    kw::WordCursor cursor;
    // The seek leaves the cursor at the block of this group and level, and the first code read
    // there is its entry count, so nothing may be read in between.
    kw::seek_block(cursor, words, group, level);
    return kw::read_code(cursor, words);
}

// Entries per group and level; the cell of the first level the templates ask
// the group for is marked "<" (">" when it is still empty there, a fault).
void print_coverage(const kw::Layout& layout, const kw::WordList& words) {
    const std::string_view letters = kw::letter_order(layout);
    std::array<int, kw::REACH_WORD_GROUPS> first_key{};
    first_key.fill(-1);
    // Walking down from the highest key level lets the lowest one write last: a group asked for at
    // levels 9 and 5 gets 9 first and ends with 5. A group no level asks for keeps -1.
    for (int k = kw::REACH_KEY_LEVELS - 1; k >= 0; --k) {
        const kw::KeyLevelReach reach = kw::reach_at(k, layout.key_order);
        for (int g = 0; g < kw::REACH_WORD_GROUPS; ++g) {
            if (reach.groups.test(static_cast<std::size_t>(g))) first_key[static_cast<std::size_t>(g)] = k;
        }
    }
    std::printf("Entries per word group and letter level; < marks the first level asked for\n");
    std::printf("(at the key level in the last column), > the same where no entry is there yet.\n\n");
    std::printf("group");
    for (int level = 0; level < kw::WORD_LEVEL_COUNT; ++level) {
        // Column 0 is headed '0', and column 1 takes letters[4], the fifth letter of the order,
        // since the first four have no column of their own.
        std::printf("%4c", level == 0 ? '0' : letters[static_cast<std::size_t>(level + 3)]);
    }
    std::printf("  total  key\n");
    for (int g = 0; g < kw::WORD_GROUP_COUNT; ++g) {
        const int key = first_key[static_cast<std::size_t>(g)];
        // For a group never asked for, -1 matches no column, so its row carries no mark and its
        // key column shows -1.
        const int asked = key < 0 ? -1 : kw::letter_level_at(key, layout.key_order);
        int total = 0;
        int below = 0;
        std::printf("%5d", g);
        for (int level = 0; level < kw::WORD_LEVEL_COUNT; ++level) {
            const int n = block_count(words, g, level);
            total += n;
            // Sums the entries from level 0 up to the asked level. With counts 2, 0, 0 and asked
            // level 2, below is 2, so the empty cell at level 2 still gets "<"; ">" needs all
            // levels up to there to be empty.
            if (level <= asked) below += n;
            const char mark = level != asked ? ' ' : (below > 0 ? '<' : '>');
            if (n == 0) {
                std::printf("   %c", level == asked ? mark : '.');
            } else {
                // Three digits and a mark fill the same four characters as an empty cell and a
                // heading, which keeps the columns aligned up to 999 entries.
                std::printf("%3d%c", n, mark);
            }
        }
        std::printf("%7d  %3d\n", total, key);
    }
}

void print_measures(const Options& options) {
    const kw::Layout& layout = *options.layout;
    std::vector<std::uint16_t> seeds;
    // Gives 1, 7920, 15839 and so on. The cast wraps at 65536, so s = 9 turns 71272 into 5736. As
    // 7919 is odd, the at most 1000 seeds stay distinct after wrapping.
    for (int s = 0; s < options.seeds; ++s) seeds.push_back(static_cast<std::uint16_t>(1 + s * 7919));
    std::printf("\nGenerated text: %d seeds x %d lines of width %d per key level.\n", options.seeds, options.lines,
                options.width);
    std::printf("unlearnt: lines with a key not yet learnt; a+vowel: \"a\" before a vowel;\n");
    std::printf("repeats: the same word twice in a row, per line; new key: lines holding the key\n");
    std::printf("of the level; top word: the most frequent word of four letters or more and its\n");
    std::printf("share of the words of four letters or more; home keys: lines holding each.\n");
    std::printf("The tests hold: no unlearnt key and no \"a\" before a vowel; repeats at most 0.25 a line\n");
    std::printf("to key level 7 and 0.01 above; a top word at most 6%% of all words from key level 12\n");
    std::printf("and of the words of four letters or more from key level %d; in the home-key lessons\n",
                kw::review::first_long_word_variety_key_level(layout));
    std::printf("%c in 15%% of the lines and every other learnt home key in 10%%.\n\n",
                layout.key_order[kw::LAYOUT_HOME_KEYS / 2]);
    std::printf("key  unlearnt  a+vowel  repeats  new key  top word\n");
    for (int key_level = FIRST_KEY_LEVEL; key_level < kw::REACH_KEY_LEVELS; ++key_level) {
        const kw::review::TextMeasures m =
            kw::review::measure_key_level(layout, key_level, options.width, options.lines, seeds);
        std::printf("%3d  %8d  %7d  %7.3f  %6.1f%%  %-16s %5.1f%%", key_level, m.unlearnt_lines, m.a_before_vowel,
                    m.repeats_per_line(), 100.0 * m.new_key_share(), m.top_word.c_str(), 100.0 * m.top_word_share());
        // The limit also keeps k at 7 or below, as home_key_share indexes its array without a
        // check.
        if (key_level <= LAST_HOME_KEY_LEVEL) {
            std::printf("  home keys");
            for (int k = 0; k <= key_level; ++k) {
                std::printf(" %c %3.0f%%", layout.key_order[static_cast<std::size_t>(k)],
                            100.0 * m.home_key_share(static_cast<std::size_t>(k)));
            }
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: keywright-review [--layout NAME] [--seeds N] [--lines N] [--width W] | --samples\n");
        return 2;
    }
    // The document has its own fixed width, line count and seed, so --seeds, --lines and --width
    // have no effect on this path.
    if (options.samples) {
        std::fputs(kw::review::samples_document(*options.layout).c_str(), stdout);
        return 0;
    }
    if (options.layout->id != kw::LayoutId::QWERTY) {
        // The %s needs a terminated string; the temporary copy of the title lives until printf
        // returns.
        std::printf("The %s layout's word list.\n\n", std::string(options.layout->title).c_str());
    }
    print_coverage(*options.layout, kw::builtin_word_list(options.layout->id));
    print_measures(options);
    return 0;
}
