// A speaker without sound, for a machine whose audio device cannot be
// opened: the tick still runs, on a thread of its own, so that everything
// that waits for a tune to end behaves as it does with sound. While the tick
// has nothing to do the thread sleeps without a deadline. The speaker with
// sound is in audio_speaker.h.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/platform.h"

namespace kw {

class TimerSpeaker final : public Speaker {
public:
    TimerSpeaker() = default;
    ~TimerSpeaker() override;
    TimerSpeaker(const TimerSpeaker&) = delete;
    TimerSpeaker& operator=(const TimerSpeaker&) = delete;

    void set_divisor(std::uint16_t) override {}
    void set_on(bool) override {}
    void start_ticks(std::function<bool()> tick) override;
    void wake_ticks() override;
    void stop_ticks() override;

private:
    void run(const std::function<bool()>& tick);

    std::mutex mutex_;
    std::condition_variable cv_;
    bool running_ = false;
    // Set by wake_ticks, cleared by a tick that found nothing to do; the
    // tick runs under mutex_, so a wake-up is never lost between the two.
    bool busy_ = false;
    bool asleep_ = false;  // waiting for busy_, with no deadline
    std::thread thread_;
};

}  // namespace kw
