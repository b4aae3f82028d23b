// The player's keys on the playfield: the first character targets the one
// invader that begins with it, capitals apart; the next characters continue
// it and the last fires; a wrong key, a key with no invader and a key at an
// invader already fired at are misses, which beep, clear Caps Lock and cost
// ten points, never going below zero.
#include <gtest/gtest.h>

#include "game/game_keys.h"
#include "game/game_desk.h"
#include "platform/keys.h"
#include "sound/sound_queue.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

// Runs scripted keys through game_keys against invaders placed by hand, then reads the outcome
// from the round, the game totals and the console grid. Slots go by an invader's first character,
// while the typed counts go by the order of placing, so the two indexes differ for the same word.
// A result of 0 lets the player go on, and -1 ends that player's game. No clock runs here, so a
// fired missile stays where it was launched.
struct GameKeys : ::testing::Test {
    test::GameDesk d;
    int type(const char* keys) {
        d.t.keys().script(keys);
        return game_keys(d.ctx, d.game, d.round);
    }
    bool beeped() const { return sound_queue_use(d.ctx.sound).used > 0; }
};

TEST_F(GameKeys, CapitalTargetsOnlyTheWordThatBeginsWithIt) {
    const int lower = d.place("dad", InvaderKind::FALLING, 5, 10);
    // Placed second, so its typed count is typed[1], though its slot is 5, the position of 'D';
    // "dad" has slot 4 and typed[0].
    const int upper = d.place("Dad", InvaderKind::FALLING, 8, 30);
    ASSERT_NE(lower, upper);

    EXPECT_EQ(type("text:D"), 0);
    EXPECT_EQ(d.round.target_slot, upper);
    EXPECT_EQ(d.round.target_typed, 1);
    EXPECT_EQ(d.round.typed[1], 1);
    EXPECT_EQ(d.round.typed[0], 0);
    EXPECT_EQ(attr_at(d.grid(), 8, 30), test::ATTR_GAME_TYPED);
    EXPECT_EQ(attr_at(d.grid(), 5, 10), test::ATTR_GAME_NORMAL);

    EXPECT_EQ(type("text:ad"), 0);
    // Firing frees the target, so the next key can begin another word; the hits count characters,
    // three for "Dad".
    EXPECT_EQ(d.round.target_typed, 0);
    EXPECT_EQ(d.game.hits, 3);
    EXPECT_EQ(d.game.misses, 0);
    // Row 21 is the row just above the ground, and a missile row of 0 means that nothing has been
    // fired at the invader.
    EXPECT_EQ(d.slot(upper).missile_row, 21);
    EXPECT_EQ(d.slot(lower).missile_row, 0);
    // The missile rises from the ground under the word's middle.
    EXPECT_EQ(glyph_at(d.grid(), 21, 31), 0x18);
    // Column 31 is the word's column 30 plus half its length of 3, rounded down.
    EXPECT_EQ(attr_at(d.grid(), 21, 31), test::ATTR_GAME_MISSILE);
    EXPECT_EQ(row_text(d.grid(), 8, 30, 3), "Dad");
    for (int c = 30; c < 33; ++c) EXPECT_EQ(attr_at(d.grid(), 8, c), test::ATTR_GAME_TYPED);
}

