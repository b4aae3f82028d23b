// The round's pace on the test machine's clock: the wait until the next
// tick on both sides of a tick's start and across midnight, one step per
// tick over a minute with every wait a short sleep (never a spin), and one
// step per pass on a machine that cannot keep up.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_pace.h"
#include "game/game_state.h"
#include "platform/keys.h"
#include "records/history_file.h"
#include "session/session_context.h"
#include "support/screen_helpers.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

TEST(GamePace, WaitLastsUntilTheNextTickBegins) {
    struct Case {
        std::int32_t last_tick, now_cs, wait_cs;
    };
    const Case cases[] = {
        {0, 0, 6},    // tick 1 begins at 5.49 hundredths
        {0, 5, 1},    // just before it
        {0, 6, 1},    // already past it: the shortest wait
        {10, 55, 6},  // tick 11 begins at 60.42
        {10, 60, 1},
        {10, 61, 1},
        {10, 100, 1},           // the clock jumped ahead
        {1573039, 8639995, 5},  // the day's last tick ends at midnight
        {1573039, 8639999, 1},
        {1000, 0, 6},  // midnight passed since the tick was seen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << c.last_tick << " at " << c.now_cs);
        EXPECT_EQ(cs_until_next_tick(c.last_tick, c.now_cs), c.wait_cs);
    }
}

// A player who never types: counts the program's calls and presses Esc
// once a minute has passed. A sluggish machine oversleeps every wait.
class IdlePlayer final : public Keyboard {
public:
    explicit IdlePlayer(FakeClock& clock) : clock_(clock), esc_at_ms_(clock.now_ms() + 60'000) {}
    int read() override { return waiting(); }
    int peek() override {
        ++peeks;
        return waiting();
    }
    bool wait(std::int32_t timeout_cs, bool) override {
        ++waits;
        longest_wait_cs = std::max(longest_wait_cs, timeout_cs);
        clock_.advance_ms(oversleep_ms > 0 ? oversleep_ms
                                           : static_cast<std::int64_t>(timeout_cs) * 10);
        return waiting() != KEY_NONE;
    }

    std::int64_t oversleep_ms = 0;
    int peeks = 0;
    int waits = 0;
    std::int32_t longest_wait_cs = 0;

private:
    int waiting() const { return clock_.now_ms() >= esc_at_ms_ ? KEY_ESC : KEY_NONE; }
    FakeClock& clock_;
    std::int64_t esc_at_ms_;
};

struct MinuteOfPlay {
    explicit MinuteOfPlay(std::int64_t oversleep_ms) {
        player.oversleep_ms = oversleep_ms;
        ctx.record = blank_student_record();
        ctx.record.rand_seed = 7;
        ctx.typing.letter_weight_sum = letter_weight_sum_of(ctx.record, QwertyLayout);
        game.ground[0].fill(1);
        game.ground_left[0] = GROUND_COLS;
        game.pool_limit = game_char_pos(QwertyLayout, ';');
        // Words that take four thousand steps to land: the round outlasts
        // the minute.
        game.fall_period = 200;
        for (auto& word : round.words) word = {'a', 's'};
        round.length.fill(2);
        play_round(ctx, game, round);
    }
    FakeMachine machine;
    IdlePlayer player{machine.clock};
    test::TempDir dir;
    Files files{dir.path()};
    SessionContext ctx{Platform{machine.terminal, player, machine.clock, machine.calendar,
                                machine.speaker, machine.process},
                       files};
    GameState game;
    RoundState round;
};

TEST(GamePace, OneStepPerTickForAMinuteWithoutSpinning) {
    const MinuteOfPlay m(0);
    // 60 seconds of 18.2 ticks.
    EXPECT_GE(m.round.step, 1091);
    EXPECT_LE(m.round.step, 1093);
    EXPECT_EQ(m.game.ground_left[0], 0);  // Esc forfeits
    EXPECT_GT(m.round.launched, 0);
    EXPECT_LE(m.player.longest_wait_cs, 6);
    // Each tick costs a sleep or two and a look at the keyboard after each.
    EXPECT_LE(m.player.waits, 2 * m.round.step + 2);
    EXPECT_LE(m.player.peeks, 2 * m.round.step + 3);
}

TEST(GamePace, SluggishMachineTakesOneStepPerPassAndSkipsTheTicksItMissed) {
    // Every sleep lasts three ticks: 165 ms.
    const MinuteOfPlay m(165);
    EXPECT_GE(m.round.step, 360);
    EXPECT_LE(m.round.step, 365);
    EXPECT_LE(std::abs(m.player.waits - m.round.step), 1);
}

}  // namespace
}  // namespace kw
