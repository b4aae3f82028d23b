// One step of a round on the playfield: invaders falling and word ships
// crossing, missiles rising, invaders exploding when hit or on reaching the
// ground (which the explosion wipes away), and the launch of the next
// invader. Drawing goes through game_put, so nothing leaves the playfield.
#pragma once

namespace kw {

struct SessionContext;
struct GameState;
struct RoundState;

// Moves everything due at this step, then maybe launches the next invader.
void game_step(SessionContext& ctx, GameState& game, RoundState& round);
// Blanks the explosions drawn during the step.
void erase_explosions(SessionContext& ctx, RoundState& round);
// Fires from the ground at the invader in slot s: at its middle, or ahead
// of a word ship so that the ship flies into the missile.
void fire_missile(SessionContext& ctx, RoundState& round, int s);
// Ends the invader in slot s (n characters long): destroyed by a missile, or
// at the ground, which loses the cells beneath it.
void explode(SessionContext& ctx, GameState& game, RoundState& round, bool destroyed, int s, int n);

}  // namespace kw
