// Panel position, pace, bonus and turns.
#include "game/game_rounds.h"

#include "base/measures.h"
#include "game/game_state.h"

namespace kw {
namespace {

constexpr int BONUS_ACCURACY_PCT = 90;
constexpr int FASTEST_LAUNCH_CHANCE = 2;
constexpr int FASTEST_FALL_PERIOD = 6;
constexpr int FIRST_FASTER_ROUND = 4;

}  // namespace

// One player gets row 14 in rounds 1 and 3, 15 in round 2 and 17 in the others. Two players get
// two rows less, so 13 in round 2.
int round_panel_top(const GameState& game) {
    int top = 17;
    if (game.round == 1 || game.round == 3) {
        top = 14;
    } else if (game.round == 2) {
        top = 15;
    }
    return game.two_players ? top - 2 : top;
}

void step_difficulty(GameState& game) {
    if (game.launch_chance > FASTEST_LAUNCH_CHANCE) game.launch_chance -= 1;
    // The fall period shrinks from round 4 on and stops at 6, while the launch chance drops at
    // every call until it reaches 2.
    if (game.round >= FIRST_FASTER_ROUND && game.fall_period > FASTEST_FALL_PERIOD)
        game.fall_period -= 1;
}

int accuracy_bonus(int hits, int misses) {
    if (hits <= 0) return 0;
    const int accuracy = static_cast<int>(accuracy_pct(
        static_cast<std::uint32_t>(hits), static_cast<std::uint32_t>(misses < 0 ? 0 : misses)));
    // 95 hits and 5 misses are 95 percent, giving 5 * 95 = 475; exactly 90 percent gives nothing.
    return accuracy > BONUS_ACCURACY_PCT ? (accuracy - BONUS_ACCURACY_PCT) * hits : 0;
}

bool next_turn(GameState& game) {
    const int other = 1 - game.player;
    if (game.two_players && game.ground_left[static_cast<std::size_t>(other)] > 0) {
        // The round number rises when player 1 hands back to player 0, so both play the same
        // round.
        if (game.player == 1) game.round += 1;
        game.player = other;
        return true;
    }
    // Reached with one player, or when the other has no ground left; each turn is then a new
    // round.
    if (game.ground_left[static_cast<std::size_t>(game.player)] > 0) {
        game.round += 1;
        return true;
    }
    return false;
}

}  // namespace kw
