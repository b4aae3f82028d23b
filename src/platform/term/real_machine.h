// The real machine: the terminal through ncursesw, the steady clock, the
// calendar, the speaker and the process. main builds one and hands the
// program its interfaces.
#pragma once

#include <functional>
#include <memory>

#include "platform/platform.h"

namespace kw {

class RealMachine {
public:
    virtual ~RealMachine() = default;
    virtual Platform platform() = 0;
    // Called on the program's own thread when SIGTERM, SIGHUP or SIGINT
    // arrives, so that the program can restore the screen and end.
    virtual void on_signal(std::function<void(int)> handler) = 0;
};

std::unique_ptr<RealMachine> make_real_machine();

}  // namespace kw
