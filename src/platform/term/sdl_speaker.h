// The speaker with sound: a square wave on the audio device that SDL's own
// environment variables choose, with the 18.2 Hz tick counted off the
// device's samples. The silent speaker for machines without audio is in
// timer_speaker.h.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kw {

// The speaker on the audio device, or nullptr when no device can be opened.
std::unique_ptr<Speaker> open_sdl_speaker();

}  // namespace kw
