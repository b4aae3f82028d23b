// The numbered effects: what each queues, the long pieces that fill the
// queue whatever waits, and the short figures that wait for an empty one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fake_platform.h"
#include "sound/sound_queue.h"
#include "support/sound_helpers.h"

namespace kw {
namespace {

using test::queued;

TEST(PlayEffect, LongPiecesQueueWhatFitsWhateverWaits) {
    struct Case {
        const char* name;
        Effect effect;
        int used;
        SoundEntry first;
        SoundEntry last_tone;
        SoundEntry last;
    };
    const Case cases[] = {
        // B6 down to C6 / 32, 83 ms each without pause.
        {"sweep", Effect::EFFECT_SWEEP, 144, {603, 2}, {36488, 2}, {0, 0}},
        // 170 entries: the closing E6 fits, its pause does not.
        {"fanfare", Effect::EFFECT_FANFARE, 169, {4831, 1}, {904, 2}, {904, 2}},
        // From D4 329/46 to G3 141/686.
        {"minuet", Effect::EFFECT_MINUET, 128, {4063, 6}, {6087, 3}, {0, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundQueue queue;
        play_effect(queue, c.effect);
        const SoundQueueUse use = sound_queue_use(queue);
        EXPECT_EQ(use.used, c.used);
        EXPECT_EQ(use.free, SOUND_QUEUE_ENTRIES - c.used);
        const std::vector<SoundEntry> entries = queued(queue);
        ASSERT_EQ(static_cast<int>(entries.size()), c.used);
        EXPECT_EQ(entries.front(), c.first);
        // Tones sit at the even places, each followed by its pause.
        EXPECT_EQ(entries[(entries.size() - 1) / 2 * 2], c.last_tone);
        EXPECT_EQ(entries.back(), c.last);

        play_effect(queue, c.effect);
        EXPECT_EQ(sound_queue_use(queue).used, SOUND_QUEUE_ENTRIES - 1) << "played again it fills the queue";
    }
}

TEST(PlayEffect, ShortFiguresPlayOnlyOnAnEmptyQueue) {
    struct Case {
        const char* name;
        Effect effect;
        std::vector<SoundEntry> entries;
    };
    const Case cases[] = {
        {"low: C2 D2 E2",
         Effect::EFFECT_LOW,
         {{18241, 1}, {0, 0}, {16251, 1}, {0, 0}, {14478, 1}, {0, 0}}},
        {"fall: E5 D5 C5",
         Effect::EFFECT_FALL,
         {{1809, 1}, {0, 0}, {2031, 1}, {0, 0}, {2280, 1}, {0, 0}}},
        {"click: C5 for 7 ms", Effect::EFFECT_CLICK, {{2280, 0}, {0, 0}}},
        {"beep: C6 for 62 ms", Effect::EFFECT_BEEP, {{1140, 1}, {0, 0}}},
        {"6 plays nothing", static_cast<Effect>(6), {}},
        {"8 plays nothing", static_cast<Effect>(8), {}},
        {"-1 plays nothing", static_cast<Effect>(-1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundQueue empty;
        play_effect(empty, c.effect);
        EXPECT_EQ(queued(empty), c.entries);

        // A tune a few ticks into playing.
        SoundQueue busy;
        FakeSpeaker speaker;
        play_effect(busy, Effect::EFFECT_MINUET);
        for (int tick = 0; tick < 10; ++tick) sound_tick(busy, speaker);
        const std::vector<SoundEntry> before = queued(busy);
        play_effect(busy, c.effect);
        EXPECT_EQ(queued(busy), before);
    }
}

}  // namespace
}  // namespace kw
