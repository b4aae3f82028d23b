// Test files for the tests: every word a file reads as, with the spaces
// before it, and the encrypted form of a plain text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "textgen/text_reader.h"

namespace kw::test {

using FileWords = std::vector<std::pair<int, std::string>>;  // spaces before, word

// The words up to the end of the text or a help marker; end, when given,
// receives what next_file_word returned there.
FileWords read_words(TextReader& reader, FileToken* end = nullptr);
FileWords read_file_words(const Files& files, const std::string& name, bool help_markers = false,
                          FileToken* end = nullptr);
std::string encrypted_text(const std::string& plain);

}  // namespace kw::test
