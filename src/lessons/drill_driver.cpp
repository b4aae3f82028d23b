// The drill driver: filling and typing a screen, adding it up, and the
// lesson's loop of drills with the speed display after each.
#include "lessons/drill_driver.h"

#include <array>
#include <cassert>
#include <cstring>

#include "lessons/lesson_colours.h"
#include "lessons/lesson_screen.h"
#include "lessons/lesson_state.h"
#include "lessons/lesson_summary.h"
#include "lessons/new_key_check.h"
#include "lessons/new_key_decision.h"
#include "records/byte_fields.h"
#include "screen/header_and_prompt.h"
#include "session/drill_text.h"
#include "session/menu_keys.h"
#include "session/session_context.h"
#include "textgen/line_filler.h"
#include "textgen/text_reader.h"
#include "typing/key_stats.h"
#include "typing/type_line.h"

namespace kw {
namespace {

using LineBuffer = std::array<char, MAX_LINE_CHARS + 1>;

// One call of run_drills.
struct DrillRun {
    int row = 0;
    int col = 0;
    std::array<LineBuffer, MAX_DRILL_LINES> lines{};
    int count = 0;
    int line_col = 0;
    int drill = 1;
    int end_of_file = 0;
    LessonSums sums;
};

int line_length(const LineBuffer& line) { return static_cast<int>(std::strlen(line.data())); }

void print_line(Console& con, int row, int col, const LineBuffer& line) {
    set_typing_colours(con);
    screen_move(con, row, col);
    screen_puts(con, line.data());
}

void fill_from_file(SessionContext& ctx, LessonState& lessons, DrillRun& run, int line_count,
                    int width) {
    draw_drill_box(ctx.console, run.row, run.col, line_count);
    run.count = 0;
    run.line_col = run.col;
    // A reader with no file open reads as an empty text.
    FileWords file_words{lessons.test_file, ctx.textgen};
    const TokenSource words = file_word_source(file_words);
    for (int i = 0; run.end_of_file == 0 && i < line_count; ++i) {
        LineBuffer& line = run.lines[static_cast<std::size_t>(i)];
        if (fill_line(ctx.textgen, line, width, words) != 0) run.end_of_file = DRILL_END_OF_FILE;
        // Text that ends exactly at a line leaves nothing to type there.
        if (line[0] == '\0') break;
        print_line(ctx.console, run.row + 3 * i, run.col, line);
        run.count = i + 1;
    }
    // Esc is an ordinary key while an encrypted test runs, so the prompt
    // line must not offer it.
    if (ctx.typing.activity.test_file_encrypted) bottom_prompt(ctx.console, "", false);
}

// 0, or -1 when the student left a fingering drill with Esc.
int fill_generated(SessionContext& ctx, LessonState& lessons, DrillRun& run, int line_count,
                   int width, bool lesson) {
    if (!lesson) draw_drill_box(ctx.console, run.row, run.col, line_count);
    run.count = line_count;
    run.line_col = run.col;
    for (int i = 0; i < line_count; ++i) {
        LineBuffer& line = run.lines[static_cast<std::size_t>(i)];
        with_text_gen(ctx, [&](TextGen& gen) {
            return fill_line(ctx.textgen, line, width, generated_token_source(gen));
        });
        if (lesson) {
            run.line_col = (SCREEN_COLS - line_length(line)) / 2;
            if (check_new_key_line(ctx, lessons, line.data(), width, run.drill) < 0) return -1;
        }
        print_line(ctx.console, run.row + 3 * i, run.line_col, line);
    }
    return 0;
}

void show_focus_keys(SessionContext& ctx, const DrillRun& run) {
    const LineBuffer& line = run.lines[0];
    const auto keys =
        pick_three_keys(ctx.record, PickMode::FOCUS,
                        std::string_view(line.data(), static_cast<std::size_t>(line_length(line))));
    Console& con = ctx.console;
    set_typing_colours(con);
    screen_move(con, run.row + 7, run.col + 21);
    screen_printf(con, "%c %c %c", keys[0], keys[1], keys[2]);
}

void add_to(ResultEntry& entry, const LessonSums& drill, int lines) {
    entry.correct = add_saturating(entry.correct, drill.correct);
    entry.errors = add_saturating(entry.errors, drill.errors);
    entry.time = add_saturating(entry.time, drill.time_cs);
    entry.lines = add_saturating(entry.lines, lines);
}

void show_drill_speed(SessionContext& ctx, LessonState& lessons, const DrillRun& run,
                      const LessonSums& drill) {
    Console& con = ctx.console;
    set_typing_colours(con);
    // The typed line, its model and its marks make way for the next line.
    for (int r = run.row - 1; r <= run.row + 1; ++r) {
        screen_move(con, r, run.col);
        for (int i = 0; i < LESSON_WIDTH + 2; ++i) screen_put_char(con, ' ');
    }
    if (!lessons.speed_box_shown) {
        draw_speed_box(ctx, lessons, run.row, run.col);
        lessons.speed_box_shown = true;
    }
    lessons.last_drill_wpm = static_cast<std::uint16_t>(typed_speed_wpm(drill.correct, drill.errors, 1, drill.time_cs));
    lessons.last_drill_accuracy = static_cast<std::uint16_t>(
        accuracy_pct(static_cast<std::uint32_t>(drill.correct), static_cast<std::uint32_t>(drill.errors)));
    show_last_drill(ctx, lessons, run.row, run.col);
}

}  // namespace

TextReader& drill_test_file(LessonState& lessons) { return lessons.test_file; }

int run_drills(SessionContext& ctx, LessonState& lessons, int row, int line_count, int width,
               DrillSource source) {
    assert(line_count >= 1 && line_count <= MAX_DRILL_LINES && width >= 1 && width <= MAX_LINE_CHARS);
    DrillRun run;
    run.row = row != 0 ? row : (SCREEN_ROWS - 3 * line_count) / 2 + 1;
    run.col = (SCREEN_COLS - width) / 2 - 1;
    update_mastery_wpm(ctx.record, ctx.typing.session, 0);
    update_mastery_wpm(ctx.record, ctx.typing.session, 1);
    const bool lesson = ctx.typing.activity.result_slot == RESULT_SLOT_SESSION;
    for (;;) {
        if (lesson) ctx.record.new_key = static_cast<std::uint8_t>(decide_new_key(ctx, lessons));
        if (source == DrillSource::TEST_FILE) {
            fill_from_file(ctx, lessons, run, line_count, width);
        } else if (fill_generated(ctx, lessons, run, line_count, width, lesson) < 0) {
            menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
            return -1;
        }
        if (lesson) show_focus_keys(ctx, run);
        flush_keys(ctx.console);

        LineCounts typed;
        for (int j = 0; j < run.count; ++j) {
            if (type_line(typing_desk(ctx), run.row + 3 * j + 1, run.line_col,
                          run.lines[static_cast<std::size_t>(j)].data(), typed) < 0) {
                menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
                return -1;
            }
        }
        const LessonSums drill{typed.correct, typed.errors, typed.time_cs};
        if (ctx.typing.activity.result_slot < RESULT_SLOT_SESSION)
            add_to(ctx.typing.current_result, drill, run.count);
        add_to(ctx.record.results[RESULT_SLOT_SESSION], drill, run.count);
        run.sums.add(drill);

        if (!lesson) {
            ctx.typing.activity.test_done = 1;
            return run.end_of_file;
        }
        show_drill_speed(ctx, lessons, run, drill);
        if (run.drill < bounded_drills_per_lesson(ctx.record)) {
            ++run.drill;
            continue;
        }
        if (end_of_lesson(ctx, run.sums, run.drill, run.row) != LessonNext::CONTINUE) return 0;
        run.drill = 1;
        run.sums = {};
    }
}

}  // namespace kw
