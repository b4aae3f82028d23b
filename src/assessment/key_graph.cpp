// The key graph: scale, axis and key row, one bar column per key, and the
// legend box.
#include "assessment/key_graph.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "base/key_order.h"
#include "base/measures.h"
#include "screen/box_drawing.h"
#include "session/session_context.h"

namespace kw {
namespace {

constexpr int TOP_BAR_ROW = 2;
constexpr int BASE_BAR_ROW = 21;  // a bar of height 1 fills this row
constexpr int AXIS_ROW = 22;
constexpr int KEY_ROW = 23;
constexpr int FIRST_KEY_COL = 4;
constexpr int UNITS_PER_STEP = 5;
// A bar has 20 steps of 5; speeds a little past the top are drawn full, and
// faster ones too, as 100.
constexpr std::uint32_t TOP_SPEED_DRAWN_WPM = 104;
constexpr std::uint32_t FULL_SCALE = 100;

// The legend needs 22 free columns: above bars of at most 11 steps it sits
// at rows 4-8; over bars of at least 9 steps at rows 15-19, their tops
// showing above it.
constexpr int LEGEND_RUN_COLS = 22;
constexpr int UPPER_LEGEND_TOP = 4;
constexpr int UPPER_LEGEND_MAX_HEIGHT = 11;
constexpr int LOWER_LEGEND_TOP = 15;
constexpr int LOWER_LEGEND_MIN_HEIGHT = 9;
// Runs start beyond the last key column, so the ten rightmost keys already
// make a whole run.
constexpr int RUN_START_COL = 80;
constexpr int FIRST_SCAN_COL = FIRST_KEY_COL + static_cast<int>(KEY_COUNT);

constexpr std::uint8_t GLYPH_SCALE_TOP = 0xC2;
constexpr std::uint8_t GLYPH_CROSS = 0xC5;
constexpr std::uint8_t GLYPH_AXIS_LEFT = 0xC0;
constexpr std::uint8_t GLYPH_AXIS_RIGHT = 0xB4;
constexpr std::uint8_t GLYPH_SOLID = 0xDB;
constexpr std::uint8_t GLYPH_LIGHT_SHADE = 0xB0;
constexpr std::uint8_t GLYPH_MEDIUM_SHADE = 0xB1;

struct BarGlyphs {
    std::uint8_t session;
    std::uint8_t history;
    std::uint8_t common;
};

// Colour tells the parts apart on a colour screen; shades do on monochrome.
BarGlyphs bar_glyphs(const Console& con) {
    if (con.colour_mode) return {GLYPH_SOLID, GLYPH_SOLID, GLYPH_SOLID};
    return {GLYPH_LIGHT_SHADE, GLYPH_MEDIUM_SHADE, GLYPH_SOLID};
}

void set_session_colours(Console& con) { set_colours(con, false, BLUE, GREEN); }
void set_history_colours(Console& con) { set_colours(con, false, BLUE, RED); }

void draw_scale_axis_and_keys(Console& con, const Layout& layout) {
    for (int row = TOP_BAR_ROW; row <= BASE_BAR_ROW; ++row) {
        screen_move(con, row, 0);
        const int value = static_cast<int>(FULL_SCALE) - UNITS_PER_STEP * (row - TOP_BAR_ROW);
        screen_printf(con, "%3d%c", value, row == TOP_BAR_ROW ? GLYPH_SCALE_TOP : GLYPH_CROSS);
    }
    screen_move(con, AXIS_ROW, FIRST_KEY_COL - 1);
    screen_put_char(con, GLYPH_AXIS_LEFT);
    for (std::size_t k = 0; k + 1 < KEY_COUNT; ++k) screen_put_char(con, GLYPH_CROSS);
    screen_put_char(con, GLYPH_AXIS_RIGHT);
    screen_move(con, KEY_ROW, FIRST_KEY_COL);
    for (char key : layout.key_order)
        screen_put_char(con, std::toupper(static_cast<unsigned char>(key)));
}

int bar_height(GraphMeasure measure, std::int32_t correct, std::int32_t errors,
               std::int32_t time_cs) {
    const auto c = static_cast<std::uint32_t>(correct);
    const auto e = static_cast<std::uint32_t>(errors);
    std::uint32_t value = 0;
    if (measure == GraphMeasure::SPEED) {
        value = speed_wpm(c, e, static_cast<std::uint32_t>(time_cs));
        if (value > TOP_SPEED_DRAWN_WPM) value = FULL_SCALE;
    } else {
        value = std::min(accuracy_pct(c, e), FULL_SCALE);
    }
    return static_cast<int>(value / UNITS_PER_STEP);
}

// Steps from..to of the bar in column col.
void draw_steps(Console& con, int col, int from, int to, std::uint8_t glyph) {
    for (int step = from; step <= to; ++step) {
        screen_move(con, BASE_BAR_ROW + 1 - step, col);
        screen_put_char(con, glyph);
    }
}

// Looks, from the right, for the first run of 22 columns whose bars suit
// one legend place.
struct LegendScan {
    int found_col = 0;  // 0 while none is found
    int run_start = RUN_START_COL;
    int scan_col = FIRST_SCAN_COL;