TEST_F(GameKeys, WrongKeyInTheMiddleOfAWordStartsItOver) {
    const int s = d.place("Flask", InvaderKind::FALLING, 6, 20);
    d.t.console().lock_flags = LOCK_CAPS | LOCK_NUM;
    d.game.score[0] = 100;

    EXPECT_EQ(type("text:Flx"), 0);
    EXPECT_EQ(d.round.target_typed, 0);
    EXPECT_EQ(d.round.typed[0], 0);
    // The two right characters remain counted as hits although the word must be typed again from
    // its start.
    EXPECT_EQ(d.game.hits, 2);
    EXPECT_EQ(d.game.misses, 1);
    EXPECT_EQ(d.score(), 90);
    EXPECT_TRUE(beeped());
    // Only the Caps Lock bit is cleared; Num Lock has to survive.
    EXPECT_EQ(d.t.console().lock_flags, LOCK_NUM);
    EXPECT_EQ(row_text(d.grid(), 6, 20, 5), "Flask");
    for (int c = 20; c < 25; ++c) EXPECT_EQ(attr_at(d.grid(), 6, c), test::ATTR_GAME_NORMAL);
    EXPECT_EQ(row_text(d.grid(), 0, 38, 4), " 90 ");
    EXPECT_EQ(attr_at(d.grid(), 0, 39), test::ATTR_GAME_SCORE);

    EXPECT_EQ(type("text:F"), 0);
    EXPECT_EQ(d.round.target_slot, s);
    EXPECT_EQ(d.round.target_typed, 1);
    EXPECT_EQ(d.round.typed[0], 1);
}

TEST_F(GameKeys, KeysThatHitNothingAreMissesAndSomeAreNotEvenThat) {
    struct Case {
        const char* name;
        const char* keys;
        int misses;
    };
    const Case cases[] = {
        {"a letter with no invader", "text:z", 1},
        {"the other case of a lone character", "text:K", 1},
        {"the backslash, the bar and the back-quote", "key:92 key:124 key:96", 3},
        {"a key beyond the braces", "key:126 key:200 F1", 3},
        {"Enter and the blank while nothing is targeted", "Enter Space", 0},
        {"Ctrl-2", "Ctrl-2", 0},
        {"the lone character, then again while its missile flies", "text:kk", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own desk, or the misses would add up and a missile from an earlier
        // case would still be flying.
        test::GameDesk fresh;
        fresh.place("k", InvaderKind::FALLING, 4, 40);
        fresh.t.keys().script(c.keys);
        EXPECT_EQ(game_keys(fresh.ctx, fresh.game, fresh.round), 0);
        EXPECT_EQ(fresh.game.misses, c.misses);
        // One call must use up the whole script, including the keys that count for nothing.
        EXPECT_TRUE(fresh.t.keys().script_done());
    }
}

TEST_F(GameKeys, LoneCharacterIsFiredAtOnItsOnlyKey) {
    const int s = d.place("k", InvaderKind::FALLING, 4, 40);
    // The first character is also the last, so a single key both targets and fires, leaving no
    // target behind.
    EXPECT_EQ(type("text:k"), 0);
    EXPECT_EQ(d.round.target_typed, 0);
    EXPECT_EQ(d.game.hits, 1);
    EXPECT_EQ(d.slot(s).missile_row, 21);
    EXPECT_EQ(glyph_at(d.grid(), 21, 40), 0x18);
}

TEST_F(GameKeys, EscOrALostGroundEndsThePlayersGame) {
    d.place("k", InvaderKind::FALLING, 4, 40);
    EXPECT_EQ(type("Esc"), -1);
    d.game.ground_left[0] = 0;
    // With the ground gone, the key ends the game before it can count as a hit, although its
    // invader is there.
    EXPECT_EQ(type("text:k"), -1);
    EXPECT_EQ(d.game.hits, 0);
    // The ground is still lost, but with no key waiting the result is 0.
    EXPECT_EQ(type(""), 0);
}

TEST_F(GameKeys, MissNeverTakesTheScoreBelowZero) {
    struct Case {
        std::int32_t before, after;
    };
    // Scores under ten stop at 0 (5 gives 0, not -5), while 11 still loses the full ten.
    for (const Case& c : {Case{5, 0}, Case{0, 0}, Case{10, 0}, Case{11, 1}, Case{150, 140}}) {
        SCOPED_TRACE(c.before);
        d.game.score[0] = c.before;
        game_miss(d.ctx, d.game);
        EXPECT_EQ(d.score(), c.after);
    }
}

}  // namespace
}  // namespace kw
