// The player's keys during a round: the first character of an invader
// targets it (capitals and lower case are different invaders), the next ones
// continue it, the last fires a missile; anything else is a miss, which
// beeps, clears Caps Lock and costs points.
#pragma once

namespace kw {

struct SessionContext;
struct GameState;
struct RoundState;

// Handles every waiting key; -1 when the player's game must end (Esc, or no
// ground left), else 0.
int game_keys(SessionContext& ctx, GameState& game, RoundState& round);
void game_miss(SessionContext& ctx, GameState& game);

}  // namespace kw
