// A text field of a record as the file holds it: a fixed number of bytes,
// the text ending at the first NUL or at the end of the field. Every byte is
// kept, so that a record read and written again is unchanged, and a field
// without its terminator (a damaged file) still reads as at most N characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

// max_chars is the longest text the program puts in: N when a text may fill
// the field, N - 1 when it is always terminated.
template <std::size_t N, std::size_t MaxChars = N>
struct TextField {
    static_assert(MaxChars <= N);
    static constexpr std::size_t max_chars = MaxChars;

    std::array<std::uint8_t, N> bytes{};

    std::string_view view() const {
        const auto* begin = reinterpret_cast<const char*>(bytes.data());
        const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
        return {begin, static_cast<std::size_t>(end - bytes.begin())};
    }
    std::string str() const { return std::string(view()); }
    bool empty() const { return bytes[0] == 0; }
    void clear() { bytes.fill(0); }
    // Longer texts are cut to max_chars; the rest of the field is cleared.
    TextField& operator=(std::string_view text) {
        bytes.fill(0);
        const std::size_t length = std::min(text.size(), max_chars);
        std::copy_n(text.begin(), length, bytes.begin());
        return *this;
    }
    bool operator==(const TextField&) const = default;
};

}  // namespace kw
