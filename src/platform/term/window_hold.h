// The hold on the program while the terminal's window is smaller than the
// screen: the screen side starts and ends it as the size changes, the
// keyboard drops keys and does not return while it lasts, and the clock
// leaves its time out, so that a lesson's keystroke clock stands still.
#pragma once

#include <chrono>

namespace kw {

class WindowHold {
public:
    bool held() const { return held_; }
    void set(bool held) {
        if (held == held_) return;
        const auto now = std::chrono::steady_clock::now();
        if (held) {
            held_since_ = now;
        } else {
            held_before_ += now - held_since_;
        }
        held_ = held;
    }
    // How long the program has been held so far, a hold still going included.
    std::chrono::steady_clock::duration held_time() const {
        if (!held_) return held_before_;
        return held_before_ + (std::chrono::steady_clock::now() - held_since_);
    }

private:
    bool held_ = false;
    std::chrono::steady_clock::time_point held_since_{};
    std::chrono::steady_clock::duration held_before_{};
};

}  // namespace kw
