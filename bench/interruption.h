// Ctrl-C and SIGTERM end a benchmark run on the way out rather than on the
// spot: the signal is noted, every wait of the run ends at once, and the
// destructors stop the run's tmux servers and remove its files. A second
// signal ends the run at once, as the signal would.
#pragma once

#include <chrono>

namespace kw::bench {

void catch_interruptions();
// The signal that interrupted the run, or 0.
int interruption();
// Sleeps for the duration, or less when the run is interrupted; false then.
bool pause_for(std::chrono::duration<double> duration);
// Ends the process by the signal that interrupted it, its handler gone.
[[noreturn]] void end_by_interruption();

}  // namespace kw::bench
