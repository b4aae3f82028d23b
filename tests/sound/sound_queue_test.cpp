// The note queue: its conversions, what sound_note queues, the tick stepping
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

TEST(SoundNote, QueuesTheToneThenItsPause) {
    SoundQueue queue;
    EXPECT_EQ(sound_note(queue, 104650, 62, 0), 0);
    // The pause is queued even when it lasts 0 ticks, so a note takes two entries.
    EXPECT_EQ(queued(queue), (std::vector<SoundEntry>{{1140, 1}, {0, 0}}));
}

// Each step is one tick; the events are what the speaker was told during it.
TEST(SoundTick, PlaysEachEntryForItsTicksAndPassesOverEmptyOnes) {
    SoundQueue queue;
    FakeSpeaker speaker;
    // In ticks the tune is C6 for 1, C5 for 0 and E5 for 2, with pauses of 0, 0 and 1.
    const Note tune[] = {{pitch::C6, 62, 0}, {pitch::C5, 7, 0}, {pitch::E5, 101, 32}};
    ASSERT_EQ(sound_notes(queue, tune), 0);

    struct Step {
        const char* what;
        std::vector<std::string> events;
    };
    const Step steps[] = {
        {"C6 takes one tick", {"on 1140"}},
        {"C6's empty pause, C5's instant and its empty pause pass in one tick", {"off", "on 2280", "off", "on 1809"}},
        {"E5's second tick", {}},
        {"E5's pause", {"off"}},
        {"the queue has run dry", {}},
        {"and stays quiet", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = speaker.events.size();
        sound_tick(queue, speaker);
        EXPECT_EQ(speaker_events(speaker, before), step.events);
    }
    EXPECT_EQ(sound_queue_use(queue).used, 0);
}

// After one of C6's five ticks, four are left. None of them may delay E5, nor may the speaker be
// switched off again before it.
TEST(SoundTick, StopCutsTheNotePlayingAndTheNextNoteStartsAtOnce) {
    SoundQueue queue;
    FakeSpeaker speaker;
    sound_note(queue, pitch::C6, 266, 0);  // five ticks
    sound_tick(queue, speaker);
    ASSERT_TRUE(speaker.on);

    sound_stop(queue, speaker);
    EXPECT_FALSE(speaker.on);
    EXPECT_EQ(sound_queue_use(queue).used, 0);

    sound_note(queue, pitch::E5, 62, 0);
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
