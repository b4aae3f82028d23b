// Helpers for the tune player's tests: the queue's waiting entries and the
// recording speaker's events in a form that reads well in a table.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "sound/sound_queue.h"

namespace kw {
void PrintTo(const SoundEntry& entry, std::ostream* out);
}  // namespace kw

namespace kw::test {

// The entries waiting to be played, oldest first.
std::vector<SoundEntry> queued(const SoundQueue& queue);
// The speaker's events from the from-th on, each "on <divisor>" or "off".
std::vector<std::string> speaker_events(const FakeSpeaker& speaker, std::size_t from = 0);

}  // namespace kw::test
