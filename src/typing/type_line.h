// The typed line: the student types one line of model text under its model
// row, with a pointer under the next character, error marks above wrong
// positions, Backspace to correct, and every keystroke timed and charged.
#pragma once

#include <array>
#include <cstdint>

namespace kw {

class Clock;
struct Console;
struct Layout;
struct SoundQueue;
struct StudentRecord;
struct TypingState;

inline constexpr std::uint8_t GLYPH_UP_ARROW = 0x18;
inline constexpr std::uint8_t GLYPH_DOWN_ARROW = 0x19;
inline constexpr int MAX_LINE_CHARS = 80;

struct LineState {
    int row = 0;
    int col = 0;
    int pos = 0;
    std::array<std::uint8_t, MAX_LINE_CHARS + 1> error_flags{};
};

// What a typed line reads and changes: the screen and keyboard, the beep,
// the clock, and the record and counters each keystroke is charged to, by
// the key numbers of the layout.
struct TypingDesk {
    Console& console;
    SoundQueue& sound;
    const Clock& clock;
    StudentRecord& record;
    TypingState& typing;
    const Layout& layout;
    std::int32_t today = 0;  // the date a test result gets
};

// The positions and time of the lines typed so far.
struct LineCounts {
    std::int16_t correct = 0;
    std::int16_t errors = 0;
    std::int32_t time_cs = 0;
};

// Types text (1-80 characters) with its first character at (row, col); the
// model text is on row - 1 and the marks go on row - 2. Adds the line to
// counts when it is finished and returns 0; returns -1 on Esc, adding
// nothing.
int type_line(const TypingDesk& desk, int row, int col, const char* text, LineCounts& counts);

}  // namespace kw
