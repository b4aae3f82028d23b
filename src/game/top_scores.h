// The two tables of the five best game scores, one per level of play,
// shared by all students and kept in the settings block of the history
// file, which session end writes back: entering a final score, drawing a
// table, and the Game menu's score board.
#pragma once

namespace kw {

struct SessionContext;
struct GameState;

// Enters the final score of player (0 the student, 1 the second player) in
// the table of the game's level when it beats an entry; a tie goes below.
void top_score_insert(SessionContext& ctx, const GameState& game, int player);
// Draws the table of level in a frame on rows top to top + 9.
void top_score_show(SessionContext& ctx, int level, int top);
// Both tables, until a key; Esc goes back to the Main Menu.
void show_score_board(SessionContext& ctx);

}  // namespace kw
