// Kept apart because the terminal description header defines many short
// macro names.
#include "platform/term/terminal_colours.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace kw {

int terminal_colours() {
    const char* no_colour = std::getenv("NO_COLOR");
    if (no_colour != nullptr && no_colour[0] != '\0') return 0;
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return 0;
    const int colours = tigetnum(const_cast<char*>("colors"));
    del_curterm(cur_term);
    cur_term = nullptr;
    return colours >= 8 ? colours : 0;
}

}  // namespace kw
