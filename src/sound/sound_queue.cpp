// Silent until the tune player is built.
#include "sound/sound_queue.h"

namespace kw {

void play_effect(SoundQueue&, int) {}

void sound_install(SoundQueue&, Speaker&) {}

void sound_remove(SoundQueue&, Speaker&) {}

}  // namespace kw
