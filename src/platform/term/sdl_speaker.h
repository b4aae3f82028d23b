// The real speaker: a square wave on the audio device that SDL's own
// environment variables choose, with the 18.2 Hz tick counted off the
// device's samples, or, where no device opens, the silent timer of
// timer_speaker.h.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kw {

// Returns at once: SDL is loaded and the device opened on the speaker's own
// thread when the first note is queued, so that neither the first frame nor
// a key waits for the audio library, and the device is shut again once
// nothing has played for a second.
std::unique_ptr<Speaker> open_speaker();

}  // namespace kw
