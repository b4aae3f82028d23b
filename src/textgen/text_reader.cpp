// Reading test and help files word by word, in blocks through the files
// of the platform.
#include "textgen/text_reader.h"

#include <algorithm>
#include <climits>

#include "platform/files.h"
#include "textgen/test_file_cipher.h"

namespace kw {
namespace {

constexpr std::size_t BLOCK_BYTES = 4096;

bool next_word(FileWords& words, int& spaces) {
    return words.reader.next_file_word(words.state, spaces) == FileToken::WORD;
}

char capital(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

void append_keys(WordBuffer& word, std::string_view keys) {
    for (const char key : keys) word.push_back(capital(key));
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool TextReader::open(const Files& files, std::string name, std::uint64_t offset) {
    close();
    if (!files.can_read(name)) return false;
    files_ = &files;
    name_ = std::move(name);
    next_offset_ = offset;
    end_offset_ = offset + MAX_TEXT_FILE_BYTES;
    const auto header = files.read_at(name_, offset, ENCRYPTED_HEADER_BYTES);
    encrypted_ = header && !header->empty() && (*header)[0] == ENCRYPTED_MARKER;
    if (encrypted_) {
        // A file cut off inside its count has an empty text.
        const std::size_t got = header->size();
        text_count_ = got == ENCRYPTED_HEADER_BYTES
                          ? static_cast<std::uint16_t>((*header)[1] | (*header)[2] << 8)
                          : 0;
        next_offset_ = offset + got;
    }
    return true;
}

void TextReader::close() { *this = TextReader{}; }

int TextReader::store_help_char(WordBuffer& word, int c) {
    const std::string_view order = help_layout->key_order;
    if (c == '*') {
        append_keys(word, order.substr(0, LAYOUT_HOME_KEYS / 2));
    } else if (c == '#') {
        append_keys(word, order.substr(LAYOUT_HOME_KEYS / 2, LAYOUT_HOME_KEYS / 2));
    } else if (c == '~') {
        word.append(help_layout_title.empty() ? help_layout->title : help_layout_title);
    } else if (c == '`') {
        // Anything but two digits after it leaves the character as it is.
        const int tens = read_text_char();
        if (!is_digit(tens)) {
            word.push_back('`');
            return tens;
        }
        const int units = read_text_char();
        if (!is_digit(units)) {
            word.push_back('`');
            word.push_back(static_cast<char>(tens));
            return units;
        }
        const std::size_t key = static_cast<std::size_t>((tens - '0') * 10 + units - '0');
        if (key < order.size()) {
            word.push_back(capital(order[key]));
        } else {
            word.push_back('`');
            word.push_back(static_cast<char>(tens));
            word.push_back(static_cast<char>(units));
        }
    } else {
        word.push_back(static_cast<char>(c));
    }
    return read_text_char();
}

int TextReader::next_byte() {
    if (block_pos_ == block_.size()) {
        if (physical_end_ || files_ == nullptr || next_offset_ >= end_offset_) return -1;
        auto block = files_->read_at(
            name_, next_offset_,
            static_cast<std::size_t>(std::min<std::uint64_t>(BLOCK_BYTES, end_offset_ - next_offset_)));
        // A file that vanishes while it is read ends where it was. NUL bytes
        // are no part of a plain text, and a whole block of them is a file
        // that holds nothing more (a sparse one can hold a terabyte).
        const auto nothing = [](std::uint8_t b) { return b == 0; };
        if (!block || block->empty() ||
            (!encrypted_ && block->size() == BLOCK_BYTES &&
             std::all_of(block->begin(), block->end(), nothing))) {
            physical_end_ = true;
            return -1;
        }
        block_ = std::move(*block);
        block_pos_ = 0;
        next_offset_ += block_.size();
    }
    return block_[block_pos_++];
}

int TextReader::read_text_char() {
    if (space_owed_) {
        space_owed_ = false;
        return ' ';
    }
    if (encrypted_) {
        if (text_pos_ >= text_count_) return -1;
        const int stored = next_byte();
        if (stored < 0) return -1;
        return decrypt_char(static_cast<std::uint8_t>(stored), text_pos_++);
    }
    while (!text_ended_) {
        const int byte = next_byte();
        if (byte < 0 || byte == TEXT_END_BYTE) {
            text_ended_ = true;
            break;
        }
        if (!skipped_in_text(static_cast<std::uint8_t>(byte))) return byte;
    }
    return -1;
}

FileToken TextReader::next_file_word(TextGenState& state, int& spaces) {
    state.sentence_start = false;
    spaces = 0;
    int c = read_text_char();
    while (c >= 0 && c <= ' ') {
        if (spaces < INT_MAX) ++spaces;
        c = read_text_char();
    }
    if (help_markers_on && c == '@') {
        help_paragraph_mark = true;
        return FileToken::PARAGRAPH_MARK;
    }
    if (help_markers_on && c == '^') {
        help_end_mark = true;
        return FileToken::END_MARK;
    }
    if (c < 0) return FileToken::TEXT_END;
    // A word longer than the word buffer keeps its first 144 characters; the
    // rest of it is read and dropped, so that the next word is the one after
    // it. (The line filler cuts such a word at the line's width anyway.)
    WordBuffer& word = state.word_buffer;
    word.clear();
    while (c > ' ') {
        if (help_markers_on) {
            c = store_help_char(word, c);
        } else {
            word.push_back(static_cast<char>(c));
            c = read_text_char();
        }
    }
    // The character that ended the word is read again as a space.
    space_owed_ = true;
    return FileToken::WORD;
}

TokenSource file_word_source(FileWords& words) {
    return {FunctionRef<bool(int&)>::bind<next_word>(words), 0};
}

}  // namespace kw
