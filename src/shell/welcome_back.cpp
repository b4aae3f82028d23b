// The welcome-back paragraph, printed piece by piece so that the numbers
// flow with the words, in a frame that grows with the text.
#include "shell/welcome_back.h"

#include <algorithm>
#include <cstdio>

#include "base/measures.h"
#include "screen/box_drawing.h"
#include "session/session_context.h"
#include "shell/goals.h"
#include "shell/program.h"

namespace kw {
namespace {

constexpr Box TextBox{2, 1, 23, 78};
constexpr int TEXT_COL = TextBox.left + 2;
constexpr int DAYS_A_WEEK = 7;
// Longer than two weeks, the greeting counts in weeks.
constexpr int DAYS_COUNTED_IN_WEEKS = 14;

// Where the next piece of the paragraph goes.
struct Pen {
    Console& con;
    int row = 3;
    int col = TEXT_COL;
};

void write(Pen& pen, const std::string& piece) {
    pen.row = print_paragraph(pen.con, piece.c_str(), Align::LEFT, TextBox, &pen.row, &pen.col);
}

void new_paragraph(Pen& pen) {
    pen.row += 2;
    pen.col = TEXT_COL;
}

}  // namespace

std::string hours_text(std::int32_t tenths) {
    tenths = std::max<std::int32_t>(tenths, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d%s", static_cast<int>(tenths / 10),
                  static_cast<int>(tenths % 10), tenths == 10 ? " hour" : " hours");
    return text;
}

void welcome_back(Program& program) {
    SessionContext& ctx = program.ctx;
    const StudentRecord& record = ctx.record;
    const ResultEntry& history = record.results[RESULT_SLOT_HISTORY];
    screen_header(ctx, "Welcome Back", "Exit Keywright IV");
    // The day count is a short, as the record's dates were always compared.
    const auto days = static_cast<std::int16_t>(ctx.today - record.first_date);
    Pen pen{ctx.console};
    write(pen, "Welcome back to Keywright IV!");
    if (!result_is_empty(history)) {
        new_paragraph(pen);
        const std::int32_t tenths = record.practice_tenths;
        if (days > DAYS_COUNTED_IN_WEEKS) {
            const int weeks = days / DAYS_A_WEEK;
            write(pen, "You have been using Keywright IV for more than ");
            write(pen, std::to_string(weeks));
            write(pen, " weeks, and have practiced ");
            write(pen, hours_text(tenths));
            write(pen, ", an average of ");
            write(pen, hours_text(tenths / weeks));
            write(pen, " per week.");
        } else {
            write(pen, "Since starting with Keywright IV ");
            if (days > 1) {
                write(pen, std::to_string(days));
                write(pen, " days ago, ");
            }
            write(pen, "you have practiced a total of ");
            write(pen, hours_text(tenths));
            write(pen, ".");
        }
        write(pen, "  Your average speed is ");
        write(pen, std::to_string(typed_speed_wpm(history.correct, history.errors, history.lines,
                                                  history.time)));
        write(pen, " WPM with an accuracy of ");
        write(pen, std::to_string(accuracy_pct(static_cast<std::uint32_t>(history.correct),
                                               static_cast<std::uint32_t>(history.errors))));
        write(pen, "%.");
    }
    // Text that ended with a full line leaves the pen at the start of the
    // row below it.
    const int last_row = pen.col == TEXT_COL ? pen.row - 1 : pen.row;
    draw_frame(ctx.console, {TextBox.top, TextBox.left, last_row + 1, TextBox.right}, false,
               FrameStyle::FRAME_PANEL);
    where_to_begin(program, last_row + 2);
}

}  // namespace kw
