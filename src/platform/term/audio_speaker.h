// The real speaker: a square wave on an ALSA device, "default" unless the
// KW_AUDIO_DEVICE environment variable names another PCM, with the 18.2 Hz
// tick counted off the device's samples, or, where no device opens, the
// silent timer of timer_speaker.h.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kw {

// Returns at once: the sound library is loaded and the device opened on the
// speaker's own thread when the first note is queued, so that neither the
// first frame nor a key waits for audio, and the device is shut again once
// nothing has played for a second.
std::unique_ptr<Speaker> open_speaker();

}  // namespace kw
