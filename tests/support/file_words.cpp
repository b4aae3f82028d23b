// Reading test files word by word for the tests, and encrypting them.
#include "support/file_words.h"

#include <gtest/gtest.h>

#include "textgen/test_file_cipher.h"

namespace kw::test {

FileWords read_words(TextReader& reader, FileToken* end) {
    TextGenState state;
    FileWords words;
    int spaces = 0;
    FileToken got = FileToken::WORD;
    // One state serves the whole loop, with each word copied out of its buffer before the next
    // call. The token that stops the loop isn't stored as a word; it goes out through end alone.
    while ((got = reader.next_file_word(state, spaces)) == FileToken::WORD)
        words.emplace_back(spaces, std::string(state.word_buffer.view()));
    if (end != nullptr) *end = got;
    return words;
}

FileWords read_file_words(const Files& files, const std::string& name, bool help_markers,
                          FileToken* end) {
    TextReader reader;
    EXPECT_TRUE(reader.open(files, name)) << name;
    // Set before the first word is read, so that the choice holds for the whole file.
    reader.help_markers_on = help_markers;
    return read_words(reader, end);
}

std::string encrypted_text(const std::string& plain) {
    const auto bytes = encrypt_test_text(std::vector<std::uint8_t>(plain.begin(), plain.end()));
    EXPECT_TRUE(bytes) << "a text too long to encrypt";
    // When the encryption fails the test is marked failed and gets an empty string, so the
    // optional is never read while empty.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace kw::test
