// The choice list: a framed panel with a prompt, a box of items one below the
// other with one highlighted, and a hint line. The highlight moves with the
// arrow keys and the space bar; Enter chooses, Esc leaves. The menu bar at the
// top of the screen is a different thing (shell/menu.h).
#pragma once

#include <span>

namespace kw {

struct Console;
struct SoundQueue;

// Asks for one of the items shown width characters wide, item selected
// highlighted at the start, on a panel that uses rows top (at least 2) to 23.
// Returns the chosen index, -1 for Esc, or selected without drawing anything
// when the panel does not fit. Clears nothing; leaves the normal colours.
int choice_list(Console& con, SoundQueue& sound, std::span<const char* const> items, int width,
                int top, int selected, const char* prompt);
// One item line: a blank and the text, padded with blanks to width.
void choice_item(Console& con, int row, int col, const char* text, int width);

}  // namespace kw
