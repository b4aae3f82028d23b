// Whole games from the Game menu's "Play" on the test machine, played by a
// player who reads the screen: the setup questions and Esc at each, the
// screen before the first round, Esc at a round's prompt, a game forfeited
// with Esc in play through its summary and the next-activity question, two
// players taking turns, and the student's key set back on every way out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/game_attributes.h"
#include "game/game_player.h"
#include "game/game_run.h"
#include "sound/sound_queue.h"
#include "support/class_fixture.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::find_row;
using test::row_text;
using test::trimmed_row;

// Drives complete games through play_game_action and judges them by what the player saw and what
// the session holds afterwards. The answers given to play() serve the questions, prompts and
// summaries; during a round GamePlayer chooses its own keys from the screen. It saves the screen
// before taking each answer, so the last saved screen is the one on which the final answer was
// given. Tests then compare those screens with the game state, the student record, the score table
// and the keys left pending for the menus.
constexpr std::int32_t TODAY = 2461396;  // 12-21-26

// Adds a fixed date to the shared fixture, so that a score entry's date is known in advance, and
// the means to run a game and find its screens.
struct GameAtTheMenu : test::GameAtTheMenu {
    GameAtTheMenu() { ctx.today = TODAY; }
    // The answers must fit the game exactly: one too few makes the player report a failure and
    // press Esc, and one too many is caught by the check after the game returns.
    void play(const char* answers) {
        player.answer(answers);
        play_game_action(ctx, program.game, "Game Menu");
        EXPECT_TRUE(player.answers_done());
    }
    const GameState& game() const { return program.game; }
    // The latest answer screen whose header row begins with title.
    const Grid* last_screen(const std::string& title) const {
        // Searches from the newest screen back, because a round's prompt and its summary can carry
        // the same header. The pointer returned leads into the player's list and holds only until
        // another answer is asked for.
        for (auto it = player.answer_screens.rbegin(); it != player.answer_screens.rend(); ++it) {
            if (row_text(*it, 0, 0, static_cast<int>(title.size()) + 1) == " " + title) return &*it;
        }
        return nullptr;
    }
};

TEST(GameRun, EscAtAnySetupQuestionLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        const char* answers;
        const char* last_title;
    };
    const Case cases[] = {
        {"the level", "Esc", "Level"},
        {"the players", "Enter Esc", "Players"},
        {"the second player's name", "Down Enter Down Enter text:Bo Esc", "Registration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameAtTheMenu m;
        const StudentRecord before = m.ctx.record;
        // Something must be in the sound queue beforehand, or finding it empty after leaving would
        // prove nothing.
        play_effect(m.ctx.sound, Effect::EFFECT_FANFARE);
        m.play(c.answers);
        EXPECT_EQ(m.ctx.record, before);
        EXPECT_EQ(m.ctx.header, HistoryHeader{});
        // Leaving during setup returns to the menu the game was called from, so no key is left to
        // move the menus further.
        EXPECT_EQ(m.ctx.menu_keys_pending, "");
        EXPECT_FALSE(m.ctx.record_changed);
        EXPECT_EQ(sound_queue_use(m.ctx.sound).used, 0);
        const Grid& g = m.player.answer_screens.back();
        EXPECT_EQ(row_text(g, 0, 0, static_cast<int>(std::strlen(c.last_title)) + 1),
                  std::string(" ") + c.last_title);
        EXPECT_EQ(trimmed_row(g, 24), "                                Esc -> Game Menu");
    }
}

