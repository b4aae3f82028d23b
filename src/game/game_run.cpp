// Setup, rounds, turns and the end of the game.
#include "game/game_run.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "base/layout.h"
#include "base/measures.h"
#include "game/game_key_set.h"
#include "game/game_pace.h"
#include "game/game_rounds.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "game/round_invaders.h"
#include "game/top_scores.h"
#include "platform/keys.h"
#include "screen/box_drawing.h"
#include "screen/choice_list.h"
#include "screen/header_and_prompt.h"
#include "screen/text_entry.h"
#include "session/menu_keys.h"
#include "session/session_context.h"

namespace kw {
namespace {

constexpr const char* GameMenu = "Game Menu";
constexpr const char* LevelItems[] = {"Practice Keys", "Full Keyboard"};
constexpr const char* PlayerItems[] = {"One", "Two"};
constexpr const char* NextActivityItems[] = {"Play another game", "Practice Lesson",
                                             "Return to Main Menu"};
// Runs parallel to NextActivityItems: the chosen index picks the key string here, so both lists
// must keep the same order.
constexpr std::string_view NextActivityKeys[] = {MENU_KEYS_AGAIN, MENU_KEYS_PRACTICE_LESSON,
                                                 MENU_KEYS_BACK};

constexpr const char* StoryAttack =
    "Nihilistic letters are attacking the English Language!  They aim to destroy literacy "
    "with random words.  Can you stop the crazed letters and save your language?";
// The home keys as the layout has them: ('ASDF' and 'JKL;') on QWERTY.
std::string story_strategy(const Layout& layout) {
    std::string hands[2];
    for (std::size_t k = 0; k < LAYOUT_HOME_KEYS; ++k) {
        // The division sorts the keys by hand: with eight home keys, k from 0 to 3 goes to the
        // first string and 4 to 7 to the second.
        hands[k / (LAYOUT_HOME_KEYS / 2)] += static_cast<char>(std::toupper(static_cast<unsigned char>(layout.key_order[k])));
    }
    return "Your strategy is to place your fingers on the home keys ('" + hands[0] + "' and '" + hands[1] +
           "') and type the descending words before they can cause cultural confusion.";
}

// A start panel text and the height of its box, counted in rows down from the box's top. A longer
// text needs a larger number.
struct RoundText {
    const char* text;
    int rows;
};

// Entry n belongs to round n + 1, and the last one serves all later rounds. start_round caps the
// index with a literal 4, which has to follow the length of this table.
constexpr RoundText RoundTexts[] = {
    {"You score points for each word correctly typed.  The first letter of a word is worth "
     "10 points, the second letter adds 20 more, the third letter 30 more, etc.  Each miss "
     "deducts 10 points.",
     5},
    {"Watch out in round 2!  The invaders have a new tactic for syntactical disarray - "
     "Boomlets.  These babies come down fast, and they are worth 50 points when you stop "
     "them.",
     4},
    {"Your incredible defense of good grammar has forced the invaders to call in Word Ships "
     "for resupply.  Type a Word Ship while it races across the screen and score double the "
     "word value.",
     5},
    {"The invasion continues!", 2},
};

// Returned by reference, so callers assign and add through it directly.
std::int32_t& score_of(GameState& game, int player) {
    return game.score[static_cast<std::size_t>(player)];
}
int& ground_left_of(GameState& game, int player) {
    return game.ground_left[static_cast<std::size_t>(player)];
}

// The second player's name: never empty, and without trailing blanks.
int enter_player2_name(SessionContext& ctx, GameState& game) {
    screen_header(ctx, "Registration", GameMenu);
    return entry_dialog(ctx.console, ctx.sound, "Player #2: Please type your name",
                        game.player2_name, EntryKind::ENTRY_TEXT);
}

// Round, launch chance and fall period are shared by both players; score and ground are set up for
// each one who takes part. The first screen is drawn here with the story panel.
void start_game(SessionContext& ctx, GameState& game) {
    game.player = 0;
    game.round = 1;
    game.launch_chance = START_LAUNCH_CHANCE;
    game.fall_period = START_FALL_PERIOD;
    for (int p = 0; p < (game.two_players ? 2 : 1); ++p) {
        score_of(game, p) = 0;
        ground_left_of(game, p) = GROUND_COLS;
        // 1 marks a column of ground as intact, and draw_ground leaves out columns holding 0.
        game.ground[static_cast<std::size_t>(p)].fill(1);
    }
    // Kept for the whole game so that every redraw gives the same skyline. It must be set before
    // draw_game_screen, which draws the ground from it.
    game.ground_seed = ctx.record.rand_seed;
    draw_game_screen(ctx, game);
    Console& con = ctx.console;
    draw_frame(con, {3, 10, 11, 70}, false, FrameStyle::FRAME_PANEL);
    print_paragraph(con, StoryAttack, Align::LEFT, {3, 10, 7, 70});
    print_paragraph(con, story_strategy(*ctx.layout).c_str(), Align::LEFT, {7, 10, 11, 70});
}

// Setup: any Esc leaves with nothing changed. Returns -1 then.
int set_up_game(SessionContext& ctx, GameState& game) {
    Console& con = ctx.console;
    const int level = choice_list(con, ctx.sound, LevelItems, 14, 0, 0, "Choose a level of play");
    if (level < 0) return -1;
    // The list index is stored as the level itself, so LevelItems must stay in the order of the
    // level numbers.
    game.level = level;
    screen_header(ctx, "Players", GameMenu);
    const int players =
        choice_list(con, ctx.sound, PlayerItems, 4, 0, 0, "Choose the number of players");
    if (players < 0) return -1;
    game.two_players = players == 1;
    // The name is asked for before start_game, and game_run lends the key set only after setup
    // succeeds, so Esc here has nothing to give back.
    if (game.two_players && enter_player2_name(ctx, game) < 0) return -1;
    start_game(ctx, game);
    return 0;
}

// The start panel, the difficulty step and the round's invaders; -1 when
// the player pressed Esc at the prompt.
int start_round(SessionContext& ctx, GameState& game, RoundState& round) {
    Console& con = ctx.console;
    const int top = round_panel_top(game);
    draw_frame(con, {top, 10, 21, 70}, false, FrameStyle::FRAME_PANEL);
    // With two players the line naming the player takes the top of the panel and the text moves
    // two rows down.
    int text_top = top;
    if (game.two_players) {
        screen_move(con, top + 1, 12);
        screen_printf(con, "Player %d, %s", game.player + 1,
                      std::string(player_name(ctx, game, game.player)).c_str());
        if (game.round >= 2)
            screen_printf(con, ", your score: %ld", static_cast<long>(score_of(game, game.player)));
        text_top = top + 2;
    }
    // Round 1 takes entry 0, round 4 entry 3, and round 7 is capped to entry 3 too.
    const RoundText& text = RoundTexts[std::min(game.round, 4) - 1];
    print_paragraph(con, text.text, Align::LEFT, {text_top, 10, text_top + text.rows, 70});
    // Counted afresh each turn, so the accuracy and its bonus in end_round judge this round alone.
    game.hits = 0;
    game.misses = 0;
    step_difficulty(game);
    // The invaders are made ready before the prompt, so after the key only the screen has to be
    // redrawn before play starts.
    prepare_round(ctx, game, round);
    screen_move(con, 20, 37);
    // Drops keys typed earlier, which would otherwise answer the prompt at once. Any key but Esc
    // then starts the round.
    flush_keys(con);
    screen_printf(con, "..Press Enter to begin Round %d.", game.round);
    bottom_prompt(con, "Main Menu", true);
    return key_read(con) == KEY_ESC ? -1 : 0;
}

// Shows the round's summary and adds the bonus to the score. It runs before announce_game_over, so
// the score entered in the table includes the bonus of the last round.
void end_round(SessionContext& ctx, GameState& game) {
    Console& con = ctx.console;
    // Esc also brings ground_left to 0 but leaves the columns' marks alone, so draw_ground can
    // still show ground here.
    if (ground_left_of(game, game.player) == 0) {
        clear_body(con, "");
        screen_move(con, 24, 0);
        screen_clear_line(con);
        draw_ground(ctx, game);
    }
    const int accuracy = static_cast<int>(accuracy_pct(static_cast<std::uint32_t>(game.hits),
                                                       static_cast<std::uint32_t>(game.misses)));
    // 95 hits and 5 misses are 95 %, which gives 5 points for each of the 95 hits: 475.
    const int bonus = accuracy_bonus(game.hits, game.misses);
    // The frame reaches one row lower when there is a bonus line on row 7, and starts one row
    // higher for the player's line on row 3.
    draw_frame(con, {game.two_players ? 2 : 3, 21, bonus > 0 ? 8 : 7, 59}, false,
               FrameStyle::FRAME_PANEL);
    if (game.two_players) {
        screen_move(con, 3, 23);
        screen_printf(con, "Player %d, %s", game.player + 1,
                      std::string(player_name(ctx, game, game.player)).c_str());
    }
    screen_move(con, 4, 23);
    screen_printf(con, "Hits: %d", game.hits);
    screen_move(con, 5, 23);
    screen_printf(con, "Misses: %d", game.misses);
    screen_move(con, 6, 23);
    screen_printf(con, "Accuracy: %d%%", accuracy);
    if (bonus > 0) {
        set_colours(con, true, BLUE, BROWN);
        screen_move(con, 7, 23);
        screen_printf(con, "Accuracy Bonus: %d", bonus);
        set_normal_colours(con);
        score_of(game, game.player) += bonus;
        draw_score_field(ctx, game);
    }
    sound_stop(ctx.sound, ctx.platform.speaker);
}

// A player's score enters the table once, whichever way the game ends.
void enter_final_score(SessionContext& ctx, GameState& game, int player) {
    // The flag is what keeps a score from being entered twice: when player 1 is already out and
    // player 2 presses Esc at a start panel, play_rounds asks for both scores again.
    bool& entered = game.score_entered[static_cast<std::size_t>(player)];
    if (entered) return;
    entered = true;
    top_score_insert(ctx, game, player);
}

void announce_game_over(SessionContext& ctx, GameState& game) {
    Console& con = ctx.console;
    // Row 9 lies just below the summary frame, which ends on row 8 at the latest.
    screen_move(con, 9, 21);
    if (game.two_players) screen_printf(con, "Player %d, ", game.player + 1);
    screen_printf(con, "%s, the game is over.",
                  std::string(player_name(ctx, game, game.player)).c_str());
    enter_final_score(ctx, game, game.player);
    // Keys left over from play would otherwise dismiss the next prompt unseen.
    flush_keys(con);
}

// Ends the game with the totals of both players, the top scores of the level played and the choice
// of what to do next. A single player gets no total line here.
void show_game_over(SessionContext& ctx, GameState& game) {
    Console& con = ctx.console;
    if (game.two_players) {
        for (int p = 0; p < 2; ++p) {
            screen_move(con, 10 + p, 21);
            screen_printf(con, "Player %d, %s: %ld", p + 1,
                          std::string(player_name(ctx, game, p)).c_str(),
                          static_cast<long>(score_of(game, p)));
        }
    }
    // Starts on row 13, below the two total lines on rows 10 and 11.
    top_score_show(ctx, game.level, 13);
    bottom_prompt(con, "Press any key to continue.", false);
    key_read(con);
    screen_header(ctx, "Glyph Raiders (R)", "Exit Keywright IV");
    flush_keys(con);
    const int answer =
        choice_list(con, ctx.sound, NextActivityItems, 20, 0, 0, "Choose next activity");
    // Nothing is started from here: the choice is left as pending keys for the menus to act on
    // after the game returns. A negative answer leaves the keys for quitting.
    menu_keys_set(ctx.menu_keys_pending,
                  answer < 0 ? MENU_KEYS_QUIT : NextActivityKeys[static_cast<std::size_t>(answer)]);
}

// Each pass is one player's turn: start panel, play, summary, then next_turn picks who goes on.
// The loop ends when nobody can.
void play_rounds(SessionContext& ctx, GameState& game) {
    do {
        // Made new for every turn, so no invader, target or half-typed word carries over to the
        // next one.
        RoundState round;
        if (start_round(ctx, game, round) < 0) {
            // Esc at a start panel ends the game for both players. Their scores still enter the
            // table, but the closing summary is skipped and the menus get the keys for going back.
            enter_final_score(ctx, game, 0);
            if (game.two_players) enter_final_score(ctx, game, 1);
            menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
            return;
        }
        draw_game_screen(ctx, game);
        play_round(ctx, game, round);
        end_round(ctx, game);
        // Comes after end_round, which has added the bonus and drawn the panel this line goes
        // under.
        if (ground_left_of(game, game.player) == 0) announce_game_over(ctx, game);
    } while (next_turn(game));
    show_game_over(ctx, game);
}

}  // namespace

void play_game_action(SessionContext& ctx, GameState& game, const char* menu_title) {
    screen_header(ctx, "Level", menu_title);
    game_run(ctx, game);
}

void score_board_action(SessionContext& ctx) {
    screen_header(ctx, "Score board", "Main Menu");
    show_score_board(ctx);
}

void game_run(SessionContext& ctx, GameState& game) {
    // A game that was cut short may still have the key set on loan. It must go back before the
    // next line wipes saved_keys, the only copy of the student's values.
    return_game_key_set(ctx, game);
    game = GameState{};
    if (set_up_game(ctx, game) < 0) {
        sound_stop(ctx.sound, ctx.platform.speaker);
        return;
    }
    // Has to follow setup, as the chosen level decides which keys are lent.
    lend_game_key_set(ctx, game);
    play_rounds(ctx, game);
    // Reached however play_rounds ends, whether by its summary or by Esc at a start panel.
    return_game_key_set(ctx, game);
}

}  // namespace kw
