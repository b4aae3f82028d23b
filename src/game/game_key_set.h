// The key set a game is played with: the student's learnt keys for Practice
// Keys (at least the home row, never the key still being introduced) or the
// whole keyboard at even weights, lent for the game and given back on every
// way out, also by session end when the game was cut short.
#pragma once

namespace kw {

struct SessionContext;
struct GameState;

// Saves the student's key set, turns capitals on and adjusts the set for
// the game's level; sets pool_limit and game_key_level.
void lend_game_key_set(SessionContext& ctx, GameState& game);
// Puts the student's key set back when it is lent; harmless otherwise.
void return_game_key_set(SessionContext& ctx, GameState& game);

}  // namespace kw
