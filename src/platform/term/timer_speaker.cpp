// The silent speaker's tick thread.
#include "platform/term/timer_speaker.h"

#include <chrono>

namespace kw {

TimerSpeaker::~TimerSpeaker() { stop_ticks(); }

// The thread sleeps to absolute deadlines, so that a late wake-up does not
// make every later tick late.
void TimerSpeaker::start_ticks(std::function<void()> tick) {
    stop_ticks();
    {
        std::lock_guard lock(mutex_);
        running_ = true;
    }
    thread_ = std::thread([this, tick = std::move(tick)] {
        using namespace std::chrono;
        // 65536 / 1193180 seconds a tick.
        const auto period = duration_cast<steady_clock::duration>(nanoseconds(54925494));
        auto next = steady_clock::now() + period;
        std::unique_lock lock(mutex_);
        while (running_) {
            if (cv_.wait_until(lock, next, [this] { return !running_; })) break;
            lock.unlock();
            tick();
            lock.lock();
            next += period;
        }
    });
}

void TimerSpeaker::stop_ticks() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

}  // namespace kw
