// Dealing a round's invaders: the pool of lone characters for a key set,
// and, over many seeds, the round's 40 invaders (words of at most 15
// characters cut from the generator's lines, no 'e' with only the home row
// and ';', capitals at random, lone characters among them), a playfield
// left empty for the round, and with the home row alone only words of the
// home-key group's phrases, with no ending added.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "game/game_desk.h"
#include "game/game_key_set.h"
#include "game/round_invaders.h"
#include "textgen/builtin_word_list.h"
#include "textgen/textgen_test_support.h"

namespace kw {
namespace {

std::string pool_of(const RoundState& round) {
    return std::string(round.letter_pool.data(), static_cast<std::size_t>(round.pool_count));
}

TEST(RoundInvaders, PoolHoldsTheKeySetsCharactersButTheDoubtfulOnes) {
    struct Case {
        char last;
        const char* pool;
    };
    const Case cases[] = {
        {';', "aAsSdDfFjJkKlL;"},
        {'L', "aAsSdDfFjJkKlL"},
        {'h', "aAsSdDfFjJkKlL;eEiItT.nNrRoOh"},
        {'-', "aAsSdDfFjJkKlL;eEiItT.nNrRoOhHcCpPuUmMyYgGwWvVbBxXqQzZ:\"?!()"},
        {'_',
         "aAsSdDfFjJkKlL;eEiItT.nNrRoOhHcCpPuUmMyYgGwWvVbBxXqQzZ:\"?!()4738291056=$+%&*#@<>/[]{}^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        GameState game;
        RoundState round;
        game.pool_limit = game_char_pos(QwertyLayout, c.last);
        refill_letter_pool(QwertyLayout, game, round);
        EXPECT_EQ(pool_of(round), c.pool);
    }
}

TEST(RoundInvaders, RoundsInvadersForManySeeds) {
    struct Case {
        const char* name;
        int level;
    };
    for (const Case& c : {Case{"Practice Keys", GAME_LEVEL_PRACTICE_KEYS},
                          Case{"Full Keyboard", GAME_LEVEL_FULL_KEYBOARD}}) {
        int lone = 0;
        int capitals = 0;
        int lower = 0;
        for (std::uint16_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            test::GameDesk d(seed);
            d.game.level = c.level;
            lend_game_key_set(d.ctx, d.game);
            d.game.round = 1 + seed % 4;
            for (int x = 30; x < 50; ++x) d.game.ground[0][static_cast<std::size_t>(x)] = 0;
            d.round.slots[3].kind = InvaderKind::FALLING;
            d.round.slots[3].missile_row = 9;
            d.round.active = 4;
            prepare_round(d.ctx, d.game, d.round);

            EXPECT_EQ(d.round.active, 0);
            EXPECT_EQ(d.round.cooldown, 0);
            EXPECT_FALSE(d.round.special);
            EXPECT_EQ(d.round.target_typed, 0);
            EXPECT_EQ(d.slot(3).kind, InvaderKind::EMPTY);
            EXPECT_EQ(d.slot(3).missile_row, 0);
            ASSERT_EQ(d.round.intact_count, 60);
            EXPECT_EQ(d.round.intact_cols[29], 29);
            EXPECT_EQ(d.round.intact_cols[30], 50);
            EXPECT_EQ(d.round.intact_cols[59], 79);

            for (int w = 0; w < ROUND_INVADERS; ++w) {
                const auto wi = static_cast<std::size_t>(w);
                const std::string word(d.round.words[wi].data(), d.round.length[wi]);
                SCOPED_TRACE(word);
                ASSERT_GE(word.size(), 1U);
                ASSERT_LE(word.size(), 15U);
                EXPECT_EQ(d.round.typed[wi], 0);
                EXPECT_EQ(word.find(' '), std::string::npos);
                EXPECT_GE(game_char_pos(QwertyLayout, static_cast<unsigned char>(word[0])), 0);
                if (c.level == GAME_LEVEL_PRACTICE_KEYS) {
                    EXPECT_EQ(word.find('e'), std::string::npos);
                }
                if (std::isupper(static_cast<unsigned char>(word[0]))) ++capitals;
                if (std::islower(static_cast<unsigned char>(word[0]))) ++lower;
                if (word.size() == 1) ++lone;
            }
            return_game_key_set(d.ctx, d.game);
        }
        SCOPED_TRACE(c.name);
        EXPECT_GT(lone, 100);
        EXPECT_GT(capitals, 200);
        EXPECT_GT(lower, 200);
    }
}

// The home row and ';' give the generator's home-key stage, whose phrases
// stand for every word the templates ask for and take no ending: every word
// of every invader cut from the lines is a word of the home-key group ("Ask",
// "dads", "Fjfj;"), never "askses", "Dadses" or "fjfjs;".
// Round 1's invaders for a student of the home row alone, one blank after each.
std::string home_row_round(std::uint16_t seed) {
    test::GameDesk d(seed);
    d.game.level = GAME_LEVEL_PRACTICE_KEYS;
    lend_game_key_set(d.ctx, d.game);
    d.game.round = 1;
    prepare_round(d.ctx, d.game, d.round);
    return_game_key_set(d.ctx, d.game);
    std::string dealt;
    for (int w = 0; w < ROUND_INVADERS; ++w) {
        const auto wi = static_cast<std::size_t>(w);
        dealt.append(d.round.words[wi].data(), d.round.length[wi]);
        dealt += ' ';
    }
    return dealt;
}

TEST(RoundInvaders, TheHomeRowsWordsAreTheHomeKeyPhrasesAsTheyStand) {
    const std::set<std::string> home = test::home_key_group_words(builtin_word_list(LayoutId::QWERTY));
    for (std::uint16_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::istringstream dealt(home_row_round(seed));
        std::string word;
        while (dealt >> word) {
            if (word.size() == 1) continue;  // a lone character of the pool
            for (const std::string& part : test::plain_words(word)) {
                EXPECT_TRUE(home.contains(part)) << '"' << word << '"';
            }
        }
    }
    // Its "Fjfj;" and "Kj;" were "Fjfjs;" and "Kjs;", the letter drills with a verb's "s".
    EXPECT_EQ(home_row_round(1),
              "Jfjf As S a Lad K F a s l Fjfj; j f d Dj lj A Ask ; J a D Lad; Sdf L Fjk k A k Kj; F Kk J j ss L "
              "kjd; s Kjk lsl ");
}

}  // namespace
}  // namespace kw
