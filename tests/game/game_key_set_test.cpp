// The key set a game is played with and its return: at least the home row
// with ';' for Practice Keys, never the key still being introduced, the
// whole keyboard at even weights for Full Keyboard, capitals on, the last
// lone character the game deals, and the student's own set back afterwards,
// all by the order of the installation's layout.
#include <gtest/gtest.h>

#include <string>

#include "game/game_desk.h"
#include "game/game_key_set.h"
#include "game/round_invaders.h"

namespace kw {
namespace {

// The student's progress, with key k weighing k + 1, and the letter weight
// sum of the student's own set.
void give_keys(test::GameDesk& d, int key_level, int letter_level, char new_key, int own_weight_sum) {
    StudentRecord& record = d.ctx.record;
    for (std::size_t k = 0; k < KEY_COUNT; ++k) record.key_weight[k] = static_cast<std::uint8_t>(k + 1);
    record.key_level = static_cast<std::uint8_t>(key_level);
    record.letter_level = static_cast<std::uint8_t>(letter_level);
    record.new_key = static_cast<std::uint8_t>(new_key);
    d.ctx.typing.letter_weight_sum = static_cast<std::uint16_t>(own_weight_sum);
}

TEST(GameKeySet, LentForTheLevelAndGivenBackWhole) {
    struct Case {
        const char* name;
        int level;
        int key_level, letter_level;
        char new_key;
        // During the game:
        int game_key_level, game_letter_level, game_weight_sum;
        char last_lone_char;
        // The student's own letter weight sum, back afterwards.
        int own_weight_sum;
    };
    const Case cases[] = {
        {"home keys not all learnt", GAME_LEVEL_PRACTICE_KEYS, 3, 0, 0, 7, 4, 28, ';', 10},
        {"home keys not all learnt, j being introduced", GAME_LEVEL_PRACTICE_KEYS, 3, 0, 'j', 7, 4,
         28, 'L', 10},
        {"a letter being introduced", GAME_LEVEL_PRACTICE_KEYS, 20, 14, 'm', 19, 13, 154, 'P', 195},
        {"a comma being introduced", GAME_LEVEL_PRACTICE_KEYS, 15, 8, ',', 14, 8, 85, 'R', 85},
        {"nothing being introduced", GAME_LEVEL_PRACTICE_KEYS, 20, 14, 0, 20, 14, 195, 'M', 195},
        {"the whole keyboard", GAME_LEVEL_FULL_KEYBOARD, 20, 14, 'm', 63, 22, 2600, '_', 195},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameDesk d;
        StudentRecord& record = d.ctx.record;
        give_keys(d, c.key_level, c.letter_level, c.new_key, c.own_weight_sum);
        record.caps_on = 0;
        const StudentRecord before = record;
        d.game.level = c.level;

        lend_game_key_set(d.ctx, d.game);
        EXPECT_EQ(record.key_level, c.game_key_level);
        EXPECT_EQ(record.letter_level, c.game_letter_level);
        EXPECT_EQ(d.ctx.typing.letter_weight_sum, c.game_weight_sum);
        EXPECT_EQ(record.caps_on, 1);
        EXPECT_EQ(d.game.game_key_level, c.game_key_level);
        EXPECT_EQ(game_charset(QwertyLayout)[static_cast<std::size_t>(d.game.pool_limit)], c.last_lone_char);
        for (std::size_t k = 0; k < KEY_COUNT; ++k) {
            EXPECT_EQ(record.key_weight[k], c.level == GAME_LEVEL_FULL_KEYBOARD ? 100 : k + 1) << k;
        }

        return_game_key_set(d.ctx, d.game);
        EXPECT_EQ(record, before);
        EXPECT_EQ(d.ctx.typing.letter_weight_sum, c.own_weight_sum);
        // Giving back twice changes nothing.
        record.key_level = 9;
        return_game_key_set(d.ctx, d.game);
        EXPECT_EQ(record.key_level, 9);
    }
}

// The home keys are eight letters on Dvorak and Colemak, and the set and
// the lone characters dealt follow each layout's order.
TEST(GameKeySet, FollowsTheOrderOfTheLayout) {
    struct Case {
        const Layout& layout;
        int key_level, letter_level;
        char new_key;
        // During the game:
        int game_key_level, game_letter_level, game_weight_sum;
        const char* pool;
        // The student's own letter weight sum, back afterwards.
        int own_weight_sum;
    };
    const Case cases[] = {
        {QwertyLayout, 3, 0, 0, 7, 4, 28, "aAsSdDfFjJkKlL;", 10},
        {DvorakLayout, 3, 0, 0, 7, 4, 36, "aAoOeEuUhHtTnNsS", 10},
        {ColemakLayout, 3, 0, 0, 7, 4, 36, "aArRsStTnNeEiIoO", 10},
        {ColemakLayout, 20, 15, 'g', 19, 14, 166, "aArRsStTnNeEiIoO.dDhHlLcCuUpPmMwWfF", 207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << " " << c.key_level);
        test::GameDesk d;
        d.ctx.layout = &c.layout;
        StudentRecord& record = d.ctx.record;
        give_keys(d, c.key_level, c.letter_level, c.new_key, c.own_weight_sum);
        d.game.level = GAME_LEVEL_PRACTICE_KEYS;

        lend_game_key_set(d.ctx, d.game);
        EXPECT_EQ(record.key_level, c.game_key_level);
        EXPECT_EQ(record.letter_level, c.game_letter_level);
        EXPECT_EQ(d.ctx.typing.letter_weight_sum, c.game_weight_sum);
        refill_letter_pool(c.layout, d.game, d.round);
        EXPECT_EQ(std::string(d.round.letter_pool.data(), static_cast<std::size_t>(d.round.pool_count)), c.pool);

        return_game_key_set(d.ctx, d.game);
        EXPECT_EQ(record.key_level, c.key_level);
        EXPECT_EQ(d.ctx.typing.letter_weight_sum, c.own_weight_sum);
    }
}

}  // namespace
}  // namespace kw
