// A round's 40 invaders, dealt before its start prompt: words cut from
// generated lines of 40 characters, lone characters drawn from a pool that
// deals every known character once before any comes again, and capitals at
// random.
#pragma once

namespace kw {

struct SessionContext;
struct GameState;
struct Layout;
struct RoundState;

// The pool becomes the layout's game_charset from position 0 to pool_limit,
// without the apostrophe, the comma and the hyphen, and stopping before the
// underscore.
void refill_letter_pool(const Layout& layout, const GameState& game, RoundState& round);
// Clears the round's counters and the playfield, notes the current player's
// intact columns and deals the invaders.
void prepare_round(SessionContext& ctx, const GameState& game, RoundState& round);

}  // namespace kw
