// The speaker on the page's audio: the square wave and its switching are
// scheduled on the audio clock by the host (web/page.js), which also calls
// the tick from that clock, so that a tab in the background keeps the
// tune's pace. Before the page may play sound the host runs the ticks on a
// timer, silently, as the terminal does without a sound card.
#pragma once

#include <functional>

#include "platform/platform.h"

namespace kw {

class WebSpeaker final : public Speaker {
public:
    WebSpeaker() = default;
    ~WebSpeaker() override;
    WebSpeaker(const WebSpeaker&) = delete;
    WebSpeaker& operator=(const WebSpeaker&) = delete;

    void set_divisor(std::uint16_t divisor) override;
    void set_on(bool on) override;
    void start_ticks(std::function<bool()> tick) override;
    void wake_ticks() override;
    void stop_ticks() override;

    // Called by the host at each tick; false when the ticks may sleep.
    bool tick();

private:
    std::function<bool()> tick_;
};

}  // namespace kw
