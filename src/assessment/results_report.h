// The results table: one layout for the result of a test just typed, the
// student's progress report (every stored test and the lesson totals) and
// the instructor's summary of one disk test for every student. The per-key
// graphs are in assessment/key_graph.h.
#pragma once

#include <string_view>

namespace kw {

struct SessionContext;

// What show_results draws, by its kind argument; 0-7 and 9 show that one
// result slot.
inline constexpr int RESULTS_PROGRESS_REPORT = 8;
inline constexpr int RESULTS_CLASS_SUMMARY = 10;
// The summary's text for the lesson totals instead of a test file.
inline constexpr std::string_view SUMMARY_HISTORY = "HISTORY";
// Returned instead of a key when the summary could not read the history
// file; the shell then shows the fatal error screen.
inline constexpr int RESULTS_HISTORY_UNREADABLE = -3;

// Draws the table below the screen header the caller drew. After a test
// (test_done set) it returns KEY_NONE at once; a report waits for a key and
// returns it. text is the summary's test file name or SUMMARY_HISTORY. The
// summary loads each student's record in turn into the current record and
// leaves it named "Instructor".
int show_results(SessionContext& ctx, int kind, std::string_view text = {});

}  // namespace kw
