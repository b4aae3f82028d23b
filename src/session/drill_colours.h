// The colour combinations of the drill and lesson screens: the typing box,
// the marker that stands out on it, and the keyboard picture's outline. Each
// falls back to normal or reverse video on a monochrome screen through set_colours.
#pragma once

#include "screen/console.h"

namespace kw {

// Bright white on green: drill boxes and the typed line.
inline void set_typing_colours(Console& con) { set_colours(con, false, GREEN, LIGHT_GREY); }
// Bright white on blue, reverse video in monochrome: highlighted key labels
// and the "End of Lesson" mark.
inline void set_highlight_colours(Console& con) { set_colours(con, true, BLUE, LIGHT_GREY); }
// Bright green on blue: the keyboard picture's outline and plain labels.
inline void set_outline_colours(Console& con) { set_colours(con, false, BLUE, GREEN); }

}  // namespace kw
