// Starting a practice lesson.
#include "lessons/practice_lesson.h"

#include "base/layout.h"
#include "lessons/drill_driver.h"
#include "lessons/keyboard_picture.h"
#include "lessons/lesson_state.h"
#include "records/byte_fields.h"
#include "screen/box_drawing.h"
#include "screen/header_and_prompt.h"
#include "session/session_context.h"

namespace kw {
namespace {

// Nothing typed yet but, at most, the latest generated test (the initial
// test of a beginner), and not a touch typist.
bool first_lesson(const StudentRecord& record) {
    const auto& results = record.results;
    // Session and history time together must equal the initial test's time. All three at 0 pass,
    // and so do 0 + 300 against 300, but a further 50 in the session slot makes 350 and the
    // introduction is no longer shown.
    const std::int32_t typed =
        add_saturating(results[RESULT_SLOT_SESSION].time, results[RESULT_SLOT_HISTORY].time);
    return typed == results[RESULT_SLOT_INITIAL].time && record.start_level < START_LEVEL_TOUCH_TYPIST;
}

void introduce_first_lesson(SessionContext& ctx) {
    Console& con = ctx.console;
    screen_header(ctx, "Practice Lesson", "Press any key to continue.");
    const Layout& layout = *ctx.layout;
    draw_keyboard(con, 3, 13, layout);
    // Only the first half of the home keys in key_order is marked, at the same origin 3, 13 as the
    // keyboard, so the picture has to be drawn first.
    for (std::size_t k = 0; k < LAYOUT_HOME_KEYS / 2; ++k) draw_key(con, 3, 13, layout.key_order[k], true, layout);
    draw_frame(con, {15, 13, 21, 67}, false, FrameStyle::FRAME_PANEL);
    print_paragraph(con, layout.first_lesson_text.data(), Align::LEFT, {15, 13, 22, 67});
    // The key's value is dropped: whichever key is read just ends the wait.
    key_read(con);
}

}  // namespace

void practice_lesson_action(SessionContext& ctx, LessonState& lessons, const char* /*menu_title*/) {
    // The result slot, test kind and sentence start reach the drills only through ctx, so they are
    // set before run_lesson_drills.
    ctx.typing.activity.result_slot = RESULT_SLOT_SESSION;
    ctx.typing.activity.test_kind = TestKind::NONE;
    ctx.textgen.sentence_start = true;
    if (first_lesson(ctx.record)) introduce_first_lesson(ctx);
    run_lesson_drills(ctx, lessons);
}

}  // namespace kw
