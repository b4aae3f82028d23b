// The class's results for a spreadsheet: every registered student's stored
// results (and, when asked, the per-key history) from the history file as
// comma-separated values with quoting where a field needs it. The file is
// only read, never written or locked, so this works while the program runs.
// keywright-export (apps/export_main.cpp) writes the text to its output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/csv_rows.h"
#include "records/student_record.h"

namespace kw {

class Files;

struct ClassExport {
    bool ok = false;
    std::string csv;    // when ok
    std::string error;  // when not: what is wrong with the file, for the user
};

// The registered students of the installation in files' directory, or why
// its history file cannot be trusted.
struct ClassRecords {
    bool ok = false;
    std::vector<StudentRecord> students;  // when ok, in slot order
    std::string error;
};
ClassRecords read_class(const Files& files);

// A key's figures from the student's history as the export writes them.
struct KeyFigures {
    bool typed = false;  // any keystroke counted
    bool timed = false;  // typed, with typing time behind it: wpm means something
    std::uint32_t wpm = 0;
    std::uint32_t accuracy_pct = 0;
};
KeyFigures key_figures(const StudentRecord& record, int k);

// The history file of the installation in files' directory, or why it
// cannot be trusted.
ClassExport export_class(const Files& files, bool per_key);
// The session log (its old part first) as a spreadsheet takes it: the
// header row and every whole, well-formed row, torn and damaged lines left
// out. note says, for standard error, that lines were left out or that
// there is no log yet (the header row alone is written then).
ClassExport export_log(const Files& files, std::string& note);
// The class report's page (apps/class_report.h) in csv's place, from the
// history file and the log; note as for export_log, but a missing log is
// said on the page itself.
ClassExport export_report(const Files& files, std::string& note);

}  // namespace kw
