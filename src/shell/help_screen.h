// The help screens: a topic of the help file shown a page at a time in a
// frame, read word by word with the help markers on and wrapped into lines
// of 70 characters. Every menu's Help item and the introduction of a new
// student are help screens.
#pragma once

namespace kw {

struct Program;

inline constexpr int HELP_READ_TO_END = 1;
inline constexpr int HELP_LEFT_ESC = 2;

// HELP_LEFT_ESC when the reader left with Esc, HELP_READ_TO_END when the
// last page was closed with Enter, -1 when there is no such topic. A help
// file that cannot be read ends the program with its fatal error screen;
// one that is damaged before the topic's end says so and counts as left
// with Esc once a key is pressed.
int help_screen(Program& program, int topic, const char* title, const char* esc_target);

}  // namespace kw
