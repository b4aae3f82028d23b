// The round's loop of keys and steps.
#include "game/game_pace.h"

#include <algorithm>

#include "base/timer_clock.h"
#include "game/game_keys.h"
#include "game/game_state.h"
#include "game/playfield.h"
#include "session/session_context.h"
#include "typing/keystroke_clock.h"

namespace kw {
namespace {

// A tick's 5.49 hundredths rounded up, so a full wait reaches the next tick.
constexpr std::int32_t LONGEST_TICK_WAIT_CS = 6;

}  // namespace

std::int32_t cs_until_next_tick(std::int32_t last_tick, std::int32_t now_cs) {
    // A tick lasts about 5.49 hundredths.
    const std::int64_t next_cs = first_unit_of_tick(static_cast<std::int64_t>(last_tick) + 1, 100);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(next_cs - now_cs, 1, LONGEST_TICK_WAIT_CS));
}

void play_round(SessionContext& ctx, GameState& game, RoundState& round) {
    const Clock& clock = ctx.platform.clock;
    int& ground_left = game.ground_left[static_cast<std::size_t>(game.player)];
    round.step = 0;
    round.launched = 0;
    std::int32_t last_tick = clock_ticks(clock);
    while (ground_left > 0 && (round.active > 0 || round.launched < ROUND_INVADERS)) {
        if (game_keys(ctx, game, round) < 0) {
            // No ground left is how the code after the round learns that this player's game is
            // over, so Esc takes the same path.
            ground_left = 0;
            break;
        }
        const std::int32_t tick = clock_ticks(clock);
        // Tested for a difference, not for an increase, so the step still comes when the tick
        // count starts again at midnight. Ticks missed in between are not made up.
        if (tick != last_tick) {
            last_tick = tick;
            game_step(ctx, game, round);
            erase_explosions(ctx, round);
            continue;
        }
        key_wait(ctx.console, cs_until_next_tick(last_tick, clock_now(clock)), true);
    }
}

}  // namespace kw
