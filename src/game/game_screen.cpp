// The game header, the ground and the playfield's clipping.
#include "game/game_screen.h"

#include "game/game_state.h"
#include "screen/console.h"
#include "screen/header_and_prompt.h"
#include "session/session_context.h"
#include "textgen/random.h"

namespace kw {
namespace {

// The corners are named as corners of a box: a top right one comes in from the left and turns
// down, a bottom left one comes from above and goes on to the right.
constexpr char GLYPH_H = '\xCD';
constexpr char GLYPH_TOP_RIGHT = '\xBB';
constexpr char GLYPH_V = '\xBA';
constexpr char GLYPH_BOTTOM_LEFT = '\xC8';
constexpr char GLYPH_BOTTOM_RIGHT = '\xBC';
constexpr char GLYPH_TOP_LEFT = '\xC9';

// The ground's three rows, between which the skyline steps.
constexpr int GROUND_TOP = GROUND_ROW;
constexpr int GROUND_MIDDLE = GROUND_ROW + 1;
constexpr int GROUND_BOTTOM = GROUND_ROW + 2;
// The skyline has to end on the last screen row, the one draw_game_screen clears for it.
static_assert(GROUND_BOTTOM == SCREEN_ROWS - 1);

void put_ground(Console& con, bool intact, int row, int col, char glyph) {
    // A destroyed column is skipped, not blanked, so the rows must be clear before the ground is
    // drawn.
    if (!intact) return;
    screen_move(con, row, col);
    screen_put_char(con, static_cast<unsigned char>(glyph));
}

}  // namespace

void set_typed_colours(Console& con) { set_colours(con, true, BLUE, GREEN); }
void set_special_colours(Console& con) { set_colours(con, false, BLUE, BROWN); }
void set_missile_colours(Console& con) { set_colours(con, false, BLUE, RED); }

void game_put(Console& con, int row, int col, int c) {
    // Clips single characters: a word partly past the left or right edge shows the rest of its
    // letters, and nothing is written over the header or the ground.
    if (row < PLAYFIELD_TOP_ROW || row >= GROUND_ROW || col < 0 || col >= SCREEN_COLS) return;
    screen_move(con, row, col);
    screen_put_char(con, c);
}

// Gives a view, which need not end in a null character; callers that print it with %s make a
// std::string of it first.
std::string_view player_name(const SessionContext& ctx, const GameState& game, int player) {
    if (player == 0) return ctx.record.name.view();
    return game.player2_name.view();
}

void draw_score_field(SessionContext& ctx, const GameState& game) {
    Console& con = ctx.console;
    set_colours(con, true, MAGENTA, BROWN);
    // Column 38 is where the number's leading blank falls in the " Score: " text that
    // draw_game_screen puts at column 31. The blank after the number wipes the digit left over
    // when a miss turns 100 into 90.
    screen_move(con, 0, 38);
    screen_printf(con, " %ld ",
                  static_cast<long>(game.score[static_cast<std::size_t>(game.player)]));
    set_normal_colours(con);
}

void draw_ground(SessionContext& ctx, const GameState& game) {
    Console& con = ctx.console;
    std::uint16_t& seed = ctx.record.rand_seed;
    // The random numbers are drawn through the student's own seed, so it is set aside here and put
    // back at the end. Drawing the ground then leaves the student's random sequence where it was.
    const std::uint16_t player_seed = seed;
    seed = game.ground_seed;
    const auto& ground = game.ground[static_cast<std::size_t>(game.player)];
    set_colours(con, true, BLUE, CYAN);
    // The skyline stands on row GROUND_TOP + h; each column goes on flat or
    // steps a row up or down.
    std::uint32_t h = rand_below(seed, 3);
    for (int x = 0; x < GROUND_COLS; ++x) {
        const bool intact = ground[static_cast<std::size_t>(x)] != 0;
        // Drawn for destroyed columns too; skipping them would shift the sequence and change the
        // skyline to their right.
        const std::uint32_t k = rand_below(seed, 3);
        // 2 goes on flat. From the top or bottom row, 1 crosses both rows and 0 only one: h = 0
        // with k = 1 puts a corner, an upright and a corner in this column and leaves h = 2.
        if (k == 2) {
            put_ground(con, intact, GROUND_TOP + static_cast<int>(h), x, GLYPH_H);
        } else if (h == 0) {
            put_ground(con, intact, GROUND_TOP, x, GLYPH_TOP_RIGHT);
            if (k == 1) {
                put_ground(con, intact, GROUND_MIDDLE, x, GLYPH_V);
                put_ground(con, intact, GROUND_BOTTOM, x, GLYPH_BOTTOM_LEFT);
                h = 2;
            } else {
                put_ground(con, intact, GROUND_MIDDLE, x, GLYPH_BOTTOM_LEFT);
                h = 1;
            }
        } else if (h == 1) {
            // From the middle row k picks the direction instead: 1 goes down, 0 goes up.
            if (k == 1) {
                put_ground(con, intact, GROUND_MIDDLE, x, GLYPH_TOP_RIGHT);
                put_ground(con, intact, GROUND_BOTTOM, x, GLYPH_BOTTOM_LEFT);
                h = 2;
            } else {
                put_ground(con, intact, GROUND_MIDDLE, x, GLYPH_BOTTOM_RIGHT);
                put_ground(con, intact, GROUND_TOP, x, GLYPH_TOP_LEFT);
                h = 0;
            }
        } else {
            put_ground(con, intact, GROUND_BOTTOM, x, GLYPH_BOTTOM_RIGHT);
            if (k == 1) {
                put_ground(con, intact, GROUND_MIDDLE, x, GLYPH_V);
                put_ground(con, intact, GROUND_TOP, x, GLYPH_TOP_LEFT);
                h = 0;
            } else {
                put_ground(con, intact, GROUND_MIDDLE, x, GLYPH_TOP_LEFT);
                h = 1;
            }
        }
    }
    set_normal_colours(con);
    seed = player_seed;
}

// The header comes first, as the round number and the score are written into its row. The bottom
// row is cleared before draw_ground, which would leave old text standing in destroyed columns.
void draw_game_screen(SessionContext& ctx, GameState& game) {
    Console& con = ctx.console;
    screen_header(con, "Round", player_name(ctx, game, game.player), "");
    screen_move(con, GROUND_BOTTOM, 0);
    screen_clear_line(con);
    screen_move(con, 0, 7);
    screen_printf(con, "%d", game.round);
    set_colours(con, true, MAGENTA, BROWN);
    screen_move(con, 0, 31);
    screen_printf(con, " Score: %ld ",
                  static_cast<long>(game.score[static_cast<std::size_t>(game.player)]));
    set_normal_colours(con);
    draw_ground(ctx, game);
}

}  // namespace kw
