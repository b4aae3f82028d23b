// Reading and saving the history file. Every operation reads the file,
// works and lets go of it before returning. A save never changes the file
// in place: the whole new image is written beside it and renamed over it,
// so an interrupted save leaves the old file or the new one. A save that
// fails says why, for a message box, and the session stays in memory.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "records/history_file.h"
#include "records/password.h"

namespace kw {

struct Program;

using StudentNames = std::array<std::string, MAX_STUDENTS>;

struct LoadedHistory {
    // A short file gives what could be read, zeros after it.
    HistoryImage image{};
    bool whole = false;  // exactly HISTORY_FILE_BYTES long
    FileIdentity identity;  // a save replaces only this file
};

// The file as it is now, or nothing when it cannot be opened.
std::optional<LoadedHistory> load_history(const Files& files);
// Applies edit to the file's current image and saves the result. A file
// that cannot be read or is not HISTORY_FILE_BYTES long is left alone.
WriteResult save_history(Files& files, const std::function<void(HistoryImage&)>& edit);

// The file's image; a file that cannot be opened ends the program with the
// fatal error screen for the history file.
HistoryImage open_history(Program& program);
// The number of registered students (0-8), their names into names.
int count_students(Program& program, StudentNames* names = nullptr);
// Slot 0-8 into the current record.
void read_record(Program& program, int slot);
// The current record into student slot 0-7.
WriteResult write_record(Program& program, int slot);
WriteResult write_header(Program& program);
// Both in one save, as a session end wants them.
WriteResult write_record_and_header(Program& program, int slot);
// Only the current record's rand_seed into slot 0-7.
WriteResult write_seed(Program& program, int slot);
// owner 0 is the instructor, owner k (1-8) the student in slot k - 1.
WriteResult write_password(Program& program, int owner, const StoredPassword& stored);
// Moves the students after slot down one slot; slot 7 gets the template.
WriteResult remove_student(Program& program, int slot);
// Takes the blank record of the first free slot as the current record with
// the new name; nothing is written until the session is saved. False when
// eight students are registered.
bool register_student(Program& program, std::string_view name);

// Tells the user why a save failed, in a centred box, and waits for a key.
void show_save_failure(Program& program, const WriteResult& result);

}  // namespace kw
