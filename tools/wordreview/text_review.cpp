// Measuring generated drill text, and the sample document of drill lines.
#include "text_review.h"

#include <cctype>
#include <sstream>
#include <utility>

#include "textgen/builtin_word_list.h"
#include "textgen/sample_student.h"

namespace kw::review {

namespace {

// Splits generated lines into bare lower-case words and adds up counts that TextMeasures later
// turns into shares. measure_key_level feeds a TextTally one run per seed through add_run and then
// asks measures for the sums, with the top word picked at that point. samples_document skips the
// tally and writes out lines from the same generator, sample_lines.
bool holds_key(std::string_view line, char key) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    return line.find(key) != std::string_view::npos || line.find(upper) != std::string_view::npos;
}

bool starts_with_vowel(std::string_view word) {
    return !word.empty() && std::string_view("aeiou").find(word.front()) != std::string_view::npos;
}

// The key levels docs/samples.txt shows and how it calls keywright-sample.
constexpr int SampleKeyLevels[] = {3, 5, 7, 8, 9, 12, 16, 20, 24, 28, 32, 36, 40, 45, 50, 63};
// These constants feed both the command printed in the document and the call that makes its lines,
// so the two agree.
constexpr int SAMPLE_WIDTH = 72;
constexpr int SAMPLE_LINES = 6;
constexpr std::uint16_t SAMPLE_SEED = 11;

}  // namespace

std::vector<std::string> text_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ') ++end;
        std::string_view token = text.substr(i, end - i);
        // Quotes, brackets and signs around a word, and the punctuation after
        // it, are not part of it; what stands inside it is.
        while (!token.empty() && !std::isalnum(static_cast<unsigned char>(token.front()))) token.remove_prefix(1);
        while (!token.empty() && !std::isalnum(static_cast<unsigned char>(token.back()))) token.remove_suffix(1);
        // A token made only of signs, such as "--", is stripped to nothing and gives no word, so
        // callers never see an empty one.
        if (!token.empty()) {
            std::string word(token);
            // The cast matters because tolower is undefined for a negative char.
            for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            words.push_back(word);
        }
        i = end;
    }
    return words;
}

bool uses_only_learnt_keys(std::string_view line, int key_level, const Layout& layout) {
    for (const char c : line) {
        if (c == ' ') continue;
        // A negative index means the layout has no key for the character, which counts as not
        // learnt.
        const int k = key_index(layout, c);
        if (k < 0 || k > key_level) return false;
    }
    return true;
}

void TextTally::add_run(std::span<const std::string> lines) {
    // Starts empty for each run, so the last word of one seed's text never pairs with the first of
    // the next, while pairs across lines do count.
    std::string previous;
    for (const std::string& line : lines) {
        ++sums_.lines;
        if (!uses_only_learnt_keys(line, key_level_, *layout_)) ++sums_.unlearnt_lines;
        for (std::size_t k = 0; k < HOME_KEY_COUNT; ++k) {
            if (holds_key(line, layout_->key_order[k])) ++sums_.home_key_lines[k];
        }
        if (holds_key(line, layout_->key_order[static_cast<std::size_t>(key_level_)])) ++sums_.new_key_lines;
        for (std::string& word : text_words(line)) {
            ++sums_.words;
            if (word.size() >= FREQUENT_WORD_MIN_CHARS) {
                // Rises together with counts_, so the top word's share cannot exceed 1.
                ++sums_.long_words;
                ++counts_[word];
            }
            if (word == previous) ++sums_.repeated_words;
            // Punctuation is already gone, so "a, apple" counts here too.
            if (previous == "a" && starts_with_vowel(word)) ++sums_.a_before_vowel;
            // The move empties word, so it has to follow every use of it.
            previous = std::move(word);
        }
    }
}

TextMeasures TextTally::measures() const {
    // Works on a copy, so a tally can be read and then given more runs.
    TextMeasures m = sums_;
    for (const auto& [word, count] : counts_) {
        // The map runs in alphabetical order and only a higher count replaces the top word, so of
        // "kids" and "seed" with 5 each, "kids" stays. Without long words the name stays empty and
        // the count 0.
        if (count > m.top_word_count) {
            m.top_word = word;
            m.top_word_count = count;
        }
    }
    return m;
}

TextMeasures measure_key_level(const Layout& layout, int key_level, int width, int lines,
                               std::span<const std::uint16_t> seeds) {
    const WordList words = builtin_word_list(layout.id);
    TextTally tally(layout, key_level);
    // One tally takes all seeds, so the shares are over their lines together, not averages per
    // seed.
    for (const std::uint16_t seed : seeds) tally.add_run(sample_lines(layout, words, key_level, width, lines, seed));
    return tally.measures();
}

std::string samples_document(const Layout& layout) {
    const WordList words = builtin_word_list(layout.id);
    // QWERTY's command needs no --layout; its lines are docs/samples.txt.
    const bool qwerty = layout.id == LayoutId::QWERTY;
    // The option brings its own trailing space, so leaving it out for QWERTY leaves no double
    // space in the command.
    const std::string layout_option = qwerty ? std::string() : "--layout " + std::string(layout.name) + " ";
    std::ostringstream out;
    out << "Drill lines as a student meets them, printed by\n"
        << "keywright-sample " << layout_option << "--key-level N --width " << SAMPLE_WIDTH << " --lines "
        << SAMPLE_LINES << " --seed " << SAMPLE_SEED << "\n"
        << "(every key weight 100; the letters among the first N + 1 keys learnt).\n";
    if (qwerty) out << "Regenerate with: keywright-review --samples > docs/samples.txt\n";
    for (const int key_level : SampleKeyLevels) {
        out << "\n== key level " << key_level << '\n';
        for (const std::string& line :
             sample_lines(layout, words, key_level, SAMPLE_WIDTH, SAMPLE_LINES, SAMPLE_SEED)) {
            out << line << '\n';
        }
    }
    return out.str();
}

}  // namespace kw::review
