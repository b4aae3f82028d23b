// The two terminal typing programs from Debian measured beside Keywright IV
// in the same run (bench/install-peers installs them): the peak resident
// memory of each while it runs a typing exercise, and gtypist's bytes for
// the Enter that ends a drill line, with its figures.
#pragma once

#include <string>
#include <vector>

namespace kw::bench {

struct PeerFigures {
    std::string name;
    bool installed = false;
    bool reached = false;      // the script got to the exercise
    long peak_kb = 0;
    long line_end_bytes = -1;  // -1: not measured for this program
};

// Each peer in a private tmux server of its own under scratch, 80x25 with
// TERM=tmux-256color.
std::vector<PeerFigures> measure_peers(const std::string& scratch);

}  // namespace kw::bench
