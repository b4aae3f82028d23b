// The test files on disk: the picker that offers them for a disk test, the
// encryption and the instructor's summary, and the encryption itself, which
// rewrites a file only through a complete copy. The two forms of a file are
// in textgen/test_file_cipher.h, the reader of both in textgen/text_reader.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files.h"

namespace kw {

struct SessionContext;

inline constexpr const char* TEST_FILE_SUFFIX = ".tst";
inline constexpr std::size_t MAX_TEST_FILES = 8;
// What the picker's field and the result's label hold; a longer name is
// never offered.
inline constexpr std::size_t TEST_FILE_NAME_CHARS = 12;
inline constexpr const char* HISTORY_ENTRY = "HISTORY";

// The first eight test files in the directory, sorted without regard to
// case: readable files named "*.tst" in any case, whose names have at most
// 12 printable characters and something before the suffix; with
// skip_encrypted, encrypted ones left out. Of names that differ only in
// case the one first in byte order (capitals first) is offered, so that no
// two entries look alike.
std::vector<std::string> test_file_names(const Files& files, bool skip_encrypted);

// Clears the body and offers the test files (and, with add_history,
// "HISTORY" after them). -1 on Esc; else 0 with name the chosen entry, or
// empty when there was nothing to offer.
int pick_test_file(SessionContext& ctx, bool skip_encrypted, bool add_history, std::string& name);
// "There are no test files." until a key is pressed.
void show_no_test_files(SessionContext& ctx);

// Whether the file is larger than any test file, MAX_TEXT_FILE_BYTES.
bool test_file_too_large(const Files& files, const std::string& name);
// Whether the file holds a word to type; false when it cannot be read.
bool test_file_has_text(const Files& files, const std::string& name);

// Encrypts a plain test file in place. A failure says why and leaves the
// file exactly as it was; so does a text too long for the count, or a file
// that is encrypted already.
WriteResult encrypt_test_file(Files& files, const std::string& name);
// The instructor's "Encrypt a test file on disk".
void encrypt_action(SessionContext& ctx, const char* menu_title);

}  // namespace kw
