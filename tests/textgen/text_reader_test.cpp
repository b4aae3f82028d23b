// The reader of test and help files on small files: the spacing before each
// word with either kind of line end, the end of the text, the encrypted form
// read from known bytes, the help markers, and files that are no test at
// all; and the line filler fed by the reader.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/layout.h"
#include "platform/files.h"
#include "support/file_words.h"
#include "support/screen_helpers.h"
#include "textgen/text_reader.h"

namespace kw {
namespace {

// A literal that may hold NUL bytes.
template <std::size_t N>
std::string bin(const char (&text)[N]) {
    // N includes the NUL that the compiler puts after a literal, hence N - 1. The length is given
    // explicitly because the constructor from a plain pointer would stop at the first NUL: "o\0ne
    // two" has to give 8 bytes, not 1.
    return std::string(text, N - 1);
}

using Words = test::FileWords;

// Each word is paired with the count of whitespace before it. The end starts as WORD, a value no
// finished reading is expected to have, so an end that was not filled in fails the check for
// TEXT_END.
struct Read {
    Words words;
    FileToken end = FileToken::WORD;  // what ended the reading: the end of the text, or a marker
};

// Puts the bytes into a real file and reads them back through Files, so opening and reading are
// exercised as well as the splitting into words. The result holds strings of its own and stays
// valid after the directory and the reader's objects are gone.
Read read_file(const std::string& bytes, bool help_markers = false) {
    test::TempDir dir;
    dir.write("t.tst", bytes);
    Files files(dir.path());
    Read read;
    read.words = test::read_file_words(files, "t.tst", help_markers, &read.end);
    return read;
}

TEST(TextReader, CountsTheWhitespaceBeforeEachWordAndEndsWithTheText) {
    struct Case {
        const char* name;
        std::string file;
        Words words;
    };
    // Only a first byte of 1 selects the encrypted form; then come a two-byte count, low byte
    // first, and the text. Each byte was rotated left and is read by rotating right, by 3, 6, 1,
    // 5, 2, 7, 4 bits and round again: 0xa2 turned right by 3 is 0x54, "T". The count and the
    // file's length both limit the text, whichever is less. The literals with \x02 and \x1a are
    // split because a hex escape swallows any hex digits that follow it.
    const Case cases[] = {
        {"two spaces after a full stop", "End.  Next one", {{0, "End."}, {2, "Next"}, {1, "one"}}},
        {"a line break, LF", "one\ntwo\n", {{0, "one"}, {1, "two"}}},
        {"a line break, CR LF", "one\r\ntwo\r\n", {{0, "one"}, {1, "two"}}},
        {"a blank line, LF", "one\n\ntwo", {{0, "one"}, {2, "two"}}},
        {"a blank line, CR LF", "one\r\n\r\ntwo", {{0, "one"}, {2, "two"}}},
        {"a tab and a line end", "a\t\nb", {{0, "a"}, {2, "b"}}},
        {"leading whitespace counted", "  \tlate", {{3, "late"}}},
        {"the first byte is not 1", "A test", {{0, "A"}, {1, "test"}}},
        {"a first byte of 2 is whitespace",
         "\x02"
         "abc",
         {{1, "abc"}}},
        {"NULs skipped inside a word", bin("o\0ne two"), {{0, "one"}, {1, "two"}}},
        {"Ctrl-Z ends the text", "one two\x1a three", {{0, "one"}, {1, "two"}}},
        {"no line end at the end", "last", {{0, "last"}}},
        {"markers are letters in a test file", "@ ^a b*#", {{0, "@"}, {1, "^a"}, {1, "b*#"}}},
        {"empty", "", {}},
        {"only whitespace", " \r\n\t\n  \n", {}},
        {"Ctrl-Z first",
         "\x1a"
         "words after it",
         {}},
        // Encrypted: the marker, a count of 11 or 10, and "Two  words" with
        // and without its line end, rotated by 3, 6, 1, 5, 2, 7, 4, 3, ...
        {"encrypted with a final line break",
         bin("\x01\x0b\x00\xa2\xdd\xde\x04\x80\xbb\xf6\x93\x19\xe6\x04"),
         {{0, "Two"}, {2, "words"}}},
        {"encrypted without a final line break",
         bin("\x01\x0a\x00\xa2\xdd\xde\x04\x80\xbb\xf6\x93\x19\xe6"),
         {{0, "Two"}, {2, "words"}}},
        {"encrypted, a tab and a line end became two spaces",
         bin("\x01\x04\x00\x0b\x08\x40\x4c"),
         {{0, "a"}, {2, "b"}}},
        {"encrypted, shorter than its count",
         bin("\x01\x40\x00\xa2\xdd\xde\x04\x80\xbb"),
         {{0, "Two"}, {2, "w"}}},
        {"encrypted, the count ends inside a word",
         bin("\x01\x07\x00\xa2\xdd\xde\x04\x80\xbb\xf6\x93\x19\xe6"),
         {{0, "Two"}, {2, "wo"}}},
        {"encrypted, cut off inside its count", bin("\x01\x05"), {}},
        {"encrypted, nothing counted", bin("\x01\x00\x00\xa2\xdd"), {}},
    };
    // Every case must end with TEXT_END, the empty and the broken files too. Whitespace after the
    // last word yields no word of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = read_file(c.file);
        EXPECT_EQ(read.words, c.words);
        EXPECT_EQ(read.end, FileToken::TEXT_END);
    }
}

TEST(TextReader, TheEndOfTheTextStaysTheEnd) {
    // Both files have bytes behind their end: " two" after the Ctrl-Z, and a second 0x0b after a
    // count of 1. A reader that forgot it had finished would return them on a later call.
    for (const std::string& file : {std::string("one \x1a two"), bin("\x01\x01\x00\x0b\x0b")}) {
        test::TempDir dir;
        dir.write("t.tst", file);
        Files files(dir.path());
        TextReader reader;
        ASSERT_TRUE(reader.open(files, "t.tst"));
        TextGenState state;
        int spaces = 0;
        // A word that runs into the end is still handed out as a WORD; the end is reported by the
        // next call. In the encrypted file the word is the single letter "a".
        EXPECT_EQ(reader.next_file_word(state, spaces), FileToken::WORD);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(reader.next_file_word(state, spaces), FileToken::TEXT_END);
        // Reading by character shares the position and the end with reading by word, so it must be
        // at the end as well.
        EXPECT_EQ(reader.read_text_char(), -1);
    }
}

TEST(TextReader, ReadTextCharGivesTheTextAndThenMinusOne) {
    struct Case {
        const char* name;
        std::string file;
        std::string text;
    };
    // Unlike the word reader, this level passes whitespace on unchanged: the LF stays in the plain
    // text, and the encrypted one gives the two spaces it was stored with. The split before "d"
    // keeps that letter out of the \x1a escape.
    const Case cases[] = {
        {"plain, CR and NUL skipped",
         bin("a\r\nb\0c\x1a"
             "d"),
         "a\nbc"},
        {"encrypted", bin("\x01\x04\x00\x0b\x08\x40\x4c"), "a  b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        dir.write("t.tst", c.file);
        Files files(dir.path());
        TextReader reader;
        ASSERT_TRUE(reader.open(files, "t.tst"));
        // The form of the file is known as soon as it is open, before any character is read.
        EXPECT_EQ(reader.encrypted(), c.file[0] == '\x01');
        std::string text;
        // The character stays an int until it has been tested, since -1 marks the end and lies
        // outside the range of a byte.
        for (int ch = reader.read_text_char(); ch >= 0; ch = reader.read_text_char())
            text += static_cast<char>(ch);
        EXPECT_EQ(text, c.text);
    }
}

TEST(TextReader, HelpMarkersEndParagraphsAndTopicsAndStandForTheHomeKeys) {
    test::TempDir dir;
    // "@" counts as a marker only at the start of a word, so "e@mail" stays whole, while "*" is
    // replaced inside a word too. No layout is set here, and the home keys come out as QWERTY's.
    dir.write("KW.HLP", "Keys * and #, e@mail x*y.\r\n@Next para.  ^ unread");
    Files files(dir.path());
    TextReader reader;
    ASSERT_TRUE(reader.open(files, "KW.HLP"));
    reader.help_markers_on = true;
    FileToken got = FileToken::WORD;
    // The extra parentheses around Words{...} are needed: the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    EXPECT_EQ(
        test::read_words(reader, &got),
        (Words{{0, "Keys"}, {1, "ASDF"}, {1, "and"}, {1, "JKL;,"}, {1, "e@mail"}, {1, "xASDFy."}}));
    EXPECT_EQ(got, FileToken::PARAGRAPH_MARK);
    EXPECT_TRUE(reader.help_paragraph_mark);
    EXPECT_FALSE(reader.help_end_mark);

    // The caller clears the mark before reading on, so the last check shows that the second
    // reading did not raise it again. "Next" then comes with 0 spaces: the line break before the
    // "@" is not carried over to it.
    reader.help_paragraph_mark = false;
    EXPECT_EQ(test::read_words(reader, &got), (Words{{0, "Next"}, {1, "para."}}));
    EXPECT_EQ(got, FileToken::END_MARK);
    EXPECT_TRUE(reader.help_end_mark);
    EXPECT_FALSE(reader.help_paragraph_mark);
}

// The help names the class's keys and layout: '*' and '#' the home keys of
// each hand, '`' and two digits a key of the order, '~' the layout; any
// other use of '`' stays as it is, and without the help markers all do.
TEST(TextReader, HelpMarkersNameTheKeysAndTheLayoutOfTheClass) {
    // Key numbers count from 00, so in QWERTY `00 is A, `07 is ; and `08 is E. In "`08." the full
    // stop is ordinary text, which gives ".." where key 08 is itself the full stop. `x, `6 and
    // a`1b lack two digits, and `64 lies past the last key.
    const std::string text = "'*' #, `00`07 (`28) `08. ~ `x `6 `64 a`1b";
    struct Case {
        const Layout* layout;
        bool help_markers;
        Words words;
    };
    // The last case sets a layout but leaves the markers off: the layout alone must change
    // nothing.
    const Case cases[] = {
        {&QwertyLayout, true,
         {{0, "'ASDF'"}, {1, "JKL;,"}, {1, "A;"}, {1, "(Z)"}, {1, "E."}, {1, "QWERTY"}, {1, "`x"}, {1, "`6"},
          {1, "`64"}, {1, "a`1b"}}},
        {&DvorakLayout, true,
         {{0, "'AOEU'"}, {1, "HTNS,"}, {1, "AS"}, {1, "(;)"}, {1, ".."}, {1, "Dvorak"}, {1, "`x"}, {1, "`6"},
          {1, "`64"}, {1, "a`1b"}}},
        {&ColemakLayout, true,
         {{0, "'ARST'"}, {1, "NEIO,"}, {1, "AO"}, {1, "(;)"}, {1, ".."}, {1, "Colemak"}, {1, "`x"}, {1, "`6"},
          {1, "`64"}, {1, "a`1b"}}},
        {&DvorakLayout, false,
         {{0, "'*'"}, {1, "#,"}, {1, "`00`07"}, {1, "(`28)"}, {1, "`08."}, {1, "~"}, {1, "`x"}, {1, "`6"},
          {1, "`64"}, {1, "a`1b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout->name) + (c.help_markers ? " with" : " without") + " help markers");
        test::TempDir dir;
        dir.write("KW.HLP", text);
        Files files(dir.path());
        TextReader reader;
        ASSERT_TRUE(reader.open(files, "KW.HLP"));
        reader.help_markers_on = c.help_markers;
        reader.help_layout = c.layout;
        EXPECT_EQ(test::read_words(reader), c.words);
    }
}

TEST(TextReader, OpensAtAnOffsetAsAHelpTopicDoes) {
    test::TempDir dir;
    dir.write("KW.HLP", "first topic ^second topic ^");
    Files files(dir.path());
    TextReader reader;
    // "first topic ^" takes bytes 0 to 12, so 13 is the "s" of "second". An offset of 12 would
    // start on the "^" and end the topic at once.
    ASSERT_TRUE(reader.open(files, "KW.HLP", 13));
    reader.help_markers_on = true;
    TextGenState state;
    int spaces = 0;
    ASSERT_EQ(reader.next_file_word(state, spaces), FileToken::WORD);
    EXPECT_EQ(state.word_buffer.view(), "second");
    // Beyond the end of the file: an empty topic.
    ASSERT_TRUE(reader.open(files, "KW.HLP", 500));
    EXPECT_EQ(reader.next_file_word(state, spaces), FileToken::TEXT_END);
}

TEST(TextReader, AWordLongerThanTheBufferKeepsItsStartAndTheNextWordFollows) {
    // 10000 letters are far more than the word buffer's 144. The rest of the word must be read and
    // dropped, not returned as further words, and the two spaces after it must still be counted
    // for "after".
    const std::string huge(10000, 'x');
    const Read read = read_file("before " + huge + "  after");
    ASSERT_EQ(read.words.size(), 3u);
    EXPECT_EQ(read.words[1], (std::pair<int, std::string>{1, std::string(144, 'x')}));
    EXPECT_EQ(read.words[2], (std::pair<int, std::string>{2, "after"}));
    // The help file's home-key signs grow a word by three; the buffer still holds.
    const Read help = read_file(std::string(100, '*') + " end", true);
    // 100 stars become 400 letters, so the limit has to hold while a sign is being expanded, not
    // just for each byte read.
    ASSERT_EQ(help.words.size(), 2u);
    EXPECT_EQ(help.words[0].second.size(), 144u);
    EXPECT_EQ(help.words[1].second, "end");
}

TEST(TextReader, AFileThatCannotBeReadReadsAsEmpty) {
    test::TempDir dir;
    Files files(dir.path());
    TextReader reader;
    // A failed open leaves a reader that can still be called: the next word is simply the end of
    // the text, so a caller need not treat a missing file apart from an empty one.
    EXPECT_FALSE(reader.open(files, "missing.tst"));
    EXPECT_FALSE(reader.is_open());
    TextGenState state;
    int spaces = 0;
    EXPECT_EQ(reader.next_file_word(state, spaces), FileToken::TEXT_END);
}

TEST(TextReader, ReadsFilesLargerThanOneBlock) {
    std::string text;
    // The text comes to 17223 bytes. With a number in every word, one that is lost, doubled or cut
    // where two blocks meet is found by its index. The CR LF after every ninth word puts line ends
    // among the spaces.
    for (int i = 0; i < 3000; ++i) text.append("w").append(std::to_string(i)).append(i % 9 == 8 ? "\r\n" : " ");
    const Read read = read_file(text);
    ASSERT_EQ(read.words.size(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.words[static_cast<std::size_t>(i)].second, std::string("w").append(std::to_string(i)));
    }
}

// A sparse or zeroed file and a huge one end in moments: a plain text is
// not read past a whole block of NUL bytes, and no text past 1 MiB.
TEST(TextReader, ReadingStopsAtABlockOfNulsAndAfterAMegabyte) {
    // Four bytes at a time reach 1048576 exactly, which makes 262144 words. "past" therefore
    // starts on the first byte beyond the limit, and the last "abc" is closed by its own space.
    std::string megabyte;
    while (megabyte.size() < (std::size_t{1} << 20)) megabyte += "abc ";
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t words;
        const char* last;
    };
    const Case cases[] = {
        {"NUL bytes inside a block are skipped", "one" + std::string(100, '\0') + " two", 2, "two"},
        {"a block of NUL bytes ends the text", "one two " + std::string(8192, '\0') + "three", 2,
         "two"},
        {"a word past the first megabyte is not read", megabyte + "past", 262144, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read read = read_file(c.bytes);
        // An ASSERT, because back() on an empty list would be undefined.
        ASSERT_EQ(read.words.size(), c.words);
        EXPECT_EQ(read.words.back().second, c.last);
        EXPECT_EQ(read.end, FileToken::TEXT_END);
    }
}

// The line filler fed by the reader, as a test screen fills its lines.
std::vector<std::string> fill_lines(const std::string& file, int width) {
    test::TempDir dir;
    dir.write("t.tst", file);
    Files files(dir.path());
    TextReader reader;
    EXPECT_TRUE(reader.open(files, "t.tst"));
    TextGenState state;
    state.sentence_start = true;
    // The words and fill_line work on the same state, so a word that is read is in the buffer
    // where the filler looks for it. The reader and the state must live as long as the source is
    // used.
    FileWords words{reader, state};
    const TokenSource source = file_word_source(words);
    std::vector<std::string> lines;
    // One more than the width, for the NUL that ends the line; the line is copied below as a C
    // string.
    std::vector<char> line(static_cast<std::size_t>(width) + 1);
    // The limit of 20 lines makes a source that never reports its end fail the comparison instead
    // of hanging the test.
    for (int i = 0; i < 20; ++i) {
        const bool end = fill_line(state, line, width, source);
        // The line is kept before the end is tested, since the call that reports the end can also
        // have put the last words into it.
        lines.emplace_back(line.data());
        if (end) break;
    }
    return lines;
}

TEST(TextReader, FillLineKeepsTheFilesSpacingAndCutsAtTheWidth) {
    // "Full stop.  Two" is 15 wide, and " spaces" would make it 22, so the word moves down.
    // Whitespace at a break is dropped: "then" has two line ends before it, yet starts its line
    // without spaces or an empty line above.
    const auto lines =
        fill_lines("Full stop.  Two spaces\r\nand a line\r\n\r\nthen a blank one.\r\n", 20);
    EXPECT_EQ(lines, (std::vector<std::string>{"Full stop.  Two", "spaces and a line",
                                               "then a blank one."}));
    // The reader hands over 144 letters, too many to follow "short", so they get a new line and
    // are cut at 72. The remainder is not carried on to the next line, which holds "tail".
    const auto long_word = fill_lines("short " + std::string(10000, 'y') + " tail", 72);
    EXPECT_EQ(long_word, (std::vector<std::string>{"short", std::string(72, 'y'), "tail"}));
}

}  // namespace
}  // namespace kw
