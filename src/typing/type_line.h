// The typed line: the student types one line of model text under its model
// row, with a pointer under the next character, error marks above wrong
// positions, Backspace to correct, and every keystroke timed and charged.
#pragma once

#include <array>
#include <cstdint>

namespace kw {

struct Program;

inline constexpr std::uint8_t GLYPH_UP_ARROW = 0x18;
inline constexpr std::uint8_t GLYPH_DOWN_ARROW = 0x19;
inline constexpr int MAX_LINE_CHARS = 80;

struct LineState {
    int row = 0;
    int col = 0;
    int pos = 0;
    std::array<std::uint8_t, MAX_LINE_CHARS + 1> error_flags{};
};

// Types text (1-80 characters) with its first character at (row, col); the
// model text is on row - 1 and the marks go on row - 2. Adds to correct,
// errors and time_cs when the line is finished and returns 0; returns -1 on
// Esc, adding nothing.
int type_line(Program& program, int row, int col, const char* text, std::int16_t& correct,
              std::int16_t& errors, std::int32_t& time_cs);

}  // namespace kw
