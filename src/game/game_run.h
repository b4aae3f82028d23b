// Glyph Raiders from the Game menu: the setup questions and the story, the
// rounds with their start panels and difficulty steps, the round summary
// and accuracy bonus, the turns of two players, the end of each player's
// game and the summary with the top scores and the next activity.
#pragma once

namespace kw {

struct SessionContext;
struct GameState;

// The "Play" item: the header "Level" with the menu's title as Esc target,
// then the game.
void play_game_action(SessionContext& ctx, GameState& game, const char* menu_title);
// The "Scores" item: the header "Score board", then both tables.
void score_board_action(SessionContext& ctx);
// The whole game on a screen whose header is drawn. On its way out it may
// leave keys for the menus.
void game_run(SessionContext& ctx, GameState& game);

}  // namespace kw
