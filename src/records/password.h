// Passwords as the history file keeps them: up to five characters in upper
// case, each shifted by a fixed offset for its position, so that the file
// does not show them as plain text. A first stored byte of 0 means none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

inline constexpr std::size_t PASSWORD_BYTES = 5;
using StoredPassword = std::array<std::uint8_t, PASSWORD_BYTES>;

// The stored form of a 1-5 character password, or nothing when the text
// cannot be stored (empty, too long, or a first character that would read
// back as "no password").
std::optional<StoredPassword> scramble_password(std::string_view text);
std::string unscramble_password(const StoredPassword& stored);
bool has_password(const StoredPassword& stored);
// Compares a typed password, in any case, with the stored one.
bool password_matches(const StoredPassword& stored, std::string_view typed);

}  // namespace kw