    void step(bool bar_in_the_way) {
        if (found_col != 0) return;
        --scan_col;
        if (bar_in_the_way) run_start = scan_col;
        if (run_start - scan_col == LEGEND_RUN_COLS) found_col = scan_col;
    }
};

void draw_legend(Console& con, int top, int col, const BarGlyphs& glyphs) {
    set_normal_colours(con);
    draw_frame(con, {top, col + 2, top + 4, col + 19}, true, FrameStyle::FRAME_DOUBLE);
    set_session_colours(con);
    screen_move(con, top + 1, col + 3);
    screen_printf(con, " %c THIS SESSION", glyphs.session);
    set_history_colours(con);
    screen_move(con, top + 2, col + 3);
    screen_printf(con, " %c HISTORY", glyphs.history);
    set_normal_colours(con);
    screen_move(con, top + 3, col + 3);
    screen_printf(con, " %c BOTH", glyphs.common);
}

}  // namespace

int show_key_graph(SessionContext& ctx, GraphMeasure measure) {
    Console& con = ctx.console;
    const StudentRecord& record = ctx.record;
    const SessionKeyCounts& session = ctx.typing.session;
    const BarGlyphs glyphs = bar_glyphs(con);
    set_normal_colours(con);
    draw_scale_axis_and_keys(con, *ctx.layout);
    LegendScan upper;
    LegendScan lower;
    for (int k = static_cast<int>(KEY_COUNT) - 1; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        const int col = FIRST_KEY_COL + k;
        const int h =
            bar_height(measure, record.key_correct[i], record.key_errors[i], record.key_time[i]);
        const int s = bar_height(measure, session.sess_key_correct[i], session.sess_key_errors[i],
                                 session.sess_key_time[i]);
        set_normal_colours(con);
        draw_steps(con, col, 1, std::min(h, s), glyphs.common);
        if (h >= s) {
            set_history_colours(con);
            draw_steps(con, col, s + 1, h, glyphs.history);
        } else {
            set_session_colours(con);
            draw_steps(con, col, h + 1, s, glyphs.session);
        }
        upper.step(std::max(h, s) > UPPER_LEGEND_MAX_HEIGHT);
        lower.step(std::min(h, s) < LOWER_LEGEND_MIN_HEIGHT);
    }
    if (upper.found_col != 0) {
        draw_legend(con, UPPER_LEGEND_TOP, upper.found_col, glyphs);
    } else if (lower.found_col != 0) {
        draw_legend(con, LOWER_LEGEND_TOP, lower.found_col, glyphs);
    }
    set_normal_colours(con);
    return key_read(con);
}

}  // namespace kw
