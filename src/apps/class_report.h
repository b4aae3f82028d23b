// The class report: one self-contained web page for the teacher, drawn from
// the history file and the session log. A class overview (each student's
// sessions, hours, first and latest speed, keys learnt, the practice of the
// last weeks against their goal), a grid of the class's keys, and a section
// per student with the timeline of speed and accuracy, the results table as
// the progress report shows it, a heat map of the keys on the keyboard
// picture's layout and the keys to work on. Inline CSS and SVG only: the
// page runs no script and fetches nothing. keywright-export --html writes it.
#pragma once

#include <string>
#include <vector>

#include "records/session_log.h"
#include "records/student_record.h"

namespace kw {

// How many weeks the overview's practice column shows, the last one ending
// on the day of the newest row of the log.
inline constexpr int PRACTICE_WEEKS = 4;

// The students' records as the history file numbers them (QWERTY's order);
// layout is the class's, which orders the keys learnt.
std::string class_report_html(const std::vector<StudentRecord>& students, const SessionLog& log,
                              const Layout& layout);

}  // namespace kw
