// The drill driver: a lesson's drills on the lesson screen, with the speed
// display after each and the summary after the last.
#include "lessons/drill_driver.h"

#include <cstring>
#include <string_view>

#include "lessons/lesson_screen.h"
#include "lessons/lesson_state.h"
#include "lessons/lesson_summary.h"
#include "lessons/new_key_check.h"
#include "lessons/new_key_decision.h"
#include "session/drill_colours.h"
#include "session/drill_screen.h"
#include "session/menu_keys.h"
#include "session/session_context.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

// A lesson's drill is one line.
constexpr int LESSON_LINES = 1;

// Counts up to the terminating zero, so the unused tail of the line's array is left out of both
// the centring and the focus keys.
int line_length(const DrillLine& line) { return static_cast<int>(std::strlen(line.data())); }

// Each line centred on the screen, after the new-key check has seen it;
// false when the student left a fingering drill with Esc.
bool fill_lesson_lines(SessionContext& ctx, LessonState& lessons, DrillScreen& screen,
                       int drill) {
    // The count goes into the screen as well, because run_lesson_drills passes it to add_typed
    // with the typed result.
    screen.count = LESSON_LINES;
    for (int i = 0; i < LESSON_LINES; ++i) {
        DrillLine& line = screen.lines[static_cast<std::size_t>(i)];
        fill_generated_line(ctx, line, LESSON_WIDTH);
        // Centred by the line's real length rather than LESSON_WIDTH. On an 80-column screen, a
        // line of 26 characters starts at column 27 and one of 23 at column 28.
        screen.line_col = (SCREEN_COLS - line_length(line)) / 2;
        // This comes before printing, so a line whose check ends in Esc is never shown.
        if (check_new_key_line(ctx, lessons, line.data(), LESSON_WIDTH, drill) < 0) return false;
        print_drill_line(ctx.console, screen, i);
    }
    return true;
}

// The candidates are the characters of the line just generated, so this must run after
// fill_lesson_lines has filled the screen.
void show_focus_keys(SessionContext& ctx, const DrillScreen& screen) {
    const DrillLine& line = screen.lines[0];
    const auto keys =
        pick_three_keys(ctx.record, *ctx.layout, PickMode::FOCUS,
                        std::string_view(line.data(), static_cast<std::size_t>(line_length(line))));
    Console& con = ctx.console;
    set_typing_colours(con);
    // For the same col, draw_lesson_screen puts its 19-character label at col + 1. With one space
    // after it, the first key falls on col + 21.
    screen_move(con, screen.row + 7, screen.col + 21);
    screen_printf(con, "%c %c %c", keys[0], keys[1], keys[2]);
}

void show_drill_speed(SessionContext& ctx, LessonState& lessons, const DrillScreen& screen,
                      const LessonSums& drill) {
    Console& con = ctx.console;
    set_typing_colours(con);
    // The typed line, its model and its marks make way for the next line.
    for (int r = screen.row - 1; r <= screen.row + 1; ++r) {
        screen_move(con, r, screen.col);
        for (int i = 0; i < LESSON_WIDTH + 2; ++i) screen_put_char(con, ' ');
    }
    // draw_speed_box reads this flag to decide whether to clear the wider instructions box first.
    // It must therefore still be false during the call and be set only afterwards.
    if (!lessons.speed_box_shown) {
        draw_speed_box(ctx, lessons, screen.row, screen.col);
        lessons.speed_box_shown = true;
    }
    // One drill is rated here, hence the 1; the summary passes the number of drills in the lesson
    // instead. The figures are kept in lessons because show_last_drill reads them there, also when
    // home_key_screen redraws the lesson screen.
    lessons.last_drill_wpm = static_cast<std::uint16_t>(typed_speed_wpm(drill.correct, drill.errors, 1, drill.time_cs));
    lessons.last_drill_accuracy = static_cast<std::uint16_t>(
        accuracy_pct(static_cast<std::uint32_t>(drill.correct), static_cast<std::uint32_t>(drill.errors)));
    show_last_drill(ctx, lessons, screen.row, screen.col);
}

}  // namespace

void run_lesson_drills(SessionContext& ctx, LessonState& lessons) {
    DrillScreen screen = drill_screen_at(LESSON_ROW, LESSON_LINES, LESSON_WIDTH);
    // Both updates come before the first new-key decision. end_of_lesson repeats them, so a lesson
    // continued from the summary starts the same way.
    update_mastery_wpm(ctx.record, ctx.typing.session, 0);
    update_mastery_wpm(ctx.record, ctx.typing.session, 1);
    int drill = 1;
    LessonSums sums;
    for (;;) {
        // Decided anew for every drill and stored before the line is made, since a fingering drill
        // takes its key from the record.
        ctx.record.new_key = static_cast<std::uint8_t>(decide_new_key(ctx, lessons));
        if (!fill_lesson_lines(ctx, lessons, screen, drill)) {
            menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
            return;
        }
        show_focus_keys(ctx, screen);
        // Keys pressed while the line was being prepared must not count as typing.
        flush_keys(ctx.console);

        const auto typed = type_drill_screen(ctx, screen);
        // A drill that was left adds nothing here, neither to the session's results nor to the
        // lesson's sums.
        if (!typed) return;
        add_typed(ctx.record.results[RESULT_SLOT_SESSION], *typed, screen.count);
        const LessonSums drill_sums{typed->correct, typed->errors, typed->time_cs};
        sums.add(drill_sums);
        show_drill_speed(ctx, lessons, screen, drill_sums);
        // With three drills per lesson, drills 1 and 2 go round again and drill 3 falls through to
        // the summary. There drill is also the number of drills in sums.
        if (drill < bounded_drills_per_lesson(ctx.record)) {
            ++drill;
            continue;
        }
        if (end_of_lesson(ctx, sums, drill, screen.row) != LessonNext::CONTINUE) return;
        // The number and the sums start over together, or the next summary would rate old
        // keystrokes against a new drill count.
        drill = 1;
        sums = {};
    }
}

}  // namespace kw
