// The round's loop of keys and steps.
#include "game/game_pace.h"

#include <algorithm>

#include "game/game_keys.h"
#include "game/game_state.h"
#include "game/playfield.h"
#include "session/session_context.h"
#include "typing/keystroke_clock.h"

namespace kw {
namespace {

// The timer's 1,193,180 Hz over 65,536: a tick lasts 6,553,600 / 1,193,180
// hundredths of a second, about 5.49.
constexpr std::int64_t TICK_CS_NUMERATOR = 6'553'600;
constexpr std::int64_t TICK_CS_DENOMINATOR = 1'193'180;
// A tick of about 5.49 hundredths, rounded up.
constexpr std::int32_t LONGEST_TICK_WAIT_CS = 6;

}  // namespace

std::int32_t cs_until_next_tick(std::int32_t last_tick, std::int32_t now_cs) {
    // Rounds up so that the wait does not end just before the tick. After tick 0 the next begins
    // at 5.49, giving 6; after tick 1 it begins at 10.99, giving 11.
    const std::int64_t next_cs =
        ((static_cast<std::int64_t>(last_tick) + 1) * TICK_CS_NUMERATOR + TICK_CS_DENOMINATOR - 1) /
        TICK_CS_DENOMINATOR;
    // An overdue tick gives a wait of 1, never 0 or less.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(next_cs - now_cs, 1, LONGEST_TICK_WAIT_CS));
}

void play_round(SessionContext& ctx, GameState& game) {
    const Clock& clock = ctx.platform.clock;
    int& ground_left = game.ground_left[static_cast<std::size_t>(game.player)];
    game.step = 0;
    game.launched = 0;
    // Starting from the current tick puts the first step at the next change of tick.
    std::int32_t last_tick = clock_ticks(clock);
    while (ground_left > 0 && (game.active > 0 || game.launched < ROUND_INVADERS)) {
        if (game_keys(ctx, game) < 0) {
            // Leaves no ground, which is how next_turn knows that this player is out.
            ground_left = 0;
            break;
        }
        const std::int32_t tick = clock_ticks(clock);
        // Tests for a difference, not an increase, so a tick count that falls back still brings a
        // step.
        if (tick != last_tick) {
            last_tick = tick;
            game_step(ctx, game);
            erase_explosions(ctx, game);
            // Returns to the waiting keys without sleeping.
            continue;
        }
        key_wait(ctx.console, cs_until_next_tick(last_tick, clock_now(clock)), true);
    }
}

}  // namespace kw
