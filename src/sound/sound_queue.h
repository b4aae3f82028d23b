// The tune player: a ring of tone and silence entries that the program fills
// and the speaker's 18.2 Hz tick empties, and the numbered effects built on
// it. The queue code is in sound_queue.cpp, the effect tables in
// effects.cpp, the note frequencies in pitches.h.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

namespace kw {

class Speaker;

enum class Effect {
    EFFECT_SWEEP = 0,
    EFFECT_FANFARE = 1,
    EFFECT_LOW = 2,
    EFFECT_FALL = 3,
    EFFECT_CLICK = 4,
    EFFECT_BEEP = 5,
    // 6 plays nothing.
    EFFECT_MINUET = 7,
};

// A note as the tables write it; a frequency of 0 is a rest.
struct Note {
    std::uint32_t freq_centihz = 0;
    std::uint16_t ms = 0;
    std::uint16_t pause_ms = 0;
};

// What the tick plays: a tone-generator divisor (0 for silence) for a number
// of ticks.
struct SoundEntry {
    std::uint16_t divisor = 0;
    std::uint16_t ticks = 0;
    friend bool operator==(const SoundEntry&, const SoundEntry&) = default;
};

inline constexpr int SOUND_QUEUE_ENTRIES = 170;

// The queue has one producer, the program's thread, which alone moves head,
// and one consumer, the tick, which alone moves tail; sound_stop resets both
// under tick_lock, which every tick holds for its whole run.
struct SoundQueue {
    std::array<SoundEntry, SOUND_QUEUE_ENTRIES> ring{};
    std::atomic<int> head{0};  // the slot written last
    std::atomic<int> tail{0};  // the slot played last
    int remaining = 0;         // ticks still to run for the entry playing; under tick_lock
    std::mutex tick_lock;
    // The speaker whose tick plays the queue, woken when notes are queued;
    // null while the player is removed.
    Speaker* ticking_on = nullptr;
    // The student's sound setting: while it is off, sound_install leaves the
    // tick removed.
    bool enabled = true;
};

struct SoundQueueUse {
    int used = 0;
    int free = 0;
};

// 1,193,180 Hz over the frequency; 0 Hz gives 0, silence. Frequencies below
// the generator's lowest (about 18.2 Hz) get its slowest divisor.
std::uint16_t sound_divisor(std::uint32_t freq_centihz);
// Milliseconds as the nearest whole number of 18.2 Hz ticks.
std::uint16_t sound_ticks(std::uint16_t ms);

// Queues the notes in order, each as its tone and then its pause; -1 when
// the queue is full, keeping what fitted, down to a tone whose pause found
// no room.
int sound_notes(SoundQueue& queue, std::span<const Note> table);
// Empties the queue and silences the speaker, never in the middle of a tick.
void sound_stop(SoundQueue& queue, Speaker& speaker);
SoundQueueUse sound_queue_use(const SoundQueue& queue);
// Whether the tick is installed on a speaker.
inline bool sound_installed(const SoundQueue& queue) { return queue.ticking_on != nullptr; }

// One 18.2 Hz tick: runs the entry playing down and, when it is done, takes
// the next one (entries of 0 ticks are passed over within the same tick).
// Touches nothing but the queue and the speaker. False once the queue has
// run dry and the speaker is off: until something is queued, further ticks
// would change nothing.
bool sound_tick(SoundQueue& queue, Speaker& speaker);

// Empties the queue and, while the student's sound is on, starts the tick
// that plays it on the speaker.
void sound_install(SoundQueue& queue, Speaker& speaker);
// Empties the queue, silences the speaker and stops the tick; notes queued
// afterwards wait unplayed.
void sound_remove(SoundQueue& queue, Speaker& speaker);

// Queues an effect (an id without a tune plays nothing). The long
// pieces are queued whatever waits, losing what does not fit; the short
// figures only when the queue is empty.
void play_effect(SoundQueue& queue, Effect effect);

}  // namespace kw
