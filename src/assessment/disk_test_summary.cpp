// The summary of a disk test for all students.
#include "assessment/disk_test_summary.h"

#include <string>

#include "assessment/results_report.h"
#include "assessment/test_files.h"
#include "screen/header_and_prompt.h"
#include "session/menu_keys.h"
#include "session/session_context.h"

namespace kw {
namespace {

// Lets the instructor pick a test and shows each registered student's result of it in the table,
// returning false only when show_results reports the history file unreadable.
constexpr const char* ContinuePrompt = "Press any key to continue.";

}  // namespace

bool disk_test_summary(SessionContext& ctx) {
    Console& con = ctx.console;
    screen_header(ctx, "Summary of disk test for all students", "Main Menu");
    // Every readable test file, encrypted or not, and "HISTORY" after them.
    std::string name;
    // A negative result ends the screen without a summary, but still queues the back key.
    if (pick_test_file(ctx, false, true, name) < 0) {
        menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
        return true;
    }
    if (name.empty()) {
        show_no_test_files(ctx);
        return true;
    }
    ctx.typing.activity.test_file_name = name;
    const std::string title = "Summary of " + name + " for all Students";
    screen_header(ctx, title.c_str(), "");
    bottom_prompt(con, ContinuePrompt, false);
    // The view holds only a string_view of name, so name has to outlive this call.
    const ResultsShown shown = show_results(ctx, ResultsView::class_summary(name));
    menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
    return shown.end != ResultsShown::End::HISTORY_UNREADABLE;
}

}  // namespace kw
