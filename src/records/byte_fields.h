// Little-endian integers and fixed-size fields at byte offsets of a block,
// for the records of the history file. Values are put together byte by byte,
// so neither the host's byte order nor the compiler's struct layout matters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kw {

using ConstBytes = std::span<const std::uint8_t>;
using Bytes = std::span<std::uint8_t>;

inline std::uint8_t read_u8(ConstBytes block, std::size_t offset) { return block[offset]; }

inline std::uint16_t read_u16(ConstBytes block, std::size_t offset) {
    return static_cast<std::uint16_t>(block[offset] | (block[offset + 1] << 8));
}

inline std::int32_t read_i32(ConstBytes block, std::size_t offset) {
    const std::uint32_t value = static_cast<std::uint32_t>(block[offset]) |
                                (static_cast<std::uint32_t>(block[offset + 1]) << 8) |
                                (static_cast<std::uint32_t>(block[offset + 2]) << 16) |
                                (static_cast<std::uint32_t>(block[offset + 3]) << 24);
    return static_cast<std::int32_t>(value);
}

inline void write_u8(Bytes block, std::size_t offset, std::uint8_t value) { block[offset] = value; }

inline void write_u16(Bytes block, std::size_t offset, std::uint16_t value) {
    block[offset] = static_cast<std::uint8_t>(value & 0xFF);
    block[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void write_i32(Bytes block, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        block[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <std::size_t N>
void read_bytes(ConstBytes block, std::size_t offset, std::array<std::uint8_t, N>& out) {
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), N, out.begin());
}

template <std::size_t N>
void write_bytes(Bytes block, std::size_t offset, const std::array<std::uint8_t, N>& in) {
    std::copy(in.begin(), in.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

template <std::size_t N>
void read_i32s(ConstBytes block, std::size_t offset, std::array<std::int32_t, N>& out) {
    for (std::size_t i = 0; i < N; ++i) out[i] = read_i32(block, offset + 4 * i);
}

template <std::size_t N>
void write_i32s(Bytes block, std::size_t offset, const std::array<std::int32_t, N>& in) {
    for (std::size_t i = 0; i < N; ++i) write_i32(block, offset + 4 * i, in[i]);
}

// Counters read from the file may hold anything, and a long history may
// reach a field's limit: a sum stops at the limit of the 32-bit field
// instead of overflowing into a negative count or time.
inline std::int32_t add_saturating(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace kw
