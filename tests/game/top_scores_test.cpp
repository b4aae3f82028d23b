// The top-score tables: where a final score goes (a tie below, nothing for
// a score that beats no entry, a score of 0 never), what the entry holds,
// the tables' layout for both levels, and the Game menu's score board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_desk.h"
#include "game/top_scores.h"
#include "platform/keys.h"

namespace kw {
namespace {

using test::row_text;
using test::trimmed_row;

// A day is stored as a Julian day number, a plain count of days, so this one lies 9851 days after
// the 2451545 used for Zoe's entry below.
constexpr std::int32_t TODAY = 2461396;  // 12-21-26

// The defaults describe the usual entry, eight keys and today, so a case names only what it is
// about.
TopScoreEntry entry(const char* name, std::int32_t score, std::uint8_t keys = 8,
                    std::int32_t date = TODAY) {
    TopScoreEntry e;
    e.name = name;
    e.score = score;
    e.keys = keys;
    e.date = date;
    return e;
}

std::vector<std::string> names_and_scores(const TopScoreTable& table) {
    std::vector<std::string> rows;
    // Every place of the table is listed, used or not, so a comparison also catches an entry too
    // many or one that failed to drop out.
    for (const TopScoreEntry& e : table)
        rows.push_back(e.name.str() + " " + std::to_string(e.score));
    return rows;
}

// A score has to beat an entry to go above it. 300 passes D 200 but not C 300, so it goes fourth,
// D moves down to fifth and E 100 falls off the end; 100 beats nobody and changes nothing.
TEST(TopScores, FinalScoreGoesBelowTheScoresItDoesNotBeat) {
    struct Case {
        const char* name;
        std::int32_t score;
        std::vector<std::string> table;  // afterwards
        bool changed;
    };
    const Case cases[] = {
        {"a tie with the third goes fourth",
         300,
         {"A 500", "B 400", "C 300", "Ann 300", "D 200"},
         true},
        {"the best", 600, {"Ann 600", "A 500", "B 400", "C 300", "D 200"}, true},
        {"a tie with the fifth beats nothing",
         100,
         {"A 500", "B 400", "C 300", "D 200", "E 100"},
         false},
        {"just above the fifth", 101, {"A 500", "B 400", "C 300", "D 200", "Ann 101"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameDesk d;
        d.ctx.today = TODAY;
        d.ctx.header.top_scores[0] = {entry("A", 500), entry("B", 400), entry("C", 300),
                                      entry("D", 200), entry("E", 100)};
        d.game.score[0] = c.score;
        top_score_insert(d.ctx, d.game, 0);
        EXPECT_EQ(names_and_scores(d.ctx.header.top_scores[0]), c.table);
        // The record is marked as changed only when an entry went in, so a score that fails to
        // place leaves the mark unset.
        EXPECT_EQ(d.ctx.record_changed, c.changed);
        // The score belongs to one level's table; the other level's must stay as it was.
        EXPECT_EQ(d.ctx.header.top_scores[1], TopScoreTable{});
    }
}

// With every place free there is nothing to beat, so this shows that 0 is refused for its own sake
// and not because of the entries already there.
TEST(TopScores, ScoreOfZeroNeverEntersEvenAnEmptyTable) {
    test::GameDesk d;
    d.game.score[0] = 0;
    top_score_insert(d.ctx, d.game, 0);
    EXPECT_EQ(d.ctx.header.top_scores[0], TopScoreTable{});
    EXPECT_FALSE(d.ctx.record_changed);
}

// The number of keys is the key level plus one, as levels count from 0: 7 gives 8, 20 gives 21 and
// 63 gives 64. The level also picks the table, and the player's number picks both the name and the
// score.
TEST(TopScores, EntryHoldsThePlayersNameTheKeySetAndTheDay) {
    struct Case {
        const char* name;
        int level;
        int player;
        int game_key_level;
        std::uint8_t keys;
        const char* entered_as;
    };
    const Case cases[] = {
        {"the home row", GAME_LEVEL_PRACTICE_KEYS, 0, 7, 8, "Ann"},
        {"twenty keys and one", GAME_LEVEL_PRACTICE_KEYS, 0, 20, 21, "Ann"},
        {"the whole keyboard", GAME_LEVEL_FULL_KEYBOARD, 0, 63, 64, "Ann"},
        {"the second player", GAME_LEVEL_PRACTICE_KEYS, 1, 7, 8, "Bob Lee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameDesk d;
        d.ctx.today = TODAY;
        d.game.level = c.level;
        // Set for the first player's cases too, so that Ann and 1230 are shown to come from the
        // player's number and not from playing alone.
        d.game.two_players = true;
        d.game.game_key_level = c.game_key_level;
        d.game.player2_name.assign("Bob Lee");
        d.game.score = {1230, 990};
        top_score_insert(d.ctx, d.game, c.player);
        // The tables start empty, so the new entry is bound to be in the first place.
        const TopScoreEntry& e = d.ctx.header.top_scores[static_cast<std::size_t>(c.level)][0];
        EXPECT_EQ(e.name.str(), c.entered_as);
        EXPECT_EQ(e.score, c.player == 0 ? 1230 : 990);
        EXPECT_EQ(e.keys, c.keys);
        EXPECT_EQ(e.date, TODAY);
        EXPECT_TRUE(d.ctx.record_changed);
    }
}

TEST(TopScores, TablesShowTheirUsedEntriesOnly) {
    test::GameDesk d;
    d.ctx.header.top_scores[0] = {entry("Ann", 1230, 8), entry("Bob Lee", 990, 21, 2460370),
                                  entry("Cy", 20, 8)};
    d.ctx.header.top_scores[1] = {entry("Zoe", 64000, 64, 2451545)};
    // Dots make it visible which cells the table writes and which it leaves alone.
    test::fill_screen(d.ctx.console.grid, '.');
    // The last argument is the row of the frame's top edge; the title, headings, rule and entries
    // follow at 1, 2, 3 and 4 rows below it, and the bottom edge 9 rows below.
    top_score_show(d.ctx, GAME_LEVEL_PRACTICE_KEYS, 13);
    const Grid& g = d.grid();
    EXPECT_EQ(
        row_text(g, 13, 0, 80), ".╒" + [] {
            std::string r;
            for (int i = 0; i < 76; ++i) r += "═";
            return r;
        }() + "╕.");
    EXPECT_EQ(row_text(g, 14, 1, 29), "│.Practice Keys - Top Scores.");
    EXPECT_EQ(row_text(g, 15, 6, 67),
              "Rank   Name                              Score       Date      Keys");
    std::string rule;
    for (int i = 0; i < 67; ++i) rule += "─";
    EXPECT_EQ(row_text(g, 16, 6, 67), rule);
    // The rule covers columns 6 to 72, the width of the headings, and stops there.
    EXPECT_EQ(row_text(g, 16, 73, 1), ".");
    EXPECT_EQ(row_text(g, 17, 7, 65),
              "1     Ann                                1230     12-21-26      8");
    // This entry's day is a leap day, which also tests the conversion from the day count.
    EXPECT_EQ(row_text(g, 18, 7, 65),
              "2     Bob Lee                             990     02-29-24     21");
    EXPECT_EQ(row_text(g, 19, 7, 65),
              "3     Cy                                   20     12-21-26      8");
    // The frame is not filled: unused places keep what stood there.
    for (int r = 20; r <= 21; ++r) EXPECT_EQ(row_text(g, r, 2, 76), std::string(76, '.')) << r;
    // Column 0 is blank here, not a dot, because the row is cleared before the bottom edge is
    // drawn on it.
    EXPECT_EQ(row_text(g, 22, 0, 3), " ╘═");
    EXPECT_EQ(trimmed_row(g, 23), "");

    test::fill_screen(d.ctx.console.grid, '.');
    top_score_show(d.ctx, GAME_LEVEL_FULL_KEYBOARD, 2);
    EXPECT_EQ(row_text(g, 3, 3, 26), "Full Keyboard - Top Scores");
    // The full keyboard has no column for the number of keys, so the heading, the rule and the
    // entry all stop early and the dots behind them survive.
    EXPECT_EQ(row_text(g, 4, 6, 67),
              "Rank   Name                              Score       Date..........");
    EXPECT_EQ(row_text(g, 5, 64, 2), "─.");
    EXPECT_EQ(row_text(g, 6, 7, 65),
              "1     Zoe                               64000     01-01-00.......");
    EXPECT_EQ(row_text(g, 7, 7, 10), "..........");
    // Rows 22 and 23 are cleared whatever the table's place.
    EXPECT_EQ(trimmed_row(g, 22), "");
    EXPECT_EQ(trimmed_row(g, 23), "");
    // This table's frame ends on row 2 + 9 = 11, so the next row is untouched.
    EXPECT_EQ(row_text(g, 12, 0, 3), "...");
}

TEST(TopScores, ScoreBoardShowsBothTablesUntilAKey) {
    struct Case {
        const char* keys;
        const char* menu_keys;
    };
    // Any key closes the board, but only Esc is passed on to the menu; Enter and a letter are used
    // up here.
    for (const Case& c : {Case{"Esc", "\x1b"}, Case{"Enter", ""}, Case{"text:x", ""}}) {
        SCOPED_TRACE(c.keys);
        test::GameDesk d;
        d.ctx.header.top_scores[1] = {entry("Zoe", 64000, 64)};
        // Keys typed before the board is up are thrown away.
        d.t.keys().script("text:q wait:1");
        d.t.keys().script(c.keys);
        show_score_board(d.ctx);
        EXPECT_EQ(d.ctx.menu_keys_pending, c.menu_keys);
        // The full keyboard's table stands above the one for practice keys, with their top edges
        // on rows 2 and 13. The second one has no entries, yet its title is still shown.
        EXPECT_EQ(row_text(d.grid(), 3, 3, 26), "Full Keyboard - Top Scores");
        EXPECT_EQ(row_text(d.grid(), 6, 13, 3), "Zoe");
        EXPECT_EQ(row_text(d.grid(), 14, 3, 26), "Practice Keys - Top Scores");
        EXPECT_TRUE(d.t.keys().script_done());
    }
}

}  // namespace
}  // namespace kw
