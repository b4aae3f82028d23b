// The note queue and the tick that plays it. The tick runs on the speaker's
// own thread, so the ring is a single-producer, single-consumer queue: a
// slot is written before head moves onto it, and the slot at tail is never
// written, which lets the tick move tail first and read that slot after.
// The tick sleeps while the queue is dry; queueing wakes it.
#include "sound/sound_queue.h"

#include <algorithm>

#include "base/timer_clock.h"
#include "platform/platform.h"

namespace kw {
namespace {

// The tone generator's input clock in hundredths of a hertz.
constexpr std::uint32_t GENERATOR_CLOCK_CENTIHZ = TIMER_CLOCK_HZ * 100;

int next_slot(int slot) { return (slot + 1) % SOUND_QUEUE_ENTRIES; }

// Puts one entry behind head; false when the queue is full.
bool push_entry(SoundQueue& queue, SoundEntry entry) {
    const int head = queue.head.load(std::memory_order_relaxed);
    const int slot = next_slot(head);
    if (slot == queue.tail.load(std::memory_order_acquire)) return false;
    queue.ring[static_cast<std::size_t>(slot)] = entry;
    queue.head.store(slot, std::memory_order_release);
    return true;
}

// Queues the tone and its pause without waking the tick.
int push_note(SoundQueue& queue, std::uint32_t freq_centihz, std::uint16_t ms, std::uint16_t pause_ms) {
    if (!push_entry(queue, SoundEntry{sound_divisor(freq_centihz), sound_ticks(ms)})) return -1;
    if (!push_entry(queue, SoundEntry{0, sound_ticks(pause_ms)})) return -1;
    return 0;
}

// Once per call that queued something, so that a long piece wakes the
// speaker once.
void wake_tick(SoundQueue& queue) {
    if (queue.ticking_on != nullptr) queue.ticking_on->wake_ticks();
}

}  // namespace

std::uint16_t sound_divisor(std::uint32_t freq_centihz) {
    if (freq_centihz == 0) return 0;
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(GENERATOR_CLOCK_CENTIHZ / freq_centihz, 0xFFFF));
}

// ms x 18.2 / 1000, rounded.
std::uint16_t sound_ticks(std::uint16_t ms) { return static_cast<std::uint16_t>((ms * 182 + 5000) / 10000); }

int sound_notes(SoundQueue& queue, std::span<const Note> table) {
    int result = 0;
    for (const Note& note : table) {
        result = push_note(queue, note.freq_centihz, note.ms, note.pause_ms);
        if (result != 0) break;
    }
    if (!table.empty()) wake_tick(queue);
    return result;
}

void sound_stop(SoundQueue& queue, Speaker& speaker) {
    std::lock_guard guard(queue.tick_lock);
    queue.head.store(0, std::memory_order_relaxed);
    queue.tail.store(0, std::memory_order_relaxed);
    queue.remaining = 0;
    speaker.set_on(false);
}

SoundQueueUse sound_queue_use(const SoundQueue& queue) {
    const int head = queue.head.load(std::memory_order_acquire);
    const int tail = queue.tail.load(std::memory_order_acquire);
    const int used = (head - tail + SOUND_QUEUE_ENTRIES) % SOUND_QUEUE_ENTRIES;
    return SoundQueueUse{used, SOUND_QUEUE_ENTRIES - used};
}

bool sound_tick(SoundQueue& queue, Speaker& speaker) {
    std::lock_guard guard(queue.tick_lock);
    // remaining goes below 0 only for the moment before the next entry is taken.
    while (queue.remaining-- == 0) {
        int tail = queue.tail.load(std::memory_order_relaxed);
        if (tail == queue.head.load(std::memory_order_acquire)) {
            queue.remaining = 0;
            speaker.set_on(false);
            return false;
        }
        tail = next_slot(tail);
        queue.tail.store(tail, std::memory_order_release);
        const SoundEntry entry = queue.ring[static_cast<std::size_t>(tail)];
        queue.remaining = entry.ticks;
        if (entry.divisor == 0) {
            speaker.set_on(false);
        } else {
            speaker.set_divisor(entry.divisor);
            speaker.set_on(true);
        }
    }
    // An entry is playing: its last tick still has to switch it off.
    return true;
}

void sound_install(SoundQueue& queue, Speaker& speaker) {
    sound_remove(queue, speaker);
    if (!queue.enabled) return;
    speaker.start_ticks([&queue, &speaker] { return sound_tick(queue, speaker); });
    queue.ticking_on = &speaker;
}

void sound_remove(SoundQueue& queue, Speaker& speaker) {
    sound_stop(queue, speaker);
    if (queue.ticking_on == nullptr) return;
    queue.ticking_on->stop_ticks();
    queue.ticking_on = nullptr;
}

}  // namespace kw
