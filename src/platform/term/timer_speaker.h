// A speaker without sound, for a machine whose audio device cannot be
// opened: the tick still runs, on a thread of its own, so that everything
// that waits for a tune to end behaves as it does with sound. The speaker
// with sound is in sdl_speaker.h.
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
    void start_ticks(std::function<void()> tick) override;
    void stop_ticks() override;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace kw
