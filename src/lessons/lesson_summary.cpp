// The end-of-lesson mark, the summary and the next-activity question.
#include "lessons/lesson_summary.h"

#include <array>
#include <string_view>

#include "lessons/lesson_state.h"
#include "screen/box_drawing.h"
#include "screen/choice_list.h"
#include "screen/header_and_prompt.h"
#include "session/drill_colours.h"
#include "session/menu_keys.h"
#include "session/session_context.h"
#include "typing/key_stats.h"
#include "typing/keystroke_clock.h"

namespace kw {
namespace {

// Long enough to see the mark, short enough not to be waited out.
constexpr std::int32_t END_OF_LESSON_PAUSE_CS = 250;

// The order is tied to the case numbers in end_of_lesson; moving an item means moving its case
// too.
constexpr const char* NextItems[] = {"Continue lessons", "Take a practice test", "Return to Main Menu"};

// The row is that of the drill line, which show_drill_speed has already blanked, so the mark
// stands alone there.
void mark_end_of_lesson(SessionContext& ctx, int row) {
    Console& con = ctx.console;
    set_highlight_colours(con);
    screen_move(con, row, 33);
    screen_printf(con, " %s ", "End of Lesson");
    bottom_prompt(con, "Press any key to continue.", false);
    wait_key_or_timeout(con, ctx.platform.clock, END_OF_LESSON_PAUSE_CS, true);
    set_typing_colours(con);
    // The key that cut the pause short is not meant for the summary.
    flush_keys(con);
}

// Column 29 lines up with the other summary lines. The longest label, of 15 characters, makes a
// text of 22 that ends at column 50, inside the frame's right border at 53.
void print_keys_line(Console& con, int row, const char* label, const std::array<char, 3>& keys) {
    screen_move(con, row, 29);
    screen_printf(con, "%s: %c %c %c", label, keys[0], keys[1], keys[2]);
}

}  // namespace

// Keys are learnt in key_order, so the learnt ones are its first characters: a count of 4 gives a
// s d f on QWERTY. The result is a view into the layout's text and must not outlive it.
std::string_view learnt_keys(const StudentRecord& record, const Layout& layout) {
    return layout.key_order.substr(0, static_cast<std::size_t>(learnt_key_count(record)));
}

// Only learnt keys are candidates, so the student is not told to work on a key that no lesson has
// introduced.
std::array<char, 3> keys_to_work_on(const StudentRecord& record, const Layout& layout) {
    return pick_three_keys(record, layout, PickMode::WORK_ON, learnt_keys(record, layout));
}

namespace {

// The sums must cover exactly the given number of drills, since the speed is worked out from both.
void show_summary(SessionContext& ctx, const LessonSums& sums, int drills) {
    Console& con = ctx.console;
    StudentRecord& record = ctx.record;
    screen_header(ctx, "Keyboard Lesson Summary", "Exit Keywright IV");
    draw_frame(con, {3, 27, 9, 53}, true, FrameStyle::FRAME_PANEL);
    screen_move(con, 4, 29);
    screen_printf(con, "Speed: %d WPM", static_cast<int>(typed_speed_wpm(sums.correct, sums.errors, drills, sums.time_cs)));
    screen_move(con, 5, 29);
    screen_printf(con, "Accuracy: %d%%",
                  static_cast<int>(accuracy_pct(static_cast<std::uint32_t>(sums.correct),
                                                static_cast<std::uint32_t>(sums.errors))));
    const SessionKeyCounts& session = ctx.typing.session;
    // This fills the session's keys_above counts from the per-key totals, and the line below
    // prints one of them. Called later, it would leave that line showing an outdated count.
    fill_keys_above(record, RESULT_SLOT_SESSION, session.sess_key_correct, session.sess_key_errors,
                    session.sess_key_time);
    screen_move(con, 6, 29);
    // The goal in the label and the index of the count both come from the record's speed goal, so
    // the two agree.
    screen_printf(con, "Keys Above %d WPM: %d", bounded_speed_goal(record),
                  record.results[RESULT_SLOT_SESSION].keys_above[static_cast<std::size_t>(speed_goal_keys_above_index(record))]);
    const Layout& layout = *ctx.layout;
    // Both key lines choose from the same learnt keys and differ only in the pick mode.
    print_keys_line(con, 7, "Best Keys",
                    pick_three_keys(record, layout, PickMode::BEST, learnt_keys(record, layout)));
    print_keys_line(con, 8, "Keys to Work on", keys_to_work_on(record, layout));
}

}  // namespace

// Returns CONTINUE only for the first item. With LEAVE, the menu keys for the student's choice are
// already queued, so the caller only has to return.
LessonNext end_of_lesson(SessionContext& ctx, const LessonSums& sums, int drills, int row) {
    mark_end_of_lesson(ctx, row);
    show_summary(ctx, sums, drills);
    // Done before the question, so that the figures are updated whichever answer follows.
    update_mastery_wpm(ctx.record, ctx.typing.session, 0);
    update_mastery_wpm(ctx.record, ctx.typing.session, 1);
    const int answer =
        choice_list(ctx.console, ctx.sound, NextItems, 21, 10, 0, "Choose next activity");
    switch (answer) {
        case 0: return LessonNext::CONTINUE;
        case 1:
            menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_PRACTICE_TEST);
            break;
        case 2:
            menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
            break;
        default:
            // Any answer other than the three items queues a quit, in keeping with the exit named
            // in the summary's header.
            menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_QUIT);
            break;
    }
    return LessonNext::LEAVE;
}

}  // namespace kw
