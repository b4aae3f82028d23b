// The drill screen: its place, its box, filling and typing its lines, and a
// test's screen from start to end.
#include "session/drill_screen.h"

#include <cassert>

#include "records/byte_fields.h"
#include "screen/box_drawing.h"
#include "screen/header_and_prompt.h"
#include "session/drill_colours.h"
#include "session/drill_text.h"
#include "session/menu_keys.h"
#include "session/session_context.h"
#include "textgen/line_filler.h"
#include "textgen/text_reader.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

// Each line takes three rows: its marks, its model and the line typed.
constexpr int ROWS_PER_LINE = 3;

// Draws the empty box and sets count to 0, so there is nothing to type until a fill has stored
// lines. It has to run before the fills, because the box is painted filled and would cover lines
// already printed.
void start_screen(SessionContext& ctx, DrillScreen& screen, int line_count) {
    draw_drill_box(ctx.console, screen.row, screen.col, line_count);
    screen.count = 0;
    screen.line_col = screen.col;
}

// Fills the screen from the file up to its end; true when the file ran out.
bool fill_from_file(SessionContext& ctx, DrillScreen& screen, int line_count, int width,
                    TextReader& file) {
    FileWords file_words{file, ctx.textgen};
    const TokenSource words = file_word_source(file_words);
    bool ended = false;
    for (int i = 0; !ended && i < line_count; ++i) {
        DrillLine& line = screen.lines[static_cast<std::size_t>(i)];
        // A true result ends the loop only after this line has been printed and counted, so a
        // short last line is still typed. With four lines asked for and the text ending in the
        // second, count becomes 2 and type_drill_screen stops there.
        ended = fill_line(ctx.textgen, line, width, words);
        // Text that ends exactly at a line leaves nothing to type there.
        if (line[0] == '\0') break;
        print_drill_line(ctx.console, screen, i);
        screen.count = i + 1;
    }
    // Esc is an ordinary key while an encrypted test runs, so the prompt
    // line must not offer it.
    if (ctx.typing.activity.test_file_encrypted) bottom_prompt(ctx.console, "", false);
    return ended;
}

void fill_generated(SessionContext& ctx, DrillScreen& screen, int line_count, int width) {
    for (int i = 0; i < line_count; ++i) {
        fill_generated_line(ctx, screen.lines[static_cast<std::size_t>(i)], width);
        print_drill_line(ctx.console, screen, i);
    }
    screen.count = line_count;
}

}  // namespace

DrillScreen drill_screen_at(int row, int line_count, int width) {
    assert(line_count >= 1 && line_count <= MAX_DRILL_LINES && width >= 1 &&
           width <= MAX_LINE_CHARS);
    DrillScreen screen;
    screen.row = row != 0 ? row : (SCREEN_ROWS - ROWS_PER_LINE * line_count) / 2 + 1;
    // For width 60 this gives (80 - 60) / 2 - 1 = 9, so the text fills columns 9 to 68.
    // draw_drill_box then puts its sides at columns 7 and 81 - 9 = 72, which leaves seven columns
    // free on either side.
    screen.col = (SCREEN_COLS - width) / 2 - 1;
    screen.line_col = screen.col;
    return screen;
}

void draw_drill_box(Console& con, int row, int col, int count) {
    set_typing_colours(con);
    // With row 8 and three lines, the models stand on rows 8, 11 and 14 and the typed lines on 9,
    // 12 and 15, in a frame from row 6 to row 17. Starting at row - 2 keeps row - 1 free for the
    // first line's marks.
    draw_frame(con, {row - 2, col - 2, row + ROWS_PER_LINE * count, SCREEN_COLS + 1 - col}, true,
               FrameStyle::FRAME_PANEL);
}

void print_drill_line(Console& con, const DrillScreen& screen, int i) {
    set_typing_colours(con);
    screen_move(con, screen.row + ROWS_PER_LINE * i, screen.line_col);
    screen_puts(con, screen.lines[static_cast<std::size_t>(i)].data());
}

void fill_generated_line(SessionContext& ctx, DrillLine& line, int width) {
    with_text_gen(ctx, [&](TextGen& gen) {
        return fill_line(ctx.textgen, line, width, generated_token_source(gen));
    });
}

std::optional<LineCounts> type_drill_screen(SessionContext& ctx, const DrillScreen& screen) {
    LineCounts typed;
    for (int i = 0; i < screen.count; ++i) {
        // The same typed is passed for each line, so it gathers the whole screen. A negative
        // result discards it, finished lines included, and queues the key that leaves the menu.
        if (type_line(typing_desk(ctx), screen.row + ROWS_PER_LINE * i + 1, screen.line_col,
                      screen.lines[static_cast<std::size_t>(i)].data(), typed) < 0) {
            menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
            return std::nullopt;
        }
    }
    return typed;
}

void add_typed(ResultEntry& entry, const LineCounts& typed, int lines) {
    entry.correct = add_saturating(entry.correct, typed.correct);
    entry.errors = add_saturating(entry.errors, typed.errors);
    entry.time = add_saturating(entry.time, typed.time_cs);
    entry.lines = add_saturating(entry.lines, lines);
}

TestScreenEnd type_test_screen(SessionContext& ctx, int line_count, int width, TestText text) {
    DrillScreen screen = drill_screen_at(0, line_count, width);
    update_mastery_wpm(ctx.record, ctx.typing.session, 0);
    update_mastery_wpm(ctx.record, ctx.typing.session, 1);
    start_screen(ctx, screen, line_count);
    bool ended = false;
    if (text.file != nullptr) {
        ended = fill_from_file(ctx, screen, line_count, width, *text.file);
    } else {
        fill_generated(ctx, screen, line_count, width);
    }
    // Keys struck while the lines were being filled are dropped, so they are not taken as typing
    // on the first line.
    flush_keys(ctx.console);

    const auto typed = type_drill_screen(ctx, screen);
    // Returning here skips both additions and test_done, so finished lines of an abandoned screen
    // are not added to either result.
    if (!typed) return TestScreenEnd::LEFT;
    add_typed(ctx.typing.current_result, *typed, screen.count);
    add_typed(ctx.record.results[RESULT_SLOT_SESSION], *typed, screen.count);
    ctx.typing.activity.test_done = 1;
    return ended ? TestScreenEnd::TEXT_ENDED : TestScreenEnd::TYPED;
}

}  // namespace kw
