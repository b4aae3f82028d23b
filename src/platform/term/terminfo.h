// What the terminal's description (terminfo) says: whether the terminal type
// is known and can address the cursor, how many colours it offers, the
// erase and repeat sequences the renderer may use, and the sequences its
// keys send. Kept apart because the description's header
// defines many short macro names.
#pragma once

#include <string_view>
#include <vector>

#include "platform/ansi_renderer.h"
#include "platform/key_decoder.h"

namespace kw {

enum class TerminalType {
    USABLE,
    UNSET,                 // no TERM at all
    UNKNOWN,               // no description of that name
    NO_CURSOR_ADDRESSING,  // a printing or dumb terminal
};

// Looks up the description of the terminal type term (the value of TERM).
TerminalType terminal_type(const char* term);

// 0 when the terminal has fewer than 8 colours or NO_COLOR is set.
int terminal_colours();

// Erase characters (ech), repeat (rep) and background colour erase (bce).
TerminalFeatures terminal_features();

// The features a terminal type has beyond its description: tmux's own
// types (tmux, tmux-256color, tmux-direct) list neither erase nor repeat nor
// bce, yet tmux does all three (its repeat for a plain ASCII character
// alone, which is all the renderer repeats). Without them a drill's line
// end under tmux cost half as much again as under xterm-256color.
TerminalFeatures with_known_features(std::string_view term, TerminalFeatures described);

// The key sequences of the current terminal's description, once the screen
// library has loaded it.
std::vector<KeySequence> terminal_key_sequences();

}  // namespace kw
