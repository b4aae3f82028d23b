// The two forms of a test file: plain text as it is typed (carriage returns
// and NULs dropped, a Ctrl-Z ending it), and the encrypted form, a marker, a
// count and every character rotated by an amount from a short cycle. The
// writer here and the reader in text_reader.h share the cycle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kw {

inline constexpr std::uint8_t ENCRYPTED_MARKER = 1;
inline constexpr std::size_t ENCRYPTED_HEADER_BYTES = 3;  // the marker and a 16-bit count
// The count is kept below the sign bit of a 16-bit field.
inline constexpr std::size_t MAX_ENCRYPTED_CHARS = 32767;
inline constexpr std::uint8_t TEXT_END_BYTE = 26;  // Ctrl-Z

// Bytes a plain text file holds that are no part of its text.
inline bool skipped_in_text(std::uint8_t byte) { return byte == '\r' || byte == 0; }

// The stored byte of character c at text position pos, and back.
std::uint8_t encrypt_char(std::uint8_t c, std::size_t pos);
std::uint8_t decrypt_char(std::uint8_t stored, std::size_t pos);

// The text of a plain file's bytes.
std::vector<std::uint8_t> plain_text_of(std::span<const std::uint8_t> file);
// The encrypted file for a plain file's bytes, or nothing when its text is
// longer than MAX_ENCRYPTED_CHARS. Whitespace becomes spaces.
std::optional<std::vector<std::uint8_t>> encrypt_test_text(std::span<const std::uint8_t> file);

}  // namespace kw
