// The playfield step by step: what a destroyed invader scores, what one that
// reaches the ground costs and wipes away, how fast words fall, where a
// missile aimed at a word ship goes, the explosion's glyphs and their
// erasing, drawing clipped to the playfield, the launches (a taken first
// character swapped for a free lone one) and which invaders each round may
// bring.
#include <gtest/gtest.h>

#include <set>

#include "game/game_key_set.h"
#include "game/game_keys.h"
#include "game/game_desk.h"
#include "game/game_screen.h"
#include "game/playfield.h"
#include "game/round_invaders.h"
#include "sound/sound_queue.h"
#include "support/sound_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

// Runs steps until slot s is empty; the number of steps taken, or -1.
int step_until_gone(test::GameDesk& d, int s, int limit = 400) {
    // The limit bounds the wait, so an invader that never goes gives -1, which a check for a count
    // above 0 turns into a failure instead of an endless loop.
    for (int i = 0; i < limit; ++i) {
        game_step(d.ctx, d.game, d.round);
        erase_explosions(d.ctx, d.round);
        // The slot is looked at only after a step has run, so the count includes the step that
        // emptied it, and a slot already empty at the call gives 1, not 0.
        if (d.slot(s).kind == InvaderKind::EMPTY) return i + 1;
    }
    return -1;
}

// Each case runs the whole path of a kill: the typed word sends up the missile, the steps carry it
// to the invader, and score, slot count and ground are read afterwards.
TEST(Playfield, DestroyedInvadersScoreByKindAndLength) {
    struct Case {
        const char* word;
        InvaderKind kind;
        std::int32_t score;
    };
    // The falling scores fit 10 * n * (n + 1) / 2 for n characters: 150 for five, 30 for two, 10
    // for one. The word ship brings twice the falling score, and a lone "k" brings 50 as a boomlet
    // against 10 as a falling one.
    const Case cases[] = {
        {"Flask", InvaderKind::FALLING, 150}, {"Flask", InvaderKind::WORD_SHIP, 300},
        {"as", InvaderKind::FALLING, 30},     {"k", InvaderKind::BOOMLET, 50},
        {"k", InvaderKind::FALLING, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) +
                     (c.kind == InvaderKind::FALLING ? " falling" : " special"));
        test::GameDesk d;
        const int s = d.place(c.word, c.kind, 10, 50);
        d.t.keys().type_text(c.word);
        ASSERT_EQ(game_keys(d.ctx, d.game, d.round), 0);
        // A finished word puts its missile on row 21, the lowest row of the playfield, before any
        // step has run.
        ASSERT_EQ(d.slot(s).missile_row, 21);
        EXPECT_GT(step_until_gone(d, s), 0);
        EXPECT_EQ(d.score(), c.score);
        EXPECT_EQ(d.round.active, 0);
        EXPECT_FALSE(d.round.special);
        EXPECT_EQ(d.game.ground_left[0], 80);
        // The fall effect follows the silenced sweep or fanfare.
        EXPECT_EQ(test::queued(d.ctx.sound).size(), 6U);
    }
}

TEST(Playfield, MissileFlashesTheExplosionWhereItMeetsAFallingWord) {
    test::GameDesk d;
    const int s = d.place("Flask", InvaderKind::FALLING, 10, 50);
    d.t.keys().type_text("Flask");
    game_keys(d.ctx, d.game, d.round);
    // The missile climbs a row a step from row 21 and meets the word on row
    // 10 at the eleventh step; the word, due at residues of 12, stays put.
    d.round.step = 1;
    // Ten steps take the missile from row 21 to row 11, one row below the word, so the next step
    // is the one that hits.
    for (int i = 0; i < 10; ++i) {
        game_step(d.ctx, d.game, d.round);
        erase_explosions(d.ctx, d.round);
    }
    // Column 52 is 50 + 5 / 2, the middle letter of "Flask". The blank on row 12 shows that the
    // missile wipes its previous cell as it climbs.
    EXPECT_EQ(glyph_at(d.grid(), 11, 52), 0x18);
    EXPECT_EQ(glyph_at(d.grid(), 12, 52), ' ');
    game_step(d.ctx, d.game, d.round);
    ASSERT_EQ(d.slot(s).kind, InvaderKind::EMPTY);
    // Nothing has erased the explosion yet, so its full shape can be read. The word covers columns
    // 50 to 54; the middle row reaches two cells further on each side, 48 to 56, and the rows
    // above and below one cell, 49 to 55.
    EXPECT_EQ(row_text(d.grid(), 9, 49, 7), "\\│││││/");
    EXPECT_EQ(row_text(d.grid(), 10, 48, 9), "──┼┼┼┼┼──");
    EXPECT_EQ(row_text(d.grid(), 11, 49, 7), "/│││││\\");
    for (int c = 48; c < 57; ++c) EXPECT_EQ(attr_at(d.grid(), 10, c), test::ATTR_GAME_EXPLOSION);
    erase_explosions(d.ctx, d.round);
    for (int r = 9; r <= 11; ++r) EXPECT_EQ(row_text(d.grid(), r, 48, 9), std::string(9, ' '));
    EXPECT_EQ(d.round.explosion_count, 0);
}

