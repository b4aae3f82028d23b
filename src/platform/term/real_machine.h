// The real machine: the terminal through ncursesw, the steady clock, the
// calendar, the speaker and the process. main builds one and hands the
// program its interfaces, once the terminal has been found usable.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace kw {

class RealMachine {
public:
    virtual ~RealMachine() = default;
    virtual Platform platform() = 0;
    // Called on the program's own thread when SIGTERM, SIGHUP or SIGINT
    // arrives, or the terminal goes away, so that the program can restore
    // the screen and end.
    virtual void on_signal(std::function<void(int)> handler) = 0;
};

// Why the program cannot take this terminal (standard input or output not a
// terminal, no usable terminal type), as the line to show the user, or
// nothing when it can.
std::optional<std::string> terminal_refusal(const std::string& program_name);

std::unique_ptr<RealMachine> make_real_machine();

}  // namespace kw
