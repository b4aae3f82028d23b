// Test helpers for the tune player.
#include "support/sound_helpers.h"

namespace kw {

// Lets GoogleTest show entries readably when a comparison fails. It finds PrintTo by
// argument-dependent lookup, so the function must stay in SoundEntry's namespace.
void PrintTo(const SoundEntry& entry, std::ostream* out) {
    *out << "{divisor " << entry.divisor << ", " << entry.ticks << " ticks}";
}

}  // namespace kw

namespace kw::test {

// tail is the slot before the oldest waiting entry and head is the newest, so equal indices mean
// an empty queue. With tail on the last slot and head on 1, slots 0 and 1 are returned.
std::vector<SoundEntry> queued(const SoundQueue& queue) {
    std::vector<SoundEntry> entries;
    const int head = queue.head.load();
    for (int slot = queue.tail.load(); slot != head;) {
        slot = (slot + 1) % SOUND_QUEUE_ENTRIES;
        entries.push_back(queue.ring[static_cast<std::size_t>(slot)]);
    }
    return entries;
}

std::vector<std::string> speaker_events(const FakeSpeaker& speaker, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < speaker.events.size(); ++i) {
        const FakeSpeaker::Event& event = speaker.events[i];
        out.push_back(event.on ? "on " + std::to_string(event.divisor) : "off");
    }
    return out;
}

}  // namespace kw::test
