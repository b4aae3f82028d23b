// The report cycle and the student's report actions.
#include "shell/report_actions.h"

#include <array>

#include "assessment/key_graph.h"
#include "assessment/results_report.h"
#include "platform/keys.h"
#include "session/menu_keys.h"
#include "shell/program.h"

namespace kw {
namespace {

// One step of the report cycle. next_keys are the menu keys that open the following report, not
// the one titled here.
struct ReportStep {
    const char* title;
    Report next;
    std::string_view next_keys;
};

// step_of uses the Report value as the index, so the rows must stay in the enum's order. Row 0 is
// PROGRESS and leads to SPEED, row 1 leads to ACCURACY, and row 2 closes the circle.
constexpr std::array<ReportStep, 3> ReportCycle = {{
    {"Progress Report", Report::SPEED, MENU_KEYS_SPEED_GRAPH},
    {"Speed Graph", Report::ACCURACY, MENU_KEYS_ACCURACY_GRAPH},
    {"Accuracy Graph", Report::PROGRESS, MENU_KEYS_PROGRESS_REPORT},
}};

const ReportStep& step_of(Report report) { return ReportCycle[static_cast<std::size_t>(report)]; }

}  // namespace

const char* report_title(Report report) { return step_of(report).title; }

// For SPEED and "Main Menu" this gives "Main Menu,  any other key -> Accuracy Graph".
std::string report_esc_target(Report report, const char* back_to) {
    return std::string(back_to) + ",  any other key -> " + report_title(step_of(report).next);
}

std::string_view next_report_keys(Report report) { return step_of(report).next_keys; }

int show_report(SessionContext& ctx, Report report) {
    switch (report) {
        case Report::PROGRESS:
            return show_results(ctx, ResultsView::progress_report()).key;
        case Report::SPEED:
            return show_key_graph(ctx, GraphMeasure::SPEED);
        case Report::ACCURACY:
            break;
    }
    return show_key_graph(ctx, GraphMeasure::ACCURACY);
}

void student_report_action(Program& program, Report report) {
    SessionContext& ctx = program.ctx;
    screen_header(ctx, report_title(report), report_esc_target(report, "Main Menu").c_str());
    const int key = show_report(ctx, report);
    // The next report is not called from here. Its keys are queued for the menu, so going round
    // the cycle many times nests no calls.
    menu_keys_set(ctx.menu_keys_pending,
                  key == KEY_ESC ? MENU_KEYS_BACK : next_report_keys(report));
}

}  // namespace kw
