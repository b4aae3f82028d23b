// The reader of test files and of the help file: word by word through the
// platform's files, from a plain text or from the encrypted form, with the
// number of whitespace characters before each word, and for the help file
// its paragraph and end markers and the markers that name the class's keys
// and keyboard layout. Each activity that reads a file opens a reader of
// its own; the line filler takes it as a token source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/layout.h"
#include "textgen/line_filler.h"
#include "textgen/text_gen_state.h"

namespace kw {

class Files;

// What the reader found next: a word, the end of the text, or one of the
// help file's markers, the paragraph mark '@' and the end mark '^'.
enum class FileToken { WORD, TEXT_END, PARAGRAPH_MARK, END_MARK };

// No test or help file is longer than this; a reader reads no further into
// a file, so that a huge one cannot hold the program for hours.
inline constexpr std::uint64_t MAX_TEXT_FILE_BYTES = std::uint64_t{1} << 20;

class TextReader {
public:
    // Opens name from byte offset on (a help topic starts inside its file);
    // the byte there tells the encrypted form from plain text. A plain text
    // ends at a block of NUL bytes (a sparse or zeroed file) and, as any
    // text, after MAX_TEXT_FILE_BYTES. False, and a
    // reader whose text is empty, when the file cannot be read. Opening and
    // closing start afresh, the help markers off.
    bool open(const Files& files, std::string name, std::uint64_t offset = 0);
    void close();
    bool is_open() const { return files_ != nullptr; }
    bool encrypted() const { return encrypted_; }

    // The next word into state's word buffer, the whitespace characters read
    // before it counted in spaces (a line end counts one); with
    // help_markers_on, a marker at the start of a word instead. Clears the
    // line filler's fresh start, so that the text flows on from line to line.
    FileToken next_file_word(TextGenState& state, int& spaces);
    // The next character of the text, or -1 at its end.
    int read_text_char();

    // In a help word, '*' stands for the left hand's home keys and '#' for
    // the right hand's, '`' and two digits for the key at that place of the
    // key order (all in capitals), and '~' for the layout's name, all of
    // help_layout, so that the help names the keys the class learns.
    bool help_markers_on = false;
    const Layout* help_layout = &QwertyLayout;
    // What '~' gives in place of help_layout's title, when not empty: the
    // manual pages speak of no installation in particular.
    std::string_view help_layout_title;
    bool help_paragraph_mark = false;  // set at '@'; the help screen clears it
    bool help_end_mark = false;        // set at '^'

private:
    int next_byte();
    // Stores a help word's character c, or what its marker stands for;
    // the character after it.
    int store_help_char(WordBuffer& word, int c);

    const Files* files_ = nullptr;
    std::string name_;
    std::uint64_t next_offset_ = 0;  // of the block after the one held
    std::uint64_t end_offset_ = 0;   // past which nothing is read
    std::vector<std::uint8_t> block_;
    std::size_t block_pos_ = 0;
    bool physical_end_ = false;
    bool text_ended_ = false;  // a plain text's Ctrl-Z was read
    bool encrypted_ = false;
    bool space_owed_ = false;       // the character that ended the last word, given back as a space
    std::uint16_t text_count_ = 0;  // characters of an encrypted text
    std::uint16_t text_pos_ = 0;    // of them read so far
};

// The reader as the line filler's token source; its words go to state, and
// anything but a word ends the text the filler sees.
struct FileWords {
    TextReader& reader;
    TextGenState& state;
};
TokenSource file_word_source(FileWords& words);

}  // namespace kw
