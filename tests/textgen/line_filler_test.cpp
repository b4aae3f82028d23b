// The line filler with a scripted token source: wrapping at the last blank,
// the carry-over into the next line, the cut of a word longer than the line,
// the spacing the source asks for, the end of the text, the fresh start, and
// input far larger than the line being built.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "textgen/line_filler.h"

namespace kw {
namespace {

// Checks how a stream of tokens is cut into lines of a given width. A scripted source writes each
// token into the word buffer of the same state that fill_line works on, and reports the blanks
// wanted before it. fill_all calls fill_line again and again with one state, because the text left
// over from a line waits in that buffer for the next call. The tests then compare the finished
// lines, the end flag and the buffer with what is expected.
struct ScriptedTokens {
    TextGenState& state;
    std::vector<std::pair<int, std::string>> tokens;  // spaces before, token
    std::size_t next = 0;

    // Once the script is used up this returns false and leaves both spaces and the buffer alone,
    // so asking again is harmless.
    bool operator()(int& spaces) {
        if (next == tokens.size()) return false;
        spaces = tokens[next].first;
        state.word_buffer.assign(tokens[next].second);
        ++next;
        return true;
    }
};

struct FilledLine {
    std::string text;
    // What fill_line returned: true only when no text is left for another line, so a line with a
    // carry-over behind it has false.
    bool end;
};

// Fills lines until the source ends (or eight lines).
std::vector<FilledLine> fill_all(std::vector<std::pair<int, std::string>> tokens, int width, int overshoot = 0) {
    TextGenState state;
    // The script keeps a reference to the state, so it must be the very state handed to fill_line
    // below; tokens written to another one would never reach the line.
    ScriptedTokens script{state, std::move(tokens)};
    const TokenSource source{script, overshoot};
    std::vector<FilledLine> lines;
    std::vector<char> dest(static_cast<std::size_t>(width) + 1);
    // The bound stops the loop even if fill_line never reports the end; the last entry then has
    // end false.
    for (int i = 0; i < 8; ++i) {
        const bool end = fill_line(state, dest, width, source);
        lines.push_back({dest.data(), end});
        // Left true, this flag would make the next call drop the carried text.
        state.sentence_start = false;
        if (end) break;
    }
    return lines;
}

std::vector<std::string> texts(const std::vector<FilledLine>& lines) {
    std::vector<std::string> out;
    for (const FilledLine& l : lines) out.push_back(l.text);
    return out;
}

TEST(FillLine, WrapsAtTheLastBlankAndCarriesTheRestOver) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> tokens;
        int width;
        std::vector<std::string> lines;
    };
    // The text "abcd efgh ijkl" has its second blank at index 9, so widths 10 and 9 both cut
    // there. A word with no blank to cut at loses its tail: "abcdefghij" at width 5 gives "abcde",
    // and "fghij" does not come back on the next line.
    const Case cases[] = {
        {"everything fits", {{1, "aa"}, {1, "bb"}, {1, "cc"}}, 10, {"aa bb cc"}},
        {"blank before the width", {{1, "abcd"}, {1, "efgh"}, {1, "ijkl"}}, 10, {"abcd efgh", "ijkl"}},
        {"blank right at the width", {{1, "abcd"}, {1, "efgh"}, {1, "ijkl"}}, 9, {"abcd efgh", "ijkl"}},
        {"exactly the width", {{1, "abcd"}, {1, "efgh"}}, 9, {"abcd efgh"}},
        {"spaces kept inside", {{1, "ab"}, {2, "cd"}, {0, ","}}, 20, {"ab  cd,"}},
        {"no leading spaces after the cut", {{1, "abcd"}, {3, "efgh"}}, 6, {"abcd", "efgh"}},
        {"first token's spaces ignored", {{2, "ab"}, {1, "cd"}}, 10, {"ab cd"}},
        {"a blank inside a token", {{1, "aaaa bbbb cccc dddd"}}, 10, {"aaaa bbbb", "cccc dddd"}},
        {"a word longer than the line", {{1, "abcdefghij"}, {1, "xy"}}, 5, {"abcde", "xy"}},
        {"a long word after a short one", {{1, "ab"}, {1, "cdefghijklmn"}, {1, "op"}}, 8, {"ab", "cdefghij", "op"}},
        {"nothing at all", {}, 10, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = fill_all(c.tokens, c.width);
        EXPECT_EQ(texts(lines), c.lines);
        // Shows that fill_all stopped because the text ran out and not at its eight-line bound.
        // Even an empty script gives one line, empty and marked as the end.
        EXPECT_TRUE(lines.back().end);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_FALSE(lines[i].end);
    }
}

TEST(FillLine, GeneratedTextGathersPastTheWidthBeforeCutting) {
    // With room to run on past the width, the same cut is found inside a
    // later token, and nothing is lost.
    const std::vector<std::pair<int, std::string>> tokens = {
        {1, "one two"}, {1, "three four five"}, {1, "six"}, {1, "seven eight nine ten"}, {1, "eleven"}};
    const auto file = fill_all(tokens, 12, 0);
    const auto generated = fill_all(tokens, 12, GENERATED_OVERSHOOT);
    // At width 12 "one two three" would take 13 characters, so the first line stops after "two";
    // "five six seven" would take 14, so "seven" moves down.
    const std::vector<std::string> expected = {"one two", "three four", "five six", "seven eight", "nine ten", "eleven"};
    EXPECT_EQ(texts(file), expected);
    EXPECT_EQ(texts(generated), expected);
}

TEST(FillLine, AFreshStartDropsTheCarryOver) {
    TextGenState state;
    ScriptedTokens script{state, {{1, "abcd"}, {1, "efgh"}, {1, "ijkl"}, {1, "mn"}}};
    const TokenSource source{script, 0};
    char dest[11];
    EXPECT_FALSE(fill_line(state, dest, 10, source));
    EXPECT_STREQ(dest, "abcd efgh");
    EXPECT_EQ(state.word_buffer.view(), "ijkl");
    state.sentence_start = true;
    EXPECT_TRUE(fill_line(state, dest, 10, source));
    EXPECT_STREQ(dest, "mn");
    EXPECT_TRUE(state.word_buffer.empty());
}

TEST(FillLine, HugeWordsAndRunsOfSpacesStayWithinTheLine) {
    const std::string huge(WORD_BUFFER_CHARS, 'w');
    // Runs of 500 and 1000 blanks exceed the widest line, and width 1 leaves room for a single
    // character.
    for (int width : {1, 10, 40, 70, 72, 80}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const auto lines = fill_all({{1, "ab"}, {500, huge}, {1000, huge}, {1, "cd"}, {300, "ef"}}, width, 0);
        for (const FilledLine& l : lines) {
            EXPECT_LE(l.text.size(), static_cast<std::size_t>(width)) << l.text;
            EXPECT_FALSE(l.text.starts_with(' ')) << l.text;
            EXPECT_FALSE(l.text.ends_with(' ')) << l.text;
        }
        const auto generated = fill_all({{1, "ab"}, {1, huge + " " + huge}, {1, "cd"}}, width, GENERATED_OVERSHOOT);
        for (const FilledLine& l : generated) EXPECT_LE(l.text.size(), static_cast<std::size_t>(width)) << l.text;
    }
}

}  // namespace
}  // namespace kw
