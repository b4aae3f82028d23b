// The results table: one layout for the result of a test just typed, the
// student's progress report (every stored test and the lesson totals) and
// the instructor's summary of one disk test for every student. The per-key
// graphs are in assessment/key_graph.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "records/student_record.h"

namespace kw {

struct SessionContext;

// One line of the progress report's table: a group's label, a stored
// result, or the words that the group has nothing to show.
struct ReportLine {
    enum class Kind { GROUP, RESULT, NO_DATA };
    Kind kind = Kind::RESULT;
    std::string_view text;  // the group's label, or the words for NO_DATA
    int slot = 0;           // the result slot of a RESULT line
};
// The lines of the progress report of record, in the order it writes them.
std::vector<ReportLine> progress_report_lines(const StudentRecord& record);

// The measures of a result as the table writes them: the accuracy only
// with data, the speeds only with typing time, and the breakdown with its
// first class standing in for the overall speed where no average could give
// what was measured. A class speed of 0 is left blank.
struct ShownMeasures {
    bool accuracy_shown = false;
    std::uint32_t accuracy_pct = 0;
    bool speeds_shown = false;
    std::uint32_t wpm = 0;
    std::uint32_t letters = 0;
    std::uint32_t numbers = 0;
    std::uint32_t symbols = 0;
};
ShownMeasures shown_measures(const ResultEntry& entry);

// The summary's test name for the lesson totals instead of a test file.
inline constexpr std::string_view SUMMARY_HISTORY = "HISTORY";

// What the table shows: one stored result, the student's progress report
// (every test and the lesson totals), or the instructor's summary of one
// test for every student.
struct ResultsView {
    enum class Kind { RESULT, PROGRESS_REPORT, CLASS_SUMMARY };
    Kind kind = Kind::PROGRESS_REPORT;
    int slot = 0;                // the result slot of a RESULT view
    std::string_view test_name;  // a summary's test file, or SUMMARY_HISTORY

    static constexpr ResultsView result(int slot) { return {Kind::RESULT, slot, {}}; }
    static constexpr ResultsView progress_report() { return {Kind::PROGRESS_REPORT, 0, {}}; }
    static constexpr ResultsView class_summary(std::string_view test_name) {
        return {Kind::CLASS_SUMMARY, 0, test_name};
    }
};

// How the table was left: on a key (a report waits for one), at once (below
// a test just typed, which goes on to ask what comes next), or not drawn
// because the summary could not read the history file, for the shell to
// show the fatal error screen.
struct ResultsShown {
    enum class End { KEY, AT_ONCE, HISTORY_UNREADABLE };
    End end = End::AT_ONCE;
    int key = KEY_NONE;  // the key that ended it, for KEY
};

// Draws the table below the screen header the caller drew; it returns at
// once while test_done is set. The summary loads each student's record in
// turn into the current record and leaves it named "Instructor".
ResultsShown show_results(SessionContext& ctx, const ResultsView& view);

}  // namespace kw
