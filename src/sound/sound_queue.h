// The tune player's note queue and the numbered sound effects.
#pragma once

namespace kw {

enum SoundEffect : int {
    EFFECT_SWEEP = 0,
    EFFECT_FANFARE = 1,
    EFFECT_LOW = 2,
    EFFECT_FALL = 3,
    EFFECT_CLICK = 4,
    EFFECT_BEEP = 5,
    EFFECT_MINUET = 6,
    EFFECT_STOP = 7,
};

struct SoundQueue {
    bool enabled = true;
};

class Speaker;

void play_effect(SoundQueue& queue, int effect);
// Starts the 18.2 Hz tick that plays the queue on the speaker.
void sound_install(SoundQueue& queue, Speaker& speaker);
// Stops the tick and silences the speaker.
void sound_remove(SoundQueue& queue, Speaker& speaker);

}  // namespace kw
