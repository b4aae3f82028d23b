// The signals the terminal program takes: each caught signal becomes a byte
// on a pipe that the keyboard's wait watches, so that the program's own
// thread handles it; a crash puts the terminal's modes back before the
// program dies. The terminal as a whole decides what each signal does.
#pragma once

#include <vector>

namespace kw {

// Saves the terminal's modes for the crash path and installs the handlers;
// called before the screen library starts, which then leaves these signals
// to us.
void catch_terminal_signals();
// Readable when a signal was caught; -1 when the pipe could not be made.
int caught_signal_fd();
// The signals caught since the last look, oldest first.
std::vector<int> take_caught_signals();
// Stops the program as Ctrl-Z's own action would and returns once it is
// continued. In a process group nobody can continue, the system ignores the
// stop.
void stop_as_ctrl_z();

}  // namespace kw