TEST(GameRun, TheStoryNamesTheLayoutsHomeKeys) {
    struct Case {
        const Layout& layout;
        const char* row9;
    };
    // The quoted letters are the first eight keys of each layout's order in capitals, four for
    // each hand; on Qwerty the eighth is ';'.
    const Case cases[] = {
        {QwertyLayout, "('ASDF' and 'JKL;') and type the descending words before"},
        {DvorakLayout, "('AOEU' and 'HTNS') and type the descending words before"},
        {ColemakLayout, "('ARST' and 'NEIO') and type the descending words before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        GameAtTheMenu m;
        m.ctx.layout = &c.layout;
        // Accepts the first level and one player, then leaves at the first round's prompt, where
        // the story is still on the screen.
        m.play("Enter Enter Esc");
        const Grid& g = m.player.answer_screens.back();
        EXPECT_EQ(row_text(g, 8, 12, 56), "Your strategy is to place your fingers on the home keys ");
        EXPECT_EQ(row_text(g, 9, 12, 57), std::string(c.row9) + " ");
    }
}

TEST(GameRun, StoryAndTheFirstRoundsPromptForOnePlayer) {
    GameAtTheMenu m;
    m.play("Enter Enter Esc");
    const Grid& g = m.player.answer_screens.back();
    EXPECT_EQ(row_text(g, 0, 0, 8), " Round 1");
    EXPECT_EQ(row_text(g, 0, 31, 10), " Score: 0 ");
    // Covers the ten cells of " Score: 0 ", blanks included, so the digits start at column 39.
    for (int c = 31; c < 41; ++c) EXPECT_EQ(attr_at(g, 0, c), test::ATTR_GAME_SCORE) << c;
    EXPECT_EQ(row_text(g, 0, 75, 5), " Ann ");
    EXPECT_EQ(row_text(g, 3, 10, 2), "╒═");
    EXPECT_EQ(row_text(g, 4, 12, 55), "Nihilistic letters are attacking the English Language! ");
    EXPECT_EQ(row_text(g, 8, 12, 56), "Your strategy is to place your fingers on the home keys ");
    EXPECT_EQ(row_text(g, 11, 10, 2), "╘═");
    EXPECT_EQ(row_text(g, 14, 10, 2), "╒═");
    EXPECT_EQ(row_text(g, 15, 12, 48), "You score points for each word correctly typed. ");
    EXPECT_EQ(row_text(g, 18, 12, 23), "miss deducts 10 points.");
    EXPECT_EQ(row_text(g, 20, 37, 32), "..Press Enter to begin Round 1. ");
    EXPECT_EQ(row_text(g, 21, 10, 2), "╘═");
    EXPECT_EQ(trimmed_row(g, 24), "                                Esc -> Main Menu");
    // The ground stands on rows 22 and 23 in its colours; the prompt took
    // row 24.
    int ground_cells = 0;
    // Blank cells are gaps in the ground and are not tested for colour. The count below keeps the
    // check from passing on two empty rows.
    for (int r = 22; r <= 23; ++r) {
        for (int c = 0; c < 80; ++c) {
            if (test::glyph_at(g, r, c) == ' ') continue;
            ++ground_cells;
            EXPECT_EQ(attr_at(g, r, c), test::ATTR_GAME_GROUND) << r << "," << c;
        }
    }
    EXPECT_GT(ground_cells, 40);
}

TEST(GameRun, EscAtTheRoundPromptGivesBackTheKeySetAndEndsTheGame) {
    struct Case {
        const char* name;
        const char* answers;
        std::uint8_t key_level, letter_level;
    };
    // Both levels change the set during the game: three keys learnt are raised to the home row,
    // and Full Keyboard lends every key, so a set not given back would show in the comparison.
    const Case cases[] = {
        {"Practice Keys with three keys learnt", "Enter Enter Esc", 3, 0},
        {"Full Keyboard", "Down Enter Enter Esc", 20, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameAtTheMenu m;
        m.ctx.record.key_level = c.key_level;
        m.ctx.record.letter_level = c.letter_level;
        // A sum that is wrong on purpose. With these weights a key level of 3 gives 1 + 2 + 3 + 4
        // = 10, so the check afterwards passes only if the sum is worked out anew from the
        // restored record.
        m.ctx.typing.letter_weight_sum = 1;
        const StudentRecord before = m.ctx.record;
        m.play(c.answers);
        StudentRecord after = m.ctx.record;
        EXPECT_NE(after.rand_seed, before.rand_seed);  // the seed goes on
        // Takes the seed out of the comparison, so that all other fields can be compared at once.
        after.rand_seed = before.rand_seed;
        EXPECT_EQ(after, before);
        EXPECT_EQ(m.ctx.typing.letter_weight_sum, letter_weight_sum_of(before, QwertyLayout));
        // The pending Esc is for the Game menu and takes the student on to the Main Menu, as the
        // prompt's bottom row says.
        EXPECT_EQ(m.ctx.menu_keys_pending, "\x1b");
        EXPECT_EQ(m.ctx.header, HistoryHeader{});  // a score of 0 is not entered
    }
}

TEST(GameRun, OnePlayerForfeitingInRoundOneSeesTheSummaryAndChoosesWhatNext) {
    struct Case {
        const char* answer;
        const char* menu_keys;
    };
    // Each answer leaves keys for the menus to read next. One Esc goes from the Game menu to the
    // Main Menu, so Esc at the question leaves two and goes one step further, out of the program,
    // as that screen's bottom row says.
    const Case cases[] = {
        {"Enter", "\r"},
        {"Down Enter", "\x1bL\r"},
        {"Down Down Enter", "\x1b"},
        {"Esc", "\x1b\x1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        GameAtTheMenu m;
        m.player.esc_after_words = 4;
        // Counted from 0, this is the third word. The player types '|' before it, which no invader
        // can begin with, so it costs exactly one miss and the word itself is still typed whole.
        m.player.wrong_first_key_at = 2;
        const StudentRecord before = m.ctx.record;
        // The three Enters take the level, the number of players and the round's prompt; x
        // dismisses the summary, and the case's answer goes to the next-activity question.
        m.play((std::string("Enter Enter Enter x ") + c.answer).c_str());

        // The round's prompt has this header too; the summary is found because it came later.
        const Grid* over = m.last_screen("Round 1");
        ASSERT_NE(over, nullptr);
        const Grid& g = *over;
        const GameState& game = m.game();
        EXPECT_EQ(game.misses, 1);
        EXPECT_GE(game.hits, 4);  // four invaders typed, one of them after a wrong key
        // Esc in play gives up all the ground, which is what ends the game.
        EXPECT_EQ(game.ground_left[0], 0);
        EXPECT_EQ(row_text(g, 3, 21, 3), "╒══");
        EXPECT_EQ(row_text(g, 4, 23, 6 + static_cast<int>(std::to_string(game.hits).size())),
                  "Hits: " + std::to_string(game.hits));
        EXPECT_EQ(row_text(g, 5, 23, 10), "Misses: 1 ");
        EXPECT_EQ(row_text(g, 9, 21, 22), "Ann, the game is over.");
        // Esc cleared the playfield before the summary.
        EXPECT_EQ(trimmed_row(g, 12), "");
        EXPECT_EQ(row_text(g, 14, 3, 26), "Practice Keys - Top Scores");
        const std::string score = std::to_string(game.score[0]);
        // The score stands flush right in 13 columns: a score of 250 has ten blanks before it. The
        // whole line is 32 + 13 + 20 = 65 cells wide.
        EXPECT_EQ(row_text(g, 17, 7, 65), "1     Ann                       " +
                                              std::string(13 - score.size(), ' ') + score +
                                              "     12-21-26      8");
        EXPECT_EQ(trimmed_row(g, 24), "                           Press any key to continue.");
        EXPECT_EQ(row_text(g, 0, 39, static_cast<int>(score.size())), score);

        const Grid& next = m.player.answer_screens.back();
        EXPECT_EQ(row_text(next, 0, 0, 18), " Glyph Raiders (R)");
        EXPECT_GE(find_row(next, "Choose next activity.."), 0);
        EXPECT_GE(find_row(next, "Play another game"), 0);
        EXPECT_EQ(trimmed_row(next, 24), "                            Esc -> Exit Keywright IV");
        EXPECT_EQ(m.ctx.menu_keys_pending, c.menu_keys);

        const TopScoreEntry& entry = m.ctx.header.top_scores[0][0];
        EXPECT_EQ(entry.name.str(), "Ann");
        EXPECT_EQ(entry.score, game.score[0]);
        // The game key level of 7 counts from 0, which makes eight keys, the home row, however few
        // the student has learnt.
        EXPECT_EQ(entry.keys, 8);
        EXPECT_EQ(entry.date, TODAY);
        EXPECT_TRUE(m.ctx.record_changed);
        EXPECT_EQ(m.ctx.record.key_level, before.key_level);
        EXPECT_EQ(m.ctx.record.caps_on, before.caps_on);
    }
}

TEST(GameRun, AccurateRoundEarnsItsBonus) {
    GameAtTheMenu m;
    m.player.esc_after_words = 6;
    m.play("Enter Enter Enter x Esc");
    const Grid& g = *m.last_screen("Round 1");
    const int hits = m.game().hits;
    // The bonus is checked for a round without a miss, so a stray one must stop the test here.
    ASSERT_EQ(m.game().misses, 0);
    EXPECT_EQ(row_text(g, 6, 23, 14), "Accuracy: 100%");
    // The bonus is ten points a hit when nothing was missed: 14 hits earn 140.
    EXPECT_EQ(row_text(g, 7, 23, 16 + static_cast<int>(std::to_string(10 * hits).size())),
              "Accuracy Bonus: " + std::to_string(10 * hits));
    EXPECT_EQ(attr_at(g, 7, 23), 0x1E);
    EXPECT_EQ(row_text(g, 8, 21, 3), "╘══");
}

TEST(GameRun, TwoPlayersTakeTurnsAndBothScoresAreEntered) {
    // The player's Esc limit stays unset, so neither player forfeits and each round runs to its
    // own end.
    GameAtTheMenu m;
    // Both players type every word of round 1; Esc at player 1's second
    // round prompt ends the game.
    m.play("Enter Down Enter text:Bob Space Enter Enter Enter Esc");
    const GameState& game = m.game();
    // The name was typed with a blank after it, which must not be kept.
    EXPECT_EQ(game.player2_name.view(), "Bob");
    EXPECT_EQ(game.round, 2);
    EXPECT_EQ(game.player, 0);
    // A score of 0 is not entered in the table, so the checks on both entries need both scores
    // above it.
    ASSERT_GT(game.score[0], 0);
    ASSERT_GT(game.score[1], 0);

    const auto& screens = m.player.answer_screens;
    ASSERT_GE(screens.size(), 3U);
    // The last three answers were given at the prompts of player 1's round, player 2's round and
    // player 1's next round, in that order.
    const Grid& first = screens[screens.size() - 3];
    const Grid& second = screens[screens.size() - 2];
    const Grid& third = screens.back();
    EXPECT_EQ(row_text(first, 13, 12, 14), "Player 1, Ann ");
    EXPECT_EQ(row_text(first, 15, 12, 10), "You score ");
    EXPECT_EQ(row_text(second, 13, 12, 14), "Player 2, Bob ");
    EXPECT_EQ(row_text(second, 20, 37, 31), "..Press Enter to begin Round 1.");
    // Player 1's round summary is still up, under player 1's header.
    EXPECT_EQ(row_text(second, 3, 23, 13), "Player 1, Ann");
    EXPECT_EQ(row_text(second, 0, 75, 5), " Ann ");
    EXPECT_EQ(row_text(third, 3, 23, 13), "Player 2, Bob");
    EXPECT_EQ(row_text(third, 0, 75, 5), " Bob ");
    const std::string first_score = std::to_string(game.score[0]);
    EXPECT_EQ(row_text(third, 14, 12, 27 + static_cast<int>(first_score.size())),
              "Player 1, Ann, your score: " + first_score);
    EXPECT_EQ(row_text(third, 20, 37, 31), "..Press Enter to begin Round 2.");

    const TopScoreTable& table = m.ctx.header.top_scores[0];
    // The higher score stands first, so the expected places depend on how the two rounds went.
    const bool ann_first = game.score[0] > game.score[1];
    EXPECT_EQ(table[ann_first ? 0 : 1].name.str(), "Ann");
    EXPECT_EQ(table[ann_first ? 1 : 0].name.str(), "Bob");
    EXPECT_EQ(m.ctx.menu_keys_pending, "\x1b");
}

TEST(GameRun, SecondPlayerGoesOnAloneOnceTheFirstHasForfeited) {
    GameAtTheMenu m;
    // With a limit of 0 the player presses Esc before typing a word, and as the word count stays
    // at 0 the same happens in player 2's round.
    m.player.esc_after_words = 0;
    // Player 1 forfeits at once; player 2's first round too, and the game
    // is over with both names and scores.
    m.play("Enter Down Enter text:Bob Enter Enter Enter x Down Down Enter");
    // Both players' rounds carry this header; the latest such screen is player 2's summary, shown
    // once neither has any ground left.
    const Grid* over = m.last_screen("Round 1");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(row_text(*over, 9, 21, 32), "Player 2, Bob, the game is over.");
    EXPECT_EQ(row_text(*over, 10, 21, 18), "Player 1, Ann: 0  ");
    EXPECT_EQ(row_text(*over, 11, 21, 18), "Player 2, Bob: 0  ");
    EXPECT_EQ(row_text(*over, 3, 23, 13), "Player 2, Bob");
    // The third choice leaves a single Esc, just as it does after a game for one player.
    EXPECT_EQ(m.ctx.menu_keys_pending, "\x1b");
}

}  // namespace
}  // namespace kw
