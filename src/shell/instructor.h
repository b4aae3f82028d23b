// Instructor mode: the password check at the start, the student picker the
// instructor's actions share, changing a password, removing a student, and
// the report actions that pick a student once and go round the reports.
// The current record is the instructor's work buffer: each picked student
// is loaded into it, it is never saved, and it is named "Instructor"
// whenever no student is being worked on.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "records/history_file.h"
#include "records/history_store.h"
#include "shell/report_actions.h"

namespace kw {

struct Program;

struct InstructorState {
    // Buffer 0 is "Instructor" while the instructor is offered as an owner,
    // and after a student was picked that student's name; buffers 1-8 hold
    // the registered names.
    std::array<std::string, MAX_STUDENTS + 1> names{};
    int picked_slot = -1;  // whose record the work buffer holds, or -1
    // A report was just left with a key other than Esc: the next one, reached
    // through the menu key queue, is for the same student.
    bool report_chain = false;
};

// Checks the password (any case, at most five characters), then runs the
// instructor's menus and ends the program; a wrong password ends it with
// the fatal error screen.
[[noreturn]] void instructor_entry(Program& program, std::string_view password);
// Asks for the instructor password in a box that shows only asterisks, so
// that it never stands on the command line; nothing on Esc.
std::optional<std::string> ask_instructor_password(Program& program);

// The slot of the student picked from the list, whose record is loaded;
// -1 on Esc or when there are no students to offer.
int pick_student(Program& program);
// "Instructor" and then the students: whose password is to change, with no
// record loaded; nothing on Esc.
std::optional<PasswordOwner> pick_password_owner(Program& program);
// The instructor's or a student's new password, written to the file at once.
void change_password(Program& program);
void remove_student_action(Program& program, const char* menu_title);
void instructor_report_action(Program& program, Report report, const char* menu_title);

}  // namespace kw
