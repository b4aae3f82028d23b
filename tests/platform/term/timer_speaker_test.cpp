// The silent speaker's tick thread on the real clock: ticks a period apart
// while the tick has work, no wake-ups at all once it has none, and ticks
// woken after a silence that start on the next tick rather than in a burst
// that makes up for the silence.
#include "platform/term/timer_speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/sound_queue.h"
#include "thread_activity.h"

namespace kw {
namespace {

using std::chrono::steady_clock;
using namespace std::chrono_literals;

double ms_between(steady_clock::time_point from, steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class CountedTicks {
public:
    // Each call records its time; the tick says it is busy until it has run
    // budget times since the last give.
    std::function<bool()> tick() {
        return [this] {
            std::lock_guard lock(mutex_);
            times_.push_back(steady_clock::now());
            thread_ = ::gettid();
            return --budget_ > 0;
        };
    }
    void give(int budget) {
        std::lock_guard lock(mutex_);
        budget_ = budget;
        times_.clear();
    }
    std::vector<steady_clock::time_point> times() {
        std::lock_guard lock(mutex_);
        return times_;
    }
    pid_t thread() {
        std::lock_guard lock(mutex_);
        return thread_;
    }

private:
    std::mutex mutex_;
    int budget_ = 0;
    std::vector<steady_clock::time_point> times_;
    pid_t thread_ = 0;
};

TEST(TimerSpeaker, TicksAPeriodApartAndSleepsWithoutWakeUpsWhenIdle) {
    CountedTicks ticks;
    TimerSpeaker speaker;
    speaker.start_ticks(ticks.tick());
    std::this_thread::sleep_for(150ms);
    EXPECT_TRUE(ticks.times().empty()) << "the ticks begin asleep";

    for (const auto silence : {0ms, 700ms}) {
        SCOPED_TRACE(testing::Message() << "after " << silence.count() << " ms of silence");
        std::this_thread::sleep_for(silence);
        ticks.give(4);
        const steady_clock::time_point woken = steady_clock::now();
        speaker.wake_ticks();
        const steady_clock::time_point deadline = woken + 2s;
        while (ticks.times().size() < 4 && steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
        const std::vector<steady_clock::time_point> times = ticks.times();
        ASSERT_EQ(times.size(), 4u);
        EXPECT_LE(ms_between(woken, times[0]), 55 + 25) << "the first tick comes at the next tick boundary";
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_NEAR(ms_between(times[i - 1], times[i]), 54.9, 25) << "tick " << i;
        }

        // The thread goes to sleep just after its last tick; from then on
        // it must not wake at all.
        bool slept = false;
        for (int tries = 0; tries < 10 && !slept; ++tries) {
            const auto before = test::thread_switches();
            std::this_thread::sleep_for(300ms);
            const auto after = test::thread_switches();
            ASSERT_TRUE(after.count(ticks.thread()));
            slept = after.at(ticks.thread()) == before.at(ticks.thread());
        }
        EXPECT_TRUE(slept) << "the tick thread kept waking while idle";
        EXPECT_EQ(ticks.times().size(), 4u) << "no tick once the tick had nothing to do";
    }
    speaker.stop_ticks();
}

TEST(TimerSpeaker, WaitingForTheQueueToEmptyEndsEachTime) {
    TimerSpeaker speaker;
    SoundQueue queue;
    sound_install(queue, speaker);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round + 1);
        std::this_thread::sleep_for(200ms);
        const steady_clock::time_point queued = steady_clock::now();
        play_effect(queue, Effect::EFFECT_FALL);
        ASSERT_EQ(sound_queue_use(queue).used, 6);
        while (sound_queue_use(queue).used != 0 && steady_clock::now() - queued < 3s) {
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(sound_queue_use(queue).used, 0);
        // Three tones of a tick each; the last one's empty pause is taken at
        // the fourth tick, which comes three periods after the first.
        const double waited_ms = ms_between(queued, steady_clock::now());
        EXPECT_GE(waited_ms, 3 * 54.9);
        EXPECT_LE(waited_ms, 4 * 54.9 + 30);
    }
    sound_remove(queue, speaker);
}

}  // namespace
}  // namespace kw
