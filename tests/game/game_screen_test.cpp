// The game's screen outside the playfield: the header for each player, the
// skyline drawn from the game's own seed (the same at every redraw, for
// both players, leaving the student's seed alone) and only over intact
// ground.
#include <gtest/gtest.h>

#include "game/game_desk.h"
#include "game/game_screen.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;

// The skyline of ground_seed 1234.
const char* const Skyline[] = {
    "  ╔╗╔╗     ╔══╗      ╔╗╔╗  ╔═╗╔╗             ╔═╗╔═╗╔╗╔╗       ╔═╗╔╗  ╔╗       ╔╗",
    "  ║║║║╔╗ ╔═╝  ╚╗╔═╗ ╔╝╚╝║╔═╝ ╚╝╚══╗╔═════════╝ ║║ ║║║║║╔╗╔══╗╔╝ ╚╝╚══╝╚╗ ╔═╗╔═╝║",
    "══╝╚╝╚╝╚═╝     ╚╝ ╚═╝   ╚╝        ╚╝           ╚╝ ╚╝╚╝╚╝╚╝  ╚╝         ╚═╝ ╚╝  ╚",
};

// The student's seed differs between the two players while ground_seed stays put: equal skylines
// then show which seed is used, and the seed check shows that drawing does not advance the other.
TEST(GameScreen, SkylineIsTheSameAtEveryRedrawAndForBothPlayers) {
    test::GameDesk d;
    d.game.two_players = true;
    // Columns without ground are left blank, so player 2 needs intact ground of their own for the
    // skylines to match.
    d.game.ground[1].fill(1);
    d.game.ground_seed = 1234;
    d.game.player2_name.assign("Bob");
    d.game.score = {1230, 40};
    for (int player : {0, 1, 0}) {
        SCOPED_TRACE(player);
        d.game.player = player;
        d.game.round = 3 + player;
        d.ctx.record.rand_seed = static_cast<std::uint16_t>(100 + player);
        draw_game_screen(d.ctx, d.game);
        EXPECT_EQ(d.ctx.record.rand_seed, 100 + player);
        for (int r = 22; r <= 24; ++r) EXPECT_EQ(row_text(d.grid(), r), Skyline[r - 22]) << r;
        EXPECT_EQ(attr_at(d.grid(), 24, 0), test::ATTR_GAME_GROUND);
        // Column 12 is a gap in the bottom row of the skyline and keeps the plain screen colour,
        // unlike the line drawn in column 0.
        EXPECT_EQ(attr_at(d.grid(), 24, 12), 0x1F);
        EXPECT_EQ(row_text(d.grid(), 0, 0, 8), player == 0 ? " Round 3" : " Round 4");
        // Going from 1230 to 40 also shows that the longer score leaves no digits behind.
        EXPECT_EQ(row_text(d.grid(), 0, 31, 14), player == 0 ? " Score: 1230  " : " Score: 40    ");
        EXPECT_EQ(row_text(d.grid(), 0, 75, 5), player == 0 ? " Ann " : " Bob ");
    }
}

// The columns beside the gap must match the full skyline, so the drawing has to go through the
// lost columns as well; skipping them would shift what follows.
TEST(GameScreen, OnlyIntactGroundIsDrawn) {
    test::GameDesk d;
    d.game.ground_seed = 1234;
    for (int x = 10; x < 20; ++x) d.game.ground[0][static_cast<std::size_t>(x)] = 0;
    d.game.ground[0][79] = 0;
    draw_game_screen(d.ctx, d.game);
    for (int r = 22; r <= 24; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(row_text(d.grid(), r, 10, 10), std::string(10, ' '));
        EXPECT_EQ(row_text(d.grid(), r, 79, 1), " ");
    }
    EXPECT_EQ(row_text(d.grid(), 23, 0, 10), "  ║║║║╔╗ ╔");
    EXPECT_EQ(row_text(d.grid(), 23, 20, 10), "╔╝╚╝║╔═╝ ╚");
}

// The coloured part grows and shrinks with the number: " Score: 150 " ends at column 42. With 90
// the old last digit in column 41 has to be blanked, as happens when a miss takes 100 to 90.
TEST(GameScreen, ScoreFieldIsRedrawnOnItsOwn) {
    test::GameDesk d;
    draw_game_screen(d.ctx, d.game);
    d.game.score[0] = 150;
    draw_score_field(d.ctx, d.game);
    EXPECT_EQ(row_text(d.grid(), 0, 31, 13), " Score: 150  ");
    for (int c = 31; c < 43; ++c) EXPECT_EQ(attr_at(d.grid(), 0, c), test::ATTR_GAME_SCORE) << c;
    EXPECT_EQ(attr_at(d.grid(), 0, 43), 0x1F);
    d.game.score[0] = 90;
    draw_score_field(d.ctx, d.game);
    EXPECT_EQ(row_text(d.grid(), 0, 31, 13), " Score: 90   ");
}

}  // namespace
}  // namespace kw
