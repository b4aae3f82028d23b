// The shell's side of the history file: the storage layer says what
// happened, and here the program decides what the user sees. A file that
// cannot be opened ends the program with the fatal error screen; a save
// that failed is told in a message box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/history_store.h"

namespace kw {

struct Console;
struct Program;

HistoryImage open_history_or_exit(Program& program);
// The number of registered students (0-8), their names into names.
int count_students_or_exit(Program& program, StudentNames* names = nullptr);
// Slot 0-8 into the current record.
void read_record_or_exit(Program& program, int slot);
// Takes the blank record of the first free slot as the current record with
// the new name; nothing is written until the session is saved. False when
// eight students are registered.
bool register_student(Program& program, std::string_view name);

// Adds rows to the session log after a save that succeeded; when the log
// cannot take them, says so in a box (what names what was saved all the
// same) and waits for a key.
void add_to_session_log(Program& program, std::string_view rows, const char* what);
// The day a row of the log is dated: the session's day, or the computer's
// in instructor mode, where nobody gives one.
std::int32_t log_date(const Program& program);
// Tells the user why a save failed, in a centred box, and waits for a key.
void show_save_failure(Console& con, const WriteResult& result);
// Any other notice for the user, in the same box.
void show_notice(Console& con, const std::string& text);

}  // namespace kw
