// The lesson screen and its speed box.
#include "lessons/lesson_screen.h"

#include <algorithm>

#include "lessons/lesson_state.h"
#include "screen/box_drawing.h"
#include "screen/header_and_prompt.h"
#include "session/drill_colours.h"
#include "session/drill_screen.h"
#include "session/session_context.h"

namespace kw {
namespace {

constexpr const char* Instructions =
    "Type the line in the top box.  The arrow moves to show the next key to type.  At the end of "
    "the line press either space bar or Enter.";

// Three digits fill the speed box.
constexpr int MAX_SHOWN_WPM = 999;

}  // namespace

void draw_lesson_screen(SessionContext& ctx, LessonState& lessons, int row, int col) {
    Console& con = ctx.console;
    screen_header(ctx, "Practice Lesson", "Main Menu");
    // Wider than the lesson lines need, so that the box stands the same
    // whatever the length of the line.
    draw_drill_box(con, row, 24, 1);
    draw_frame(con, {row + 6, col - 1, row + 8, SCREEN_COLS - col}, true, FrameStyle::FRAME_PANEL);
    screen_move(con, row + 7, col + 1);
    screen_puts(con, "Current Focus Keys:      ");
    if (lessons.speed_box_shown) {
        draw_speed_box(ctx, lessons, row, col);
        return;
    }
    draw_frame(con, {row + 10, 4, row + 13, 75}, true, FrameStyle::FRAME_PANEL);
    print_paragraph(con, Instructions, Align::LEFT, {row + 10, 4, row + 13, 75});
}

void draw_speed_box(SessionContext& ctx, LessonState& lessons, int row, int col) {
    Console& con = ctx.console;
    if (!lessons.speed_box_shown) {
        set_normal_colours(con);
        for (int r = row + 10; r <= row + 13; ++r) {
            screen_move(con, r, 0);
            screen_clear_line(con);
        }
        set_typing_colours(con);
    }
    draw_frame(con, {row + 10, col + 5, row + 13, SCREEN_COLS - col - 6}, true,
               FrameStyle::FRAME_PANEL);
    screen_move(con, row + 11, col + 7);
    screen_puts(con, "Speed:        ");
    screen_move(con, row + 12, col + 7);
    screen_puts(con, "Accuracy:     ");
}

void show_last_drill(SessionContext& ctx, LessonState& lessons, int row, int col) {
    Console& con = ctx.console;
    set_typing_colours(con);
    // A value one digit shorter than the one before would leave its last
    // character standing here.
    const int tail = SCREEN_COLS - col - 8;
    screen_move(con, row + 11, tail);
    screen_put_char(con, ' ');
    screen_move(con, row + 12, tail);
    screen_put_char(con, ' ');
    screen_move(con, row + 11, col + 14);
    screen_printf(con, "%d WPM ", std::min<int>(lessons.last_drill_wpm, MAX_SHOWN_WPM));
    screen_move(con, row + 12, col + 17);
    screen_printf(con, "%d%% ", lessons.last_drill_accuracy);
}

}  // namespace kw
