// The three reports of one student, progress report, speed graph and
// accuracy graph, as a cycle: leaving one with any key but Esc goes on to
// the next through the menu key queue. The student's own Reports Menu runs
// them here; the instructor's picks a student first (shell/instructor.h).
#pragma once

#include <string>
#include <string_view>

namespace kw {

struct Program;
struct SessionContext;

enum class Report { PROGRESS, SPEED, ACCURACY };

const char* report_title(Report report);
// "back_to,  any other key -> " and the next report's title.
std::string report_esc_target(Report report, const char* back_to);
// The letter of the next report in a reports menu.
std::string_view next_report_keys(Report report);
// Draws the report of the current record under its header; returns the key
// that left it.
int show_report(SessionContext& ctx, Report report);

// The Reports Menu's actions of the signed-in student.
void student_report_action(Program& program, Report report);

}  // namespace kw
