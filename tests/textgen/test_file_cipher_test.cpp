// The encrypted form as bytes: files written by one version must read in
// the next, so the rotation cycle and the header are pinned here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textgen/test_file_cipher.h"

namespace kw {
namespace {

// Turns a literal into bytes. Taking the array by reference lets N be deduced, so a NUL inside the
// literal is kept, where a plain pointer would lose the length; N - 1 leaves off the terminating
// NUL.
template <std::size_t N>
std::vector<std::uint8_t> bin(const char (&text)[N]) {
    return std::vector<std::uint8_t>(text, text + N - 1);
}

// An encrypted file is the byte 1, the character count with its low byte first, then the
// characters, rotated left by an amount that depends on the position. The first is rotated by 3,
// so "a", 0x61, becomes 0x0b. The eighth is rotated by 3 again: "5", 0x35, becomes 0xa9.
TEST(TestFileCipher, EncryptsToKnownBytes) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> plain;
        std::vector<std::uint8_t> encrypted;
    };
    const Case cases[] = {
        {"two spaces and a line end", bin("Two  words\n"),
         bin("\x01\x0b\x00\xa2\xdd\xde\x04\x80\xbb\xf6\x93\x19\xe6\x04")},
        {"a tab and a line end become spaces", bin("a\t\nb"), bin("\x01\x04\x00\x0b\x08\x40\x4c")},
        {"CR and NUL dropped, Ctrl-Z ends the text", bin("a\r\n\0b\x1a rest"),
         bin("\x01\x03\x00\x0b\x08\xc4")},
        {"the cycle starts again after seven", bin("\xff~!12345"),
         bin("\x01\x08\x00\xff\x9f\x42\x26\xc8\x99\x43\xa9")},
        {"an empty text", bin(""), bin("\x01\x00\x00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text must give a header with a count of zero, which is not the same as the
        // empty result for a text that is too long.
        EXPECT_EQ(encrypt_test_text(c.plain), c.encrypted);
    }
}

TEST(TestFileCipher, TheCountHoldsAtMost32767Characters) {
    // 32767 is 0x7FFF, hence 0xFF in the low byte and 0x7F in the high one.
    std::vector<std::uint8_t> text(32767, 'k');
    const auto encrypted = encrypt_test_text(text);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ((*encrypted)[1], 0xFF);
    EXPECT_EQ((*encrypted)[2], 0x7F);
    text.push_back('k');
    EXPECT_FALSE(encrypt_test_text(text));
    // What is no part of the text does not count.
    text.back() = '\r';
    // The input is still 32768 bytes long, but the CR is dropped and 32767 characters are left to
    // count.
    EXPECT_TRUE(encrypt_test_text(text));
}

TEST(TestFileCipher, EveryByteAtEveryPositionReadsBack) {
    // Fourteen positions are two full rounds of the cycle of seven, so the step from one round to
    // the next is covered too.
    for (std::size_t pos = 0; pos < 14; ++pos) {
        // The counter is an int because a std::uint8_t would wrap to 0 after 255 and the loop
        // would not end.
        for (int c = 33; c < 256; ++c) {
            SCOPED_TRACE(testing::Message() << "position " << pos << ", byte " << c);
            const auto byte = static_cast<std::uint8_t>(c);
            ASSERT_EQ(decrypt_char(encrypt_char(byte, pos), pos), byte);
        }
    }
}

}  // namespace
}  // namespace kw
