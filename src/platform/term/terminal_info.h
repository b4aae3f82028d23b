// What the terminal's description (terminfo) says about the terminal, read
// before the screen is taken over: its colours and the erase and repeat
// sequences the renderer may use.
#pragma once

#include "platform/ansi_renderer.h"

namespace kw {

struct TerminalInfo {
    int colours = 0;  // 0 when fewer than 8, or NO_COLOR is set
    TerminalFeatures features;
};

TerminalInfo read_terminal_info();

}  // namespace kw
