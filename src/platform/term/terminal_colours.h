// How many colours the terminal offers, read from its description before the
// screen is taken over.
#pragma once

namespace kw {

// 0 when the terminal has fewer than 8 colours or NO_COLOR is set.
int terminal_colours();

}  // namespace kw
