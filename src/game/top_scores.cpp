// The top-score tables.
#include "game/top_scores.h"

#include <string>

#include "game/game_screen.h"
#include "game/game_state.h"
#include "platform/keys.h"
#include "records/dates.h"
#include "records/session_save.h"
#include "screen/box_drawing.h"
#include "screen/console.h"
#include "session/menu_keys.h"
#include "session/session_context.h"

namespace kw {
namespace {

// Enters final scores in the table of the game's level and draws the tables from the same shared
// header, where index 0 is Practice Keys and 1 is Full Keyboard. An accepted entry marks the
// record as changed; drawing leaves the tables untouched.
constexpr const char* LevelNames[] = {"Practice Keys", "Full Keyboard"};
// A game played with fewer keys still counts the home row's eight.
constexpr int MIN_KEYS_SHOWN = 8;
constexpr char GLYPH_RULE = '\xC4';

}  // namespace

void top_score_insert(SessionContext& ctx, const GameState& game, int player) {
    const std::int32_t score = game.score[static_cast<std::size_t>(player)];
    if (score <= 0) return;
    TopScoreEntry entry;
    entry.name = player_name(ctx, game, player);
    entry.score = score;
    // game_key_level counts from 0, so level 10 is stored as 11 keys, while level 5 is raised to
    // 8.
    entry.keys = static_cast<std::uint8_t>(
        game.game_key_level < MIN_KEYS_SHOWN ? MIN_KEYS_SHOWN : game.game_key_level + 1);
    entry.date = ctx.today;
    if (enter_top_score(ctx.header.top_scores[static_cast<std::size_t>(game.level)], entry)) {
        ctx.record_changed = true;
    }
}

void top_score_show(SessionContext& ctx, int level, int top) {
    Console& con = ctx.console;
    // Cleared before the frame is drawn, because a table with top at 13 has its lower edge on row
    // 22.
    for (const int row : {22, 23}) {
        screen_move(con, row, 0);
        screen_clear_line(con);
    }
    draw_frame(con, {top, 1, top + 9, 78}, false, FrameStyle::FRAME_PANEL);
    const bool practice = level == GAME_LEVEL_PRACTICE_KEYS;
    screen_move(con, top + 1, 3);
    screen_printf(con, "%s - Top Scores", LevelNames[practice ? 0 : 1]);
    screen_move(con, top + 2, 6);
    screen_puts(con, "Rank   Name                              Score       Date");
    if (practice) screen_puts(con, "      Keys");
    screen_move(con, top + 3, 6);
    // An entry runs from column 7 to 64 (1 + 5 + 26 + 13 + 13 characters), where the rule of 59
    // from column 6 also ends. The Keys column takes 7 more, hence the longer rule.
    screen_puts(con, std::string(practice ? 67 : 59, GLYPH_RULE).c_str());
    const TopScoreTable& table = ctx.header.top_scores[static_cast<std::size_t>(practice ? 0 : 1)];
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TopScoreEntry& entry = table[i];
        if (entry.name.empty()) continue;
        screen_move(con, top + 4 + static_cast<int>(i), 7);
        screen_printf(con, "%d     %-26s%13ld%13s", static_cast<int>(i) + 1,
                      entry.name.str().c_str(), static_cast<long>(entry.score),
                      format_date(entry.date).c_str());
        if (practice) screen_printf(con, "%7d", entry.keys);
    }
}

void show_score_board(SessionContext& ctx) {
    // The frames take rows 2 to 11 and 13 to 22, so they do not overlap.
    top_score_show(ctx, GAME_LEVEL_FULL_KEYBOARD, 2);
    top_score_show(ctx, GAME_LEVEL_PRACTICE_KEYS, 13);
    // Drops keys typed earlier, which would otherwise close the board at once.
    flush_keys(ctx.console);
    if (key_read(ctx.console) == KEY_ESC) menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
}

}  // namespace kw
