// The rules between rounds: the pace of one player's rounds, the accuracy
// bonus on both sides of 90 %, whose turn comes next with one and two
// players, and where the start panel stands.
#include <gtest/gtest.h>

#include "game/game_rounds.h"
#include "game/game_state.h"

namespace kw {
namespace {

// The launch chance is 20 - round, held at 2 from round 18 on. The fall period is 15 - round kept
// between 6 and 12: round 3 gives 12, round 4 gives 11, and from round 9 it stays at 6.
TEST(GameRounds, PaceQuickensEveryRoundForOnePlayer) {
    struct Pace {
        int launch_chance, fall_period;
    };
    // Rounds 1 to 20.
    const Pace expected[] = {{19, 12}, {18, 12}, {17, 12}, {16, 11}, {15, 10}, {14, 9}, {13, 8},
                             {12, 7},  {11, 6},  {10, 6},  {9, 6},   {8, 6},   {7, 6},  {6, 6},
                             {5, 6},   {4, 6},   {3, 6},   {2, 6},   {2, 6},   {2, 6}};
    // One state passes through the rounds in order, as in a real game, so each step sees the
    // values left by the one before.
    GameState game;
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        game.round = round;
        step_difficulty(game);
        EXPECT_EQ(game.launch_chance, expected[round - 1].launch_chance);
        EXPECT_EQ(game.fall_period, expected[round - 1].fall_period);
    }
}

// The bonus is the hits times the whole percent above 90. 200 hits and 10 misses are 95.2 %, taken
// as 95, so 200 * 5 = 1000; 91 of 100 gives 91 * 1. Exactly 90 % earns nothing, and a round
// without a key must not divide by zero.
TEST(GameRounds, BonusOnlyAboveNinetyPercent) {
    struct Case {
        int hits, misses, bonus;
    };
    const Case cases[] = {{200, 10, 1000}, {90, 10, 0}, {9, 1, 0}, {91, 9, 91},
                          {40, 0, 400},    {0, 0, 0},   {0, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hits << " hits, " << c.misses << " misses");
        EXPECT_EQ(accuracy_bonus(c.hits, c.misses), c.bonus);
    }
}

// The round goes up when the turn comes back to player 1 or stays with a player who is alone, not
// when player 1 hands over to player 2. Players count from 0 here. When nobody has ground left,
// the result is false and player and round stay as they were.
TEST(GameRounds, TurnOrder) {
    struct Case {
        const char* name;
        bool two_players;
        int player, round;
        int ground_left_1, ground_left_2;
        bool goes_on;
        int next_player, next_round;
    };
    const Case cases[] = {
        {"one player goes on", false, 0, 1, 30, 0, true, 0, 2},
        {"one player's game is over", false, 0, 3, 0, 0, false, 0, 3},
        {"player 1 hands over in the same round", true, 0, 1, 80, 80, true, 1, 1},
        {"player 2 hands back for the next round", true, 1, 1, 80, 80, true, 0, 2},
        {"player 1 lost: player 2 takes the same round", true, 0, 2, 0, 50, true, 1, 2},
        {"player 2 alone goes on round after round", true, 1, 2, 0, 50, true, 1, 3},
        {"player 2 lost: player 1 alone goes on", true, 1, 2, 40, 0, true, 0, 3},
        {"player 1 alone goes on", true, 0, 3, 40, 0, true, 0, 4},
        {"both lost", true, 1, 4, 0, 0, false, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState game;
        game.two_players = c.two_players;
        game.player = c.player;
        game.round = c.round;
        game.ground_left = {c.ground_left_1, c.ground_left_2};
        EXPECT_EQ(next_turn(game), c.goes_on);
        EXPECT_EQ(game.player, c.next_player);
        EXPECT_EQ(game.round, c.next_round);
    }
}

// With two players the panel starts two rows higher than in the same round for one, which leaves
// room for the line naming the player. From round 4 on the top no longer changes in these cases.
TEST(GameRounds, StartPanelTop) {
    struct Case {
        int round;
        bool two_players;
        int top;
    };
    const Case cases[] = {{1, false, 14}, {2, false, 15}, {3, false, 14},
                          {4, false, 17}, {9, false, 17}, {1, true, 12},
                          {2, true, 13},  {3, true, 12},  {5, true, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "round " << c.round << (c.two_players ? ", two players" : ""));
        GameState game;
        game.round = c.round;
        game.two_players = c.two_players;
        EXPECT_EQ(round_panel_top(game), c.top);
    }
}

}  // namespace
}  // namespace kw
