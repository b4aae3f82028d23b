// The password scramble.
#include "records/password.h"

#include <cctype>

namespace kw {
namespace {

// One offset per position. The first keeps every printable character away
// from a stored 0.
constexpr StoredPassword PasswordOffsets = {0x3B, 0x5A, 0x21, 0x77, 0x0D};

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, which a signed char can hold.
std::string upper(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<StoredPassword> scramble_password(std::string_view text) {
    if (text.empty() || text.size() > PASSWORD_BYTES) return std::nullopt;
    const std::string plain = upper(text);
    StoredPassword stored{};
    for (std::size_t i = 0; i < PASSWORD_BYTES; ++i) {
        const unsigned c = i < plain.size() ? static_cast<unsigned char>(plain[i]) : 0;
        // A zero inside the text would read back as the end of the password, so it is refused.
        if (i < plain.size() && c == 0) return std::nullopt;
        stored[i] = static_cast<std::uint8_t>((c + PasswordOffsets[i]) & 0xFF);
    }
    // A first character of 0xC5 gives 0xC5 + 0x3B = 0x100, stored as 0, which has_password takes
    // for none.
    if (stored[0] == 0) return std::nullopt;
    return stored;
}

std::string unscramble_password(const StoredPassword& stored) {
    std::string plain;
    if (!has_password(stored)) return plain;
    for (std::size_t i = 0; i < PASSWORD_BYTES; ++i) {
        const auto c = static_cast<std::uint8_t>((stored[i] - PasswordOffsets[i]) & 0xFF);
        // Unused positions were stored as the bare offset, so they come back as 0 and end the
        // text.
        if (c == 0) break;
        plain += static_cast<char>(c);
    }
    return plain;
}

bool has_password(const StoredPassword& stored) { return stored[0] != 0; }

bool password_matches(const StoredPassword& stored, std::string_view typed) {
    // Without the has_password test, an empty typed text would match a missing password, as both
    // sides would be empty.
    return has_password(stored) && unscramble_password(stored) == upper(typed);
}

}  // namespace kw
