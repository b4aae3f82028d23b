// The pace of a round: one step per tick of the 18.2 Hz clock, never more,
// and one per pass when the machine falls behind. Between steps the loop
// sleeps in the keyboard's wait until a key arrives or the next tick is due.
#pragma once

#include <cstdint>

namespace kw {

struct SessionContext;
struct GameState;
struct RoundState;

// Hundredths of a second from now_cs until the tick after last_tick begins,
// at least 1 and never more than a tick's length (so a clock that jumped,
// at midnight or otherwise, costs one short wait).
std::int32_t cs_until_next_tick(std::int32_t last_tick, std::int32_t now_cs);
// Plays the current player's round until its invaders are gone or the
// player's game ends (ground destroyed or Esc, which leaves no ground).
void play_round(SessionContext& ctx, GameState& game, RoundState& round);

}  // namespace kw
