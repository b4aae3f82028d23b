// The picture of the typewriter keyboard: a frame 11 rows by 55 columns with
// four staggered rows of key cells and their labels, any of which can be
// highlighted. The introduction screens, the finger positioning lesson and
// the fingering drill show it.
#pragma once

#include "base/layout.h"

namespace kw {

struct Console;

inline constexpr int KEYBOARD_ROWS = 11;
inline constexpr int KEYBOARD_COLS = 55;

// The whole picture of the layout with its frame at (top, left), no key
// highlighted.
void draw_keyboard(Console& con, int top, int left, const Layout& layout);
// The label of ch at its place, highlighted or plain; a letter of either
// case is shown in upper case in its cell. Characters of code 32 or less, and
// those without a key on the picture, draw nothing.
void draw_key(Console& con, int top, int left, int ch, bool highlight, const Layout& layout);

}  // namespace kw
