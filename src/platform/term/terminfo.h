// What the terminal's description (terminfo) says: whether the terminal type
// is known and can address the cursor, how many colours it offers, and the
// sequences its keys send. Kept apart because the description's header
// defines many short macro names.
#pragma once

#include <vector>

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

// The key sequences of the current terminal's description, once the screen
// library has loaded it.
std::vector<KeySequence> terminal_key_sequences();

}  // namespace kw
