// The page speaker's calls into the host's audio, and the tick the host
// calls back.
#include "platform/web/web_speaker.h"

#include <emscripten.h>

namespace kw {
namespace {

EM_JS(void, page_speaker_divisor, (int divisor), { Module.kwHost.speakerDivisor(divisor); });
EM_JS(void, page_speaker_on, (int on), { Module.kwHost.speakerOn(on !== 0); });
// The host calls _kw_page_tick(speaker) at each tick until page_ticks_stop.
EM_JS(void, page_ticks_start, (void* speaker), { Module.kwHost.ticksStart(speaker); });
EM_JS(void, page_ticks_wake, (), { Module.kwHost.ticksWake(); });
EM_JS(void, page_ticks_stop, (), { Module.kwHost.ticksStop(); });

}  // namespace

WebSpeaker::~WebSpeaker() { stop_ticks(); }

void WebSpeaker::set_divisor(std::uint16_t divisor) { page_speaker_divisor(divisor); }

void WebSpeaker::set_on(bool on) { page_speaker_on(on ? 1 : 0); }

void WebSpeaker::start_ticks(std::function<bool()> tick) {
    stop_ticks();
    tick_ = std::move(tick);
    page_ticks_start(this);
}

void WebSpeaker::wake_ticks() {
    if (tick_) page_ticks_wake();
}

void WebSpeaker::stop_ticks() {
    if (!tick_) return;
    page_ticks_stop();
    tick_ = nullptr;
}

bool WebSpeaker::tick() { return tick_ ? tick_() : false; }

}  // namespace kw

extern "C" EMSCRIPTEN_KEEPALIVE int kw_page_tick(kw::WebSpeaker* speaker) { return speaker->tick() ? 1 : 0; }
