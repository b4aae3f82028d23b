// The silent speaker's tick thread.
#include "platform/term/timer_speaker.h"

#include <pthread.h>

#include <chrono>
#include <cstdint>

#include "base/timer_clock.h"

namespace kw {

TimerSpeaker::~TimerSpeaker() { stop_ticks(); }

void TimerSpeaker::start_ticks(std::function<bool()> tick) {
    stop_ticks();
    {
        std::lock_guard lock(mutex_);
        running_ = true;
        busy_ = false;
    }
    thread_ = std::thread([this, tick = std::move(tick)] { run(tick); });
}

void TimerSpeaker::wake_ticks() {
    bool was_asleep = false;
    {
        std::lock_guard lock(mutex_);
        busy_ = true;
        was_asleep = asleep_;
    }
    if (was_asleep) cv_.notify_all();
}

void TimerSpeaker::stop_ticks() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// The ticks fall on one grid from the start, at absolute deadlines, so that
// a late wake-up does not make later ticks late, and ticks woken after a
// silence start at the next point of the grid, as if they had run all along.
void TimerSpeaker::run(const std::function<bool()>& tick) {
    ::pthread_setname_np(::pthread_self(), "kw-ticks");
    using std::chrono::steady_clock;
    const steady_clock::time_point start = steady_clock::now();
    const auto grid_point = [start](std::int64_t n) {
        return start + std::chrono::duration_cast<steady_clock::duration>(TimerTicks(n));
    };
    std::unique_lock lock(mutex_);
    while (running_) {
        asleep_ = true;
        cv_.wait(lock, [this] { return !running_ || busy_; });
        asleep_ = false;
        std::int64_t done = std::chrono::duration_cast<TimerTicks>(steady_clock::now() - start).count();
        while (busy_) {
            if (cv_.wait_until(lock, grid_point(done + 1), [this] { return !running_; })) break;
            ++done;
            busy_ = tick();
        }
    }
}

}  // namespace kw
