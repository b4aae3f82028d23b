// Times the program's start on a pseudo-terminal of its own, from the fork
// to the first byte, to the first complete title screen, and from the first
// key to the screen that answers it.
#pragma once

#include <string>
#include <vector>

namespace kw::bench {

struct StartTiming {
    bool ok = false;
    double first_byte_ms = 0;
    double first_frame_ms = 0;
    double first_key_ms = 0;  // from Enter on the title to the sign-in screen
};

// environment holds NAME=value settings; a NAME= alone removes the variable.
StartTiming time_start(const std::string& program, const std::string& home, const std::vector<std::string>& environment);

}  // namespace kw::bench
