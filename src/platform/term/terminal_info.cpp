// Kept apart because the terminal description header defines many short
// macro names.
#include "platform/term/terminal_info.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace kw {
namespace {

// Gathers colour and drawing abilities from the terminal's description, then releases it. A string
// capability counts only if tigetstr returns neither null (absent) nor -1 (not a string
// capability).
bool has_string(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

}  // namespace

TerminalInfo read_terminal_info() {
    TerminalInfo info;
    int error = 0;
    // Passing &error makes setupterm return on failure instead of ending the program; the caller
    // then gets the defaults, with 0 colours.
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return info;
    const int colours = tigetnum(const_cast<char*>("colors"));
    const char* no_colour = std::getenv("NO_COLOR");
    const bool colour_wanted = no_colour == nullptr || no_colour[0] == '\0';
    info.colours = colour_wanted && colours >= 8 ? colours : 0;
    info.features.erase_cells = has_string("ech");
    info.features.repeat_cells = has_string("rep");
    info.features.erase_in_colour = tigetflag(const_cast<char*>("bce")) > 0;
    del_curterm(cur_term);
    cur_term = nullptr;
    return info;
}

}  // namespace kw
