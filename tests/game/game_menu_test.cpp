// The Game menu's items as the menus run them: "Play" opens the game on its
// "Level" screen and "Scores" shows the score board, whose Esc leads back to
// the Main Menu.
#include <gtest/gtest.h>

#include "game/game_player.h"
#include "shell/menu.h"
#include "shell/menu_table.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

using test::row_text;
using test::trimmed_row;

TEST(GameMenu, PlayOpensTheGameAndScoresTheBoard) {
    test::GameAtTheMenu m;
    Program& program = m.program;
    test::GamePlayer& player = m.player;
    program.ctx.header.top_scores[0][0].name = "Zoe";
    program.ctx.header.top_scores[0][0].score = 500;
    // Play, leave at the level question, then the scores, then Esc there.
    player.answer("p Esc s Esc");
    menu_run(program, MENU_GAME, MENU_MAIN);
    EXPECT_TRUE(player.answers_done());

    const auto& screens = player.answer_screens;
    ASSERT_EQ(screens.size(), 4U);
    EXPECT_EQ(row_text(screens[1], 0, 0, 6), " Level");
    EXPECT_EQ(trimmed_row(screens[1], 24), "                                Esc -> Game Menu");
    EXPECT_GE(test::find_row(screens[1], "Choose a level of play.."), 0);
    EXPECT_EQ(row_text(screens[2], 3, 0, 9), "Play  Sco");
    EXPECT_EQ(row_text(screens[3], 0, 0, 12), " Score board");
    EXPECT_EQ(trimmed_row(screens[3], 24), "                                Esc -> Main Menu");
    EXPECT_EQ(row_text(screens[3], 3, 3, 26), "Full Keyboard - Top Scores");
    EXPECT_EQ(row_text(screens[3], 17, 13, 3), "Zoe");
}

}  // namespace
}  // namespace kw
