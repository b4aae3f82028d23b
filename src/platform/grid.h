// The text screen as plain data: 25 rows of 80 cells, each a code-page-437
// glyph and a PC attribute byte. The console layer draws into it; the
// terminal backends present it.
#pragma once

#include <array>
#include <cstdint>

namespace kw {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;

struct Cell {
    std::uint8_t glyph = 0x20;
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

using Grid = std::array<std::array<Cell, SCREEN_COLS>, SCREEN_ROWS>;

enum class CursorShape { HIDDEN, UNDERLINE };

}  // namespace kw