TEST(Playfield, InvaderReachingTheGroundWipesTheCellsUnderItAndCostsTen) {
    struct Case {
        const char* name;
        std::int32_t score_before, score_after;
        std::set<int> destroyed_before;
        int ground_left_after;
    };
    // In the second case 78 cells are left and only columns 10 and 11 are still there to lose, so
    // the count also ends at 76. The third shows the cost of ten stopping at 0 instead of taking a
    // score of five to -5.
    const Case cases[] = {
        {"all ground intact", 30, 20, {}, 76},
        {"two of its cells already gone", 30, 20, {12, 13}, 76},
        {"a score of five", 5, 0, {}, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameDesk d;
        for (int x : c.destroyed_before) d.game.ground[0][static_cast<std::size_t>(x)] = 0;
        // The count of cells left is kept apart from the cells themselves, so a test that removes
        // cells has to lower both.
        d.game.ground_left[0] = 80 - static_cast<int>(c.destroyed_before.size());
        d.game.score[0] = c.score_before;
        draw_ground(d.ctx, d.game);
        // Row 21 is the last row above the ground, so the next move due, taken by the single step
        // below, is the landing.
        const int s = d.place("asdf", InvaderKind::FALLING, 21, 10);
        // Typed halfway: it stays the target until it lands.
        d.t.keys().type_text("as");
        game_keys(d.ctx, d.game, d.round);
        ASSERT_EQ(d.round.target_typed, 2);

        game_step(d.ctx, d.game, d.round);
        EXPECT_EQ(d.slot(s).kind, InvaderKind::EMPTY);
        // The landed word was the typing target, so its progress has to be dropped with it; a
        // leftover 2 would point at an invader that no longer exists.
        EXPECT_EQ(d.round.target_typed, 0);
        EXPECT_EQ(d.score(), c.score_after);
        EXPECT_EQ(d.game.ground_left[0], c.ground_left_after);
        for (int x = 0; x < 80; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(d.game.ground[0][static_cast<std::size_t>(x)], x >= 10 && x <= 13 ? 0
                                                                     : c.destroyed_before.count(x)
                                                                         ? 0
                                                                         : 1);
        }
        for (int r = 22; r <= 24; ++r) EXPECT_EQ(row_text(d.grid(), r, 10, 4), "    ");
        EXPECT_EQ(row_text(d.grid(), 21, 9, 6), "\\││││/");
        EXPECT_EQ(test::queued(d.ctx.sound).size(), 6U);
    }
}

TEST(Playfield, WordLaunchedAtStepZeroReachesTheGroundAtStep240) {
    test::GameDesk d;
    d.round.cooldown = 0;
    d.game.launch_chance = 1;  // a launch is tried at every step
    // Every word begins with 'a', so whichever is dealt first must land in the slot of 'a', and
    // later launches cannot take that slot while it falls.
    for (auto& word : d.round.words) word = {'a', 's', 'd', 'f'};
    d.round.length.fill(4);
    game_step(d.ctx, d.game, d.round);
    // Slots are indexed by the position of the invader's first character in the layout's character
    // set, which is why two invaders with the same first character cannot stand at once.
    const int s = game_char_pos(QwertyLayout, 'a');
    ASSERT_EQ(d.slot(s).kind, InvaderKind::FALLING);
    EXPECT_EQ(d.slot(s).row, 2);
    EXPECT_EQ(d.slot(s).phase, 0);
    // The loop runs the steps up to 239. The word moves a row every 12 steps: from row 2 it has
    // made 19 moves by step 228 and stands on row 21, and the twentieth, due at step 240, takes it
    // into the ground.
    while (d.round.step < 240) {
        game_step(d.ctx, d.game, d.round);
        erase_explosions(d.ctx, d.round);
    }
    EXPECT_EQ(d.slot(s).kind, InvaderKind::FALLING);
    EXPECT_EQ(d.slot(s).row, 21);
    // The column is read while the word still holds the slot, because the next step lands it and
    // gives the slot up.
    const int col = d.slot(s).col;
    game_step(d.ctx, d.game, d.round);
    EXPECT_EQ(d.round.length[0], 0);
    for (int x = col; x < col + 4; ++x) EXPECT_EQ(d.game.ground[0][static_cast<std::size_t>(x)], 0);
}

TEST(Playfield, MissileAtAWordShipIsAimedAheadAndMeetsIt) {
    test::GameDesk d;
    const int s = d.place("Flask", InvaderKind::WORD_SHIP, 10, 50);
    d.t.keys().type_text("Flask");
    game_keys(d.ctx, d.game, d.round);
    // Half of the 13 rows to climb, less half the ship's length.
    EXPECT_EQ(d.round.ship_missile_col, 46);
    // 13 / 2 - 5 / 2 is 4 in whole numbers, and 50 - 4 gives column 46.
    EXPECT_EQ(glyph_at(d.grid(), 21, 46), 0x18);
    EXPECT_TRUE(d.round.special);
    // The missile needs eleven steps to go from row 21 to row 10. The ship moves left on the odd
    // ones, five times, so it then covers columns 45 to 49 and the missile in column 46 strikes
    // it.
    EXPECT_EQ(step_until_gone(d, s), 11);
    EXPECT_EQ(d.score(), 300);
}

TEST(Playfield, WordShipThatLeavesTheScreenFreesItsSlotAndTheSpecial) {
    test::GameDesk d;
    const int s = d.place("Dad", InvaderKind::WORD_SHIP, 5, 1);
    // One typed letter makes the ship the target, so the test can see that progress is cleared
    // when the ship leaves unfinished.
    d.t.keys().type_text("D");
    game_keys(d.ctx, d.game, d.round);
    ASSERT_EQ(d.round.target_typed, 1);
    // An effect is queued beforehand so that the empty queue at the end shows the departure
    // cutting the sound off.
    play_effect(d.ctx.sound, Effect::EFFECT_FANFARE);
    // It has left once its end is past column 0: five moves, one every odd
    // step, from column 1 to -4.
    EXPECT_EQ(step_until_gone(d, s), 10);
    // Freeing a slot only has to mark it EMPTY; the last column stays readable in it.
    EXPECT_EQ(d.slot(s).col, -4);
    EXPECT_FALSE(d.round.special);
    EXPECT_EQ(d.round.active, 0);
    EXPECT_EQ(d.round.target_typed, 0);
    EXPECT_EQ(d.score(), 0);
    EXPECT_TRUE(test::queued(d.ctx.sound).empty());
    EXPECT_EQ(row_text(d.grid(), 5, 0, 4), "    ");
}

TEST(Playfield, ExplosionNearTheEdgesStaysOnThePlayfield) {
    test::GameDesk d;
    // Dots everywhere make each written or blanked cell stand out, which a screen of blanks would
    // hide during erasing.
    test::fill_screen(d.ctx.console.grid, '.');
    const int s = d.place("as", InvaderKind::FALLING, 2, 0);
    explode(d.ctx, d.game, d.round, true, s, 2);
    // Row 1 lies above the playfield, so the upper third of the explosion is dropped, as are the
    // parts left of column 0. What remains is four cells on row 2 and three on row 3.
    EXPECT_EQ(row_text(d.grid(), 1, 0, 5), ".....");
    EXPECT_EQ(row_text(d.grid(), 2, 0, 5), "┼┼──.");
    EXPECT_EQ(row_text(d.grid(), 3, 0, 5), "││\\..");
    erase_explosions(d.ctx, d.round);
    EXPECT_EQ(row_text(d.grid(), 1, 0, 5), ".....");
    // Erasing is clipped in the same way: the blanks cover just the cells the explosion drew, and
    // the dots beside them survive.
    EXPECT_EQ(row_text(d.grid(), 2, 0, 5), "    .");
    EXPECT_EQ(row_text(d.grid(), 3, 0, 5), "   ..");

    const int t = d.place("df", InvaderKind::FALLING, 21, 78);
    explode(d.ctx, d.game, d.round, true, t, 2);
    // At the other corner the two arms at columns 76 and 77 are drawn, the right ones fall off the
    // screen, and row 22, where the ground begins, is not touched.
    EXPECT_EQ(row_text(d.grid(), 21, 75, 5), ".──┼┼");
    EXPECT_EQ(row_text(d.grid(), 22, 75, 5), ".....");
}

TEST(Playfield, GamePutWritesOnlyOnThePlayfield) {
    struct Case {
        int row, col;
        bool drawn;
    };
    // The first two cases are opposite corners, rows 2 and 21 and columns 0 and 79, and the others
    // lie just outside or well above.
    const Case cases[] = {{2, 0, true},   {21, 79, true}, {1, 5, false},  {22, 5, false},
                          {5, -1, false}, {5, 80, false}, {-3, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        test::GameDesk d;
        test::fill_screen(d.ctx.console.grid, '.');
        game_put(d.ctx.console, c.row, c.col, 'X');
        // The whole screen is counted, not just the target cell, so a column of 80 or -1 that
        // spilled into a neighbouring row would be found.
        int written = 0;
        for (int r = 0; r < SCREEN_ROWS; ++r) {
            for (int col = 0; col < SCREEN_COLS; ++col)
                written += glyph_at(d.grid(), r, col) == 'X';
        }
        EXPECT_EQ(written, c.drawn ? 1 : 0);
        if (c.drawn) {
            EXPECT_EQ(glyph_at(d.grid(), c.row, c.col), 'X');
        }
    }
}

TEST(Playfield, LaunchOfATakenFirstCharacterBringsAFreeLoneOneInstead) {
    for (std::uint16_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        test::GameDesk d(seed);
        d.round.cooldown = 0;
        d.game.launch_chance = 1;
        d.game.pool_limit = game_char_pos(QwertyLayout, '.');
        d.place("ask", InvaderKind::FALLING, 5, 5);
        d.round.words[1] = {'a', 'd', 'd'};
        d.round.length[1] = 3;
        game_step(d.ctx, d.game, d.round);
        // The count includes the placed "ask", so 2 means that exactly one launch followed.
        ASSERT_EQ(d.round.launched, 2);
        const InvaderSlot* launched = nullptr;
        int pos = -1;
        // Which free character is drawn depends on the seed, so the slot is found by searching for
        // the invader that carries word 1.
        for (int s = 0; s < 90; ++s) {
            if (d.slot(s).kind != InvaderKind::EMPTY && d.slot(s).word == 1) {
                launched = &d.slot(s);
                pos = s;
            }
        }
        ASSERT_NE(launched, nullptr);
        EXPECT_EQ(d.round.length[1], 1);
        // The dealt word is rewritten to the single replacement character, and it must agree with
        // the slot it stands in, or typing that character would not find it.
        EXPECT_EQ(d.round.words[1][0], game_charset(QwertyLayout)[static_cast<std::size_t>(pos)]);
        EXPECT_LE(pos, game_char_pos(QwertyLayout, '.'));
        EXPECT_NE(pos, game_char_pos(QwertyLayout, 'a'));
    }
}

// Past a lucky draw, which launches whatever stands on the playfield, a
// crowded playfield of five or more invaders takes no new one, and a
// thinner one takes one on about every other draw. Among these seeds the
// round's first launch chance gives three lucky draws.
TEST(Playfield, FiveInvadersOnThePlayfieldAreCrowded) {
    struct Case {
        int on_playfield;
        int launches;  // over seeds 1 to 40
    };
    // Four on the playfield give 21 launches: the three lucky draws and 18 of the other 37 seeds,
    // about half. From five on only the lucky three remain.
    const Case cases[] = {{4, 21}, {5, 3}, {6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on_playfield << " on the playfield");
        int launches = 0;
        for (std::uint16_t seed = 1; seed <= 40; ++seed) {
            test::GameDesk d(seed);
            d.round.cooldown = 0;
            // The first characters differ so that each invader gets its own slot, and the list
            // must be at least as long as the largest case.
            const char* words[] = {"a", "s", "d", "f", "j", "k"};
            for (int i = 0; i < c.on_playfield; ++i) d.place(words[i], InvaderKind::FALLING, 3, 10 * i);
            game_step(d.ctx, d.game, d.round);
            // Placed invaders count as launched too, so they are taken off to leave what the step
            // itself brought.
            launches += d.round.launched - c.on_playfield;
        }
        EXPECT_EQ(launches, c.launches);
    }
}

TEST(Playfield, NothingIsLaunchedWhenTenDrawsFindNoFreeCharacter) {
    test::GameDesk d;
    d.round.cooldown = 0;
    // Fifteen invaders are far past the crowding limit, so a chance of 1 is needed to reach the
    // draws for a free character at all.
    d.game.launch_chance = 1;
    for (const char* word :
         {"a", "A", "s", "S", "d", "D", "f", "F", "j", "J", "k", "K", "l", "L", ";"})
        d.place(word, InvaderKind::FALLING, 3, 0);
    // Word 15 is next in line after fifteen launches, and its 'a' is taken like the other home row
    // characters.
    d.round.words[15] = {'a'};
    d.round.length[15] = 1;
    game_step(d.ctx, d.game, d.round);
    EXPECT_EQ(d.round.launched, 15);
    EXPECT_EQ(d.round.active, 15);
    EXPECT_EQ(d.round.cooldown, 0);
}

// The kinds of invader a whole round launches, over many seeds, with
// nobody typing.
std::set<InvaderKind> kinds_in_round(int round, std::uint16_t seed) {
    test::GameDesk d(seed);
    lend_game_key_set(d.ctx, d.game);
    d.game.round = round;
    prepare_round(d.ctx, d.game, d.round);
    std::set<InvaderKind> kinds;
    // The round is over once all its invaders are launched and none is left; the cap of 5000 steps
    // ends a round that gets stuck.
    for (int i = 0; i < 5000 && (d.round.launched < ROUND_INVADERS || d.round.active > 0); ++i) {
        // The count before the step is also the index of the next word to launch, so a slot
        // carrying that index holds the newcomer.
        const int launched = d.round.launched;
        game_step(d.ctx, d.game, d.round);
        erase_explosions(d.ctx, d.round);
        for (const InvaderSlot& slot : d.round.slots) {
            if (d.round.launched > launched && slot.kind != InvaderKind::EMPTY &&
                slot.word == launched)
                kinds.insert(slot.kind);
        }
        // A fresh ground for every invader, so the round runs to its end.
        d.game.ground[0].fill(1);
        d.game.ground_left[0] = 80;
    }
    return kinds;
}

TEST(Playfield, BoomletsFromRoundTwoAndWordShipsFromRoundThree) {
    struct Case {
        int round;
        bool boomlets, ships;
    };
    for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.round);
        // One round need not bring every kind it may, so the kinds of twelve seeds are pooled; a
        // kind that is barred must be absent from all of them.
        std::set<InvaderKind> seen;
        for (std::uint16_t seed = 1; seed <= 12; ++seed) {
            const std::set<InvaderKind> kinds = kinds_in_round(c.round, seed);
            seen.insert(kinds.begin(), kinds.end());
        }
        EXPECT_EQ(seen.count(InvaderKind::FALLING), 1U);
        EXPECT_EQ(seen.count(InvaderKind::BOOMLET), c.boomlets ? 1U : 0U);
        EXPECT_EQ(seen.count(InvaderKind::WORD_SHIP), c.ships ? 1U : 0U);
    }
}

}  // namespace
}  // namespace kw
