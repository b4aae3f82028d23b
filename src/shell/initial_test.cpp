// The experience question, the initial test and the placement it decides.
#include "shell/initial_test.h"

#include <algorithm>

#include "assessment/results_report.h"
#include "assessment/test_files.h"
#include "base/key_order.h"
#include "platform/keys.h"
#include "records/result_measures.h"
#include "screen/box_drawing.h"
#include "screen/choice_list.h"
#include "screen/console.h"
#include "screen/header_and_prompt.h"
#include "session/drill_screen.h"
#include "session/session_context.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "textgen/text_reader.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

constexpr const char* ExitTarget = "Exit Keywright IV";
constexpr const char* INITIAL_TEST_FILE_NAME = "initial.tst";
constexpr int TEST_LINES = 6;
constexpr int TEST_WIDTH = 72;

constexpr Box ExplanationBox{3, 1, 23, 78};
constexpr const char* Explanation[] = {
    "To create personalized lessons and tests an initial test is helpful.  An initial test also "
    "gives Keywright IV a baseline for measuring your progress.",
    "For lessons and tests, a pointer will appear below the next character to be typed.  Keep "
    "your eyes on the screen and type exactly what is shown.  When the pointer is at the end of a "
    "line press either the space bar or the Enter key.",
    "If you make errors, a pointer will display above the incorrect character.  The backspace key "
    "can be used to correct errors.",
};

constexpr const char* ExperienceItems[] = {"Beginner", "Two finger typist", "Touch typist"};
constexpr const char* ExperiencePrompt =
    "Select the background that best describes your experience with finger positioning on the "
    "keyboard";

// What a touch typist must show to skip the letter lessons.
constexpr std::uint32_t PLACEMENT_LETTER_WPM = 25;
constexpr std::uint32_t PLACEMENT_ACCURACY_PCT = 80;
// Faster than these, the digits and then the symbols count as learnt too.
constexpr std::uint32_t PLACEMENT_NUMBER_WPM = 20;
constexpr std::uint32_t PLACEMENT_SYMBOL_WPM = 15;
// The last key of each placement, the same place in every layout's order:
// the hyphen after the letters and punctuation, the 6 after the digits, and
// the last symbol.
constexpr int LETTERS_KEY_LEVEL = 36;
constexpr int DIGITS_KEY_LEVEL = 46;
constexpr int WEAK_WEIGHT = 255;
// The four first letters, every one weak.
constexpr std::uint16_t WEAK_LETTER_WEIGHT_SUM = FIRST_LETTERS * WEAK_WEIGHT;

// Tells the touch typist what the test is; false after Esc.
bool explain_initial_test(SessionContext& ctx) {
    Console& con = ctx.console;
    screen_header(ctx, "Initial Test", ExitTarget);
    draw_frame(con, ExplanationBox, false, FrameStyle::FRAME_DOUBLE);
    int row = ExplanationBox.top + 1;
    for (const char* paragraph : Explanation)
        row = print_paragraph(con, paragraph, Align::LEFT, ExplanationBox, &row) + 2;
    print_paragraph(con, "..press Enter to begin test.", Align::RIGHT, ExplanationBox, &row);
    return key_read(con) != KEY_ESC;
}

// Types initial.tst screen by screen and stores the result; false when no
// screen was typed to its end. A file with nothing to type could place
// nobody, so it ends the program like a missing one.
bool run_initial_test(Program& program) {
    SessionContext& ctx = program.ctx;
    ActivityState& activity = ctx.typing.activity;
    TextReader file;
    if (!test_file_has_text(ctx.files, INITIAL_TEST_FILE_NAME) ||
        !file.open(ctx.files, INITIAL_TEST_FILE_NAME))
        fatal_exit(program, FatalKind::FATAL_INITIAL_TEST);
    activity.test_file_name = INITIAL_TEST_FILE_NAME;
    activity.test_file_encrypted = file.encrypted();
    clear_body(ctx.console, ExitTarget);
    activity.result_slot = RESULT_SLOT_INITIAL;
    ctx.typing.current_result = ResultEntry{};
    activity.test_kind = TestKind::INITIAL;
    activity.test_done = 0;
    ctx.textgen.sentence_start = true;
    // Every screen typed counts, so a test left with Esc after its first
    // screen still places the student.
    while (type_test_screen(ctx, TEST_LINES, TEST_WIDTH, TestText::from_file(file)) ==
           TestScreenEnd::TYPED) {
        set_normal_colours(ctx.console);
        clear_body(ctx.console, ExitTarget);
    }
    activity.test_file_encrypted = false;
    if (activity.test_done == 0) return false;
    activity.test_done = 0;
    store_test_result(ctx.record, ctx.typing);
    return true;
}

// The results table, which waits for a key since no test is running.
void show_initial_result(SessionContext& ctx) {
    Console& con = ctx.console;
    screen_header(ctx, "Results of Initial Test", "");
    bottom_prompt(con, "Press any key to continue.", false);
    flush_keys(con);
    show_results(ctx, ResultsView::result(RESULT_SLOT_INITIAL));
}

}  // namespace

int initial_speed_goal(const ResultEntry& test) {
    const std::uint32_t wpm = result_measures(test).wpm;
    // The goal is kept in a byte, and no list offers more than the open
    // range from 100 up.
    return static_cast<int>(std::min<std::uint32_t>(wpm / 10 * 10 + 20, MAX_SPEED_GOAL_WPM));
}

void place_by_initial_test(StudentRecord& record, const Layout& layout, TypingState& typing) {
    const ResultEntry& test = record.results[RESULT_SLOT_INITIAL];
    const ResultMeasures measures = result_measures(test);
    if (measures.letter_wpm < PLACEMENT_LETTER_WPM ||
        measures.accuracy_pct < PLACEMENT_ACCURACY_PCT) {
        record.start_level = 1;
        record.key_weight.fill(WEAK_WEIGHT);
        typing.letter_weight_sum = WEAK_LETTER_WEIGHT_SUM;
        return;
    }
    record.key_level = LETTERS_KEY_LEVEL;
    if (measures.number_wpm > PLACEMENT_NUMBER_WPM) {
        record.key_level = DIGITS_KEY_LEVEL;
        if (measures.symbol_wpm > PLACEMENT_SYMBOL_WPM) record.key_level = MAX_KEY_LEVEL;
    }
    record.letter_level = MAX_LETTER_LEVEL;
    record.caps_on = 1;
    update_mastery_wpm(record, typing.session, 0);
    update_mastery_wpm(record, typing.session, 1);
    typing.letter_weight_sum = letter_weight_sum_of(record, layout);
}

int student_info_initial_test(Program& program) {
    SessionContext& ctx = program.ctx;
    screen_header(ctx, "Student Information", ExitTarget);
    const int answer =
        choice_list(ctx.console, ctx.sound, ExperienceItems, 18, 0, 0, ExperiencePrompt);
    if (answer < 0) return -1;
    ctx.record.start_level = static_cast<std::uint8_t>(answer);
    if (answer < START_LEVEL_TOUCH_TYPIST) return 0;
    if (!explain_initial_test(ctx) || !run_initial_test(program)) return -1;
    ctx.record.speed_goal =
        static_cast<std::uint8_t>(initial_speed_goal(ctx.record.results[RESULT_SLOT_INITIAL]));
    show_initial_result(ctx);
    place_by_initial_test(ctx.record, *ctx.layout, ctx.typing);
    return 0;
}

}  // namespace kw
