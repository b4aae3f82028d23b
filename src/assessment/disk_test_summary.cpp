// The summary of a disk test for all students.
#include "assessment/disk_test_summary.h"

#include <optional>
#include <string>
#include <vector>

#include "assessment/results_report.h"
#include "assessment/test_files.h"
#include "screen/choice_list.h"
#include "screen/frame.h"
#include "screen/screen_frame.h"
#include "session/menu_keys.h"
#include "session/session_context.h"

namespace kw {
namespace {

constexpr std::size_t MAX_TEST_FILES = 8;
constexpr int TEST_NAME_WIDTH = 13;
constexpr const char* TestPrompt =
    "Use up and down arrow keys (or space bar) to move highlight to pick a test";
constexpr const char* ContinuePrompt = "Press any key to continue.";

// Every readable test file, encrypted or not, and "HISTORY" after them.
// Returns -1 on Esc, else 0 with name set when something was chosen.
int pick_summary_test(SessionContext& ctx, std::optional<std::string>& name) {
    name.reset();
    std::string chosen;
    if (pick_test_file(ctx, false, true, chosen) < 0) return -1;
    if (!chosen.empty()) name = chosen;
    return 0;
}

}  // namespace

int disk_test_summary(SessionContext& ctx) {
    Console& con = ctx.console;
    screen_header(ctx, "Summary of disk test for all students", "Main Menu");
    std::optional<std::string> name;
    if (pick_summary_test(ctx, name) < 0) {
        menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
        return 0;
    }
    if (!name) {
        centred_message_box(con, "There are no test files.", 35, 4);
        bottom_prompt(con, ContinuePrompt, false);
        key_read(con);
        return 0;
    }
    ctx.typing.activity.test_file_name = *name;
    const std::string title = "Summary of " + *name + " for all Students";
    screen_header(ctx, title.c_str(), "");
    bottom_prompt(con, ContinuePrompt, false);
    const int key = show_results(ctx, RESULTS_CLASS_SUMMARY, *name);
    menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
    return key == RESULTS_HISTORY_UNREADABLE ? RESULTS_HISTORY_UNREADABLE : 0;
}

}  // namespace kw
