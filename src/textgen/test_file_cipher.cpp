// The rotation cycle and the writer of encrypted test files.
#include "textgen/test_file_cipher.h"

#include <array>

namespace kw {
namespace {

// Non-zero amounts below 8; seven of them, so the cycle does not line up
// with the eight bits of a byte.
constexpr std::array<int, 7> Rotations = {3, 6, 1, 5, 2, 7, 4};

int rotation_at(std::size_t pos) { return Rotations[pos % Rotations.size()]; }

std::uint8_t rotate_left(std::uint8_t byte, int amount) {
    return static_cast<std::uint8_t>((byte << amount | byte >> (8 - amount)) & 0xFF);
}

}  // namespace

std::uint8_t encrypt_char(std::uint8_t c, std::size_t pos) {
    return rotate_left(c <= ' ' ? static_cast<std::uint8_t>(' ') : c, rotation_at(pos));
}

std::uint8_t decrypt_char(std::uint8_t stored, std::size_t pos) {
    return rotate_left(stored, 8 - rotation_at(pos));
}

std::vector<std::uint8_t> plain_text_of(std::span<const std::uint8_t> file) {
    std::vector<std::uint8_t> text;
    text.reserve(file.size());
    for (const std::uint8_t byte : file) {
        if (byte == TEXT_END_BYTE) break;
        if (!skipped_in_text(byte)) text.push_back(byte);
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> encrypt_test_text(std::span<const std::uint8_t> file) {
    const std::vector<std::uint8_t> text = plain_text_of(file);
    if (text.size() > MAX_ENCRYPTED_CHARS) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(ENCRYPTED_HEADER_BYTES + text.size());
    out.push_back(ENCRYPTED_MARKER);
    out.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
    out.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    for (std::size_t i = 0; i < text.size(); ++i) out.push_back(encrypt_char(text[i], i));
    return out;
}

}  // namespace kw
