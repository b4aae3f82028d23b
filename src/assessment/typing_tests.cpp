// Running the tests: what each sets up and puts back, the screens of a disk
// test, and the stored result.
#include "assessment/typing_tests.h"

#include <cctype>
#include <string>

#include "assessment/results_report.h"
#include "assessment/test_files.h"
#include "base/measures.h"
#include "screen/box_drawing.h"
#include "screen/console.h"
#include "screen/header_and_prompt.h"
#include "session/drill_screen.h"
#include "session/menu_keys.h"
#include "session/next_activity.h"
#include "session/session_context.h"
#include "textgen/text_reader.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

constexpr int TEST_LINES = 6;
constexpr int TEST_WIDTH = 72;
constexpr int ALL_LETTERS_LEVEL = 22;  // every letter beyond the first four
constexpr int ALL_KEYS_LEVEL = 63;

// A touch typist's generated tests leave the initial test in slot 0.
int generated_test_slot(const StudentRecord& record) {
    return record.start_level == START_LEVEL_TOUCH_TYPIST ? RESULT_SLOT_TOUCH_TYPIST
                                                          : RESULT_SLOT_INITIAL;
}

void begin_test(SessionContext& ctx, int slot, TestKind kind) {
    ActivityState& activity = ctx.typing.activity;
    activity.result_slot = slot;
    activity.test_kind = kind;
    activity.test_done = 0;
}

// Stores the test typed to its end, shows it under the results header and
// asks what comes next.
void finish_test(SessionContext& ctx, const std::string& title) {
    store_test_result(ctx.record, ctx.typing);
    const std::string header = "Results of " + title;
    screen_header(ctx, header.c_str(), "Exit Keywright IV");
    show_results(ctx, ResultsView::result(ctx.typing.activity.result_slot));
    choose_next_activity(ctx);
}

// The key being introduced, taken out of the learnt keys for a test and
// put back afterwards.
struct LeftOutKey {
    bool key = false;
    bool letter = false;
    int weight = 0;
};

LeftOutKey leave_out_new_key(StudentRecord& record, const Layout& layout, TypingState& typing) {
    LeftOutKey out;
    const int k = new_key_index(record, layout);
    if (k < 0 || record.key_level == 0) return out;
    out.key = true;
    --record.key_level;
    if (std::isalpha(record.new_key) != 0 && record.letter_level > 0) {
        out.letter = true;
        out.weight = record.key_weight[static_cast<std::size_t>(k)];
        typing.letter_weight_sum =
            static_cast<std::uint16_t>(typing.letter_weight_sum - out.weight);
        --record.letter_level;
    }
    return out;
}

void put_back(StudentRecord& record, TypingState& typing, const LeftOutKey& out) {
    if (!out.key) return;
    ++record.key_level;
    if (!out.letter) return;
    typing.letter_weight_sum = static_cast<std::uint16_t>(typing.letter_weight_sum + out.weight);
    ++record.letter_level;
}

void show_unusable_file(SessionContext& ctx, const std::string& text, int width) {
    Console& con = ctx.console;
    centred_message_box(con, text.c_str(), width, 4);
    bottom_prompt(con, "Press any key to continue.", false);
    key_read(con);
}

}  // namespace

void practice_test(SessionContext& ctx) {
    begin_test(ctx, generated_test_slot(ctx.record), TestKind::PRACTICE);
    screen_header(ctx, "Practice Test", "Main Menu");
    ctx.textgen.sentence_start = true;
    const LeftOutKey left_out = leave_out_new_key(ctx.record, *ctx.layout, ctx.typing);
    type_test_screen(ctx, TEST_LINES, TEST_WIDTH, TestText::generated());
    if (ctx.typing.activity.test_done != 0) finish_test(ctx, "Practice Test");
    put_back(ctx.record, ctx.typing, left_out);
}

void all_keys_test(SessionContext& ctx) {
    StudentRecord& record = ctx.record;
    const std::uint8_t letter_level = record.letter_level;
    const std::uint8_t key_level = record.key_level;
    const std::uint8_t caps_on = record.caps_on;
    record.letter_level = ALL_LETTERS_LEVEL;
    record.key_level = ALL_KEYS_LEVEL;
    record.caps_on = 1;
    ctx.typing.letter_weight_sum = letter_weight_sum_of(record, *ctx.layout);
    // While the kind is ALL_KEYS no key counts as mastered, so every sign
    // and symbol is one to practise.
    begin_test(ctx, generated_test_slot(record), TestKind::ALL_KEYS);
    screen_header(ctx, "All-keys Test", "Main Menu");
    ctx.textgen.sentence_start = true;
    type_test_screen(ctx, TEST_LINES, TEST_WIDTH, TestText::generated());
    if (ctx.typing.activity.test_done != 0) finish_test(ctx, "All-keys Test");
    record.letter_level = letter_level;
    record.key_level = key_level;
    record.caps_on = caps_on;
    ctx.typing.letter_weight_sum = letter_weight_sum_of(record, *ctx.layout);
}

void disk_test(SessionContext& ctx, const char* esc_text) {
    ActivityState& activity = ctx.typing.activity;
    screen_header(ctx, "Disk Test", "Main Menu");
    begin_test(ctx, RESULT_SLOT_DISK, TestKind::DISK);
    std::string name;
    if (pick_test_file(ctx, false, false, name) < 0) {
        menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
        return;
    }
    if (name.empty()) {
        show_no_test_files(ctx);
        return;
    }
    activity.test_file_name = name;
    const std::string title = name + " Disk Test";
    screen_header(ctx, title.c_str(), "Main Menu");
    // A huge file would take hours to read; an empty one would end the
    // test at once and store a result of nothing typed.
    if (test_file_too_large(ctx.files, name)) {
        show_unusable_file(ctx, name + " is larger than 1 MiB, too large for a test.", 60);
        return;
    }
    if (!test_file_has_text(ctx.files, name)) {
        show_unusable_file(ctx, name + " has no text to type.", 40);
        return;
    }
    ctx.textgen.sentence_start = true;
    TextReader file;
    file.open(ctx.files, name);
    activity.test_file_encrypted = file.encrypted();
    while (type_test_screen(ctx, TEST_LINES, TEST_WIDTH, TestText::from_file(file)) ==
           TestScreenEnd::TYPED) {
        activity.test_done = 0;
        set_normal_colours(ctx.console);
        clear_body(ctx.console, esc_text);
    }
    activity.test_file_encrypted = false;
    if (activity.test_done != 0) finish_test(ctx, title);
    ctx.typing.letter_weight_sum = letter_weight_sum_of(ctx.record, *ctx.layout);
}

}  // namespace kw
