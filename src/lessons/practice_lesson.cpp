// Starting a practice lesson.
#include "lessons/practice_lesson.h"

#include "lessons/drill_driver.h"
#include "lessons/keyboard_picture.h"
#include "lessons/lesson_state.h"
#include "records/byte_fields.h"
#include "screen/frame.h"
#include "shell/program.h"
#include "shell/screen_frame.h"

namespace kw {
namespace {

constexpr const char* HomeKeysParagraph =
    "Lessons begin with the home keys for the left hand: 'ASDF'.  Place the little finger over the "
    "'A' key; ring finger over 'S'; middle finger over 'D'; and index finger over 'F'.  Keep the "
    "fingers curved, relaxed and poised just over the home keys.";

// Nothing typed yet but, at most, the latest generated test (the initial
// test of a beginner), and not a touch typist.
bool first_lesson(const StudentRecord& record) {
    const auto& results = record.results;
    const std::int32_t typed = add_saturating(results[RESULT_SLOT_SESSION].time, results[RESULT_SLOT_HISTORY].time);
    return typed == results[RESULT_SLOT_INITIAL].time && record.start_level < START_LEVEL_TOUCH_TYPIST;
}

void introduce_first_lesson(Program& program) {
    Console& con = program.console;
    screen_header(program, "Practice Lesson", "Press any key to continue.");
    draw_keyboard(con, 3, 13);
    for (const char key : {'a', 's', 'd', 'f'}) draw_key(con, 3, 13, key, true);
    draw_frame(con, 15, 13, 21, 67, false, FRAME_PANEL);
    print_paragraph(con, HomeKeysParagraph, -1, 15, 13, 22, 67);
    key_read(con);
}

}  // namespace

void practice_lesson_action(Program& program, const char* /*menu_title*/) {
    program.activity.result_slot = RESULT_SLOT_SESSION;
    program.activity.test_kind = TEST_KIND_NONE;
    program.textgen.sentence_start = true;
    if (first_lesson(program.record)) introduce_first_lesson(program);
    run_drills(program, LESSON_ROW, 1, LESSON_WIDTH, DrillSource::GENERATED);
}

}  // namespace kw
