// Signing in: choosing a registered student or registering a new one, the
// student's password, and today's date. The title screen that comes first
// is in shell/title_screen.h.
#pragma once

#include <array>
#include <string>

#include "records/student_record.h"

namespace kw {

struct Program;

inline constexpr const char* NEW_STUDENT_ENTRY = "(New Student)            ";

struct SignInState {
    // Buffer 0 is the new name (at start "(New Student)" padded to 25
    // characters); buffers 1-8 hold the registered names slot by slot.
    std::array<std::string, 10> names{};
    int registered = 0;        // how many of buffers 1-8 are in use
    bool new_student = false;  // registered in this run and not saved yet
    // The record as the file held it when the student was chosen (for a
    // new student, as registration made it): what the session changed is
    // measured against it when it is saved.
    StudentRecord record_at_sign_in;
};

// Fills name buffers 1-8 from the history file; the number registered.
int load_registered_names(Program& program);
// 0 once a student is signed in, -1 when the user left with Esc.
int sign_in(Program& program);
// The chosen student's slot (0-7), with the record loaded, or -1.
int choose_student(Program& program);
// Asks for a name unlike the first count registered names and puts it in
// the current record; 0, or -1 on Esc.
int enter_new_name(Program& program, int count);
// Asks until the typed password matches the record's; 0, or -1 on Esc.
int student_password(Program& program);
// Fixes today's date with the student; 0, or -1 on Esc.
int date_entry(Program& program);

}  // namespace kw
