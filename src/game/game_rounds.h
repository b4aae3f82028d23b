// The rules between rounds, apart from the screens that show them: where
// the round's start panel stands, how the pace quickens, the bonus for an
// accurate round, and whose turn comes next.
#pragma once

namespace kw {

struct GameState;

// The top row of the round's start panel.
int round_panel_top(const GameState& game);
// The step taken at every round start (twice a round with two players):
// launches come more often, and from round 4 words fall faster.
void step_difficulty(GameState& game);
// (accuracy - 90) points per hit for a round above 90 % accuracy, else 0.
int accuracy_bonus(int hits, int misses);
// After a round: the other player when that player's game goes on (the
// round advancing after player 2), else the same player in the next round.
// False when nobody's game goes on.
bool next_turn(GameState& game);

}  // namespace kw
