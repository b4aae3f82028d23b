// The note queue: its conversions, what sound_notes queues (and keeps when
// the queue is full), the tick stepping
// through entries on a recording speaker, and installing and removing the
// player. The effects' tables are tested in effects_test.cpp.
#include "sound/sound_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "sound/pitches.h"
#include "support/sound_helpers.h"

namespace kw {
namespace {

using test::queued;
using test::speaker_events;

// Checks the player from its arithmetic up to its timing. The conversions come first, then the
// entries they put in a queue. The tick tests call sound_tick themselves on a bare FakeSpeaker, so
// one call is one tick. The install tests use a FakeMachine instead, whose clock drives the
// speaker's ticks once a player is installed. The speaker's record only grows, so a test notes its
// size before a step and compares what came after.
TEST(SoundConversions, MillisecondsRoundToTheNearestTick) {
    struct Case {
        std::uint16_t ms;
        std::uint16_t ticks;
    };
    // A tick lasts about 54.9 ms, so the count changes at half ticks: 27 ms is 0.49 of a tick and
    // gives 0, 28 ms is 0.51 and gives 1. A short note can therefore last no tick at all.
    const Case cases[] = {
        {0, 0},    {7, 0},    {16, 0},   {20, 0},   {27, 0},   {28, 1},   {32, 1},
        {50, 1},   {62, 1},   {66, 1},   {80, 1},   {83, 2},   {101, 2},  {141, 3},
        {146, 3},  {186, 3},  {266, 5},  {329, 6},  {686, 12}, {1019, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms");
        EXPECT_EQ(sound_ticks(c.ms), c.ticks);
    }
}

TEST(SoundConversions, FrequencyGivesTheGeneratorDivisor) {
    struct Case {
        std::uint32_t freq_centihz;
        std::uint16_t divisor;
    };
    // The fraction is dropped, not rounded: the PC timer's 1193182 Hz over B6's 1975.53 Hz is
    // 603.98, and 603 is expected. A frequency of 0 must give divisor 0 instead of a division by
    // zero.
    const Case cases[] = {
        {104650, 1140},  // C6, the beep
        {3270, 36488},   // C6 / 32, the sweep's lowest note
        {197553, 603},   // B6, the sweep's highest
        {0, 0},          // a rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freq_centihz << " centihertz");
        EXPECT_EQ(sound_divisor(c.freq_centihz), c.divisor);
    }
}

TEST(SoundNotes, QueueEachToneThenItsPause) {
    SoundQueue queue;
    const Note beep_then_e5[] = {{104650, 62, 0}, {pitch::E5, 101, 32}};
    EXPECT_EQ(sound_notes(queue, beep_then_e5), 0);
    EXPECT_EQ(queued(queue), (std::vector<SoundEntry>{{1140, 1}, {0, 0}, {1809, 2}, {0, 1}}));
}

// The ring of 170 entries holds 169: 84 notes and the tone of the 85th,
// whose pause finds no room.
TEST(SoundNotes, ATuneLongerThanTheQueueKeepsWhatFits) {
    SoundQueue queue;
    const std::vector<Note> tune(90, Note{pitch::C6, 62, 32});
    EXPECT_EQ(sound_notes(queue, tune), -1);
    const std::vector<SoundEntry> entries = queued(queue);
    ASSERT_EQ(entries.size(), 169u);
    EXPECT_EQ(entries[167], (SoundEntry{0, 1}));
    EXPECT_EQ(entries[168], (SoundEntry{1140, 1}));
}

// Each step is one tick; the events are what the speaker was told during it,
// and busy is whether the tick still has work for the next one.
TEST(SoundTick, PlaysEachEntryForItsTicksAndPassesOverEmptyOnes) {
    SoundQueue queue;
    FakeSpeaker speaker;
    const Note tune[] = {{pitch::C6, 62, 0}, {pitch::C5, 7, 0}, {pitch::E5, 101, 32}};
    ASSERT_EQ(sound_notes(queue, tune), 0);

    struct Step {
        const char* what;
        std::vector<std::string> events;
        bool busy;
    };
    const Step steps[] = {
        {"C6 takes one tick", {"on 1140"}, true},
        {"C6's empty pause, C5's instant and its empty pause pass in one tick",
         {"off", "on 2280", "off", "on 1809"},
         true},
        {"E5's second tick", {}, true},
        {"E5's pause", {"off"}, true},
        {"the queue has run dry: the tick may sleep", {}, false},
        {"and stays quiet", {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = speaker.events.size();
        EXPECT_EQ(sound_tick(queue, speaker), step.busy);
        EXPECT_EQ(speaker_events(speaker, before), step.events);
    }
    EXPECT_EQ(sound_queue_use(queue).used, 0);
}

// The last tone of a tune is switched off by the tick after it, so the tick
// must not sleep while that tone sounds, even with the queue already empty.
TEST(SoundTick, StaysBusyUntilTheLastToneIsSwitchedOff) {
    SoundQueue queue;
    FakeSpeaker speaker;
    queue.ring[1] = SoundEntry{1140, 1};
    queue.head = 1;
    EXPECT_TRUE(sound_tick(queue, speaker)) << "the tone is on and the queue is empty";
    EXPECT_TRUE(speaker.on);
    EXPECT_FALSE(sound_tick(queue, speaker));
    EXPECT_FALSE(speaker.on);
}

TEST(SoundTick, StopCutsTheNotePlayingAndTheNextNoteStartsAtOnce) {
    SoundQueue queue;
    FakeSpeaker speaker;
    const Note long_c6[] = {{pitch::C6, 266, 0}};  // five ticks
    sound_notes(queue, long_c6);
    sound_tick(queue, speaker);
    ASSERT_TRUE(speaker.on);

    sound_stop(queue, speaker);
    EXPECT_FALSE(speaker.on);
    EXPECT_EQ(sound_queue_use(queue).used, 0);

    const Note e5[] = {{pitch::E5, 62, 0}};
    sound_notes(queue, e5);
    const std::size_t before = speaker.events.size();
    sound_tick(queue, speaker);
    EXPECT_EQ(speaker_events(speaker, before), (std::vector<std::string>{"on 1809"}));
}

TEST(SoundInstall, RemovedPlayerKeepsItsNotesAndInstallingEmptiesTheQueue) {
    FakeMachine machine;
    SoundQueue queue;
    sound_install(queue, machine.speaker);
    EXPECT_TRUE(machine.speaker.ticking);

    sound_remove(queue, machine.speaker);
    EXPECT_FALSE(machine.speaker.ticking);
    play_effect(queue, Effect::EFFECT_BEEP);
    EXPECT_EQ(sound_queue_use(queue).used, 2);
    // The second beep leaves two entries waiting, not four.
    play_effect(queue, Effect::EFFECT_BEEP);
    EXPECT_EQ(sound_queue_use(queue).used, 2);
    machine.clock.advance_ms(1000);
    EXPECT_EQ(sound_queue_use(queue).used, 2) << "nothing plays while the player is removed";
    EXPECT_TRUE(machine.speaker.events.empty());

    sound_install(queue, machine.speaker);
    EXPECT_EQ(sound_queue_use(queue).used, 0);
    EXPECT_TRUE(machine.speaker.ticking);

    // Once installed, the clock's ticks play the beep for one tick.
    play_effect(queue, Effect::EFFECT_BEEP);
    // 500 ms is about nine ticks, so the record would also show anything sounding after the beep.
    machine.clock.advance_ms(500);
    ASSERT_EQ(speaker_events(machine.speaker), (std::vector<std::string>{"on 1140", "off"}));
    const auto& events = machine.speaker.events;
    // The tolerance allows for times kept in whole milliseconds: 55 passes, 54 does not.
    EXPECT_NEAR(static_cast<double>(events[1].at_ms - events[0].at_ms), 54.9, 0.6);
}

// The times of the speaker's events from the first one on, in milliseconds.
std::vector<std::int64_t> event_offsets_ms(const FakeSpeaker& speaker, std::size_t from) {
    std::vector<std::int64_t> offsets;
    for (std::size_t i = from; i < speaker.events.size(); ++i) {
        offsets.push_back(speaker.events[i].at_ms - speaker.events[from].at_ms);
    }
    return offsets;
}

TEST(SoundSleep, TheTickSleepsWhileTheQueueIsDryAndAWokenTuneSoundsTheSame) {
    FakeMachine machine;
    SoundQueue queue;
    sound_install(queue, machine.speaker);
    machine.clock.advance_ms(1000);
    EXPECT_EQ(machine.speaker.ticks_run, 0) << "nothing was queued yet";

    struct Case {
        const char* when;
        std::int64_t silence_ms;
    };
    // E5, D5 and C5 of 80 ms: a tick each, then off.
    const Case cases[] = {{"played at once", 0}, {"after ten minutes of silence", 600000}, {"after 37 ms more", 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        machine.clock.advance_ms(c.silence_ms);
        const int ticks_before = machine.speaker.ticks_run;
        const std::size_t first = machine.speaker.events.size();
        const std::int64_t queued_at = machine.clock.now_ms();
        play_effect(queue, Effect::EFFECT_FALL);
        machine.clock.advance_ms(2000);

        // Each note's empty pause switches off for no time at all.
        ASSERT_EQ(speaker_events(machine.speaker, first),
                  (std::vector<std::string>{"on 1809", "off", "on 2031", "off", "on 2280", "off"}));
        const std::int64_t start_delay_ms = machine.speaker.events[first].at_ms - queued_at;
        EXPECT_GT(start_delay_ms, 0);
        EXPECT_LE(start_delay_ms, 55) << "the first note starts on the next tick";
        const std::vector<std::int64_t> offsets = event_offsets_ms(machine.speaker, first);
        const double expected_ms[] = {0, 54.9, 54.9, 109.9, 109.9, 164.8};
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(offsets[i]), expected_ms[i], 1.0) << "event " << i;
        }
        // Three tones and the tick that switches the last one off.
        EXPECT_EQ(machine.speaker.ticks_run - ticks_before, 4);
        EXPECT_TRUE(machine.speaker.asleep);
    }
}

// What the title screen does: queue the minuet and wait, a frame at a time,
// until nothing is left waiting. The last entry, the closing 686 ms pause of
// 12 ticks, is taken at tick 292 of the piece's 303.
TEST(SoundSleep, WaitingForATuneToEndStillEnds) {
    FakeMachine machine;
    SoundQueue queue;
    sound_install(queue, machine.speaker);
    machine.clock.advance_ms(3000);
    const std::int64_t queued_at = machine.clock.now_ms();
    play_effect(queue, Effect::EFFECT_MINUET);
    while (sound_queue_use(queue).used != 0 && machine.clock.now_ms() - queued_at < 60000) {
        machine.clock.advance_ms(120);
    }
    EXPECT_EQ(sound_queue_use(queue).used, 0);
    EXPECT_NEAR(static_cast<double>(machine.clock.now_ms() - queued_at), 292 * 54.925, 120 + 55);
    ASSERT_FALSE(machine.speaker.events.empty());
    EXPECT_FALSE(machine.speaker.events.back().on) << "the closing pause is silent";

    sound_stop(queue, machine.speaker);
    machine.clock.advance_ms(1000);
    EXPECT_TRUE(machine.speaker.asleep);
    const int ticks_after_stop = machine.speaker.ticks_run;
    machine.clock.advance_ms(60000);
    EXPECT_EQ(machine.speaker.ticks_run, ticks_after_stop);
}

TEST(SoundInstall, StaysRemovedWhileTheStudentsSoundIsOff) {
    FakeMachine machine;
    SoundQueue queue;
    // Cleared before sound_install, which must then leave the speaker without ticks.
    queue.enabled = false;
    play_effect(queue, Effect::EFFECT_BEEP);
    sound_install(queue, machine.speaker);
    EXPECT_FALSE(machine.speaker.ticking);
    EXPECT_EQ(sound_queue_use(queue).used, 0);
}

}  // namespace
}  // namespace kw
