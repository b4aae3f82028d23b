// The game's screen outside the moving parts: the header with the round and
// the score of the player whose turn it is, the ground's skyline drawn the
// same at every redraw, and the one way invaders and explosions are drawn,
// clipped to the playfield.
#pragma once

#include <string_view>

namespace kw {

struct Console;
struct SessionContext;
struct GameState;

// Writes c at (row, col) in the current colours when the cell is on the
// playfield (rows 2-21, columns 0-79); elsewhere nothing.
void game_put(Console& con, int row, int col, int c);
// The header for the current player and the ground.
void draw_game_screen(SessionContext& ctx, GameState& game);
// The current player's intact ground cells, from the game's own seed.
void draw_ground(SessionContext& ctx, const GameState& game);
// The score of the current player, on its own in the header.
void draw_score_field(SessionContext& ctx, const GameState& game);
// The colours of the typed characters of an invader, of boomlets and word
// ships, and of missiles.
void set_typed_colours(Console& con);
void set_special_colours(Console& con);
void set_missile_colours(Console& con);
// The name of player 0 (the student) or 1.
std::string_view player_name(const SessionContext& ctx, const GameState& game, int player);

}  // namespace kw
