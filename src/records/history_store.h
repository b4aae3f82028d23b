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
#include "records/history_header.h"
#include "records/password.h"
#include "records/student_record.h"

namespace kw {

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

// The file's image; nothing when it cannot be opened (the caller shows the
// fatal error screen for the history file).
std::optional<HistoryImage> open_history(const Files& files);
// The number of registered students (0-8), their names into names.
std::optional<int> count_students(const Files& files, StudentNames* names = nullptr);
// The record in slot 0-8 (8 is the blank template).
std::optional<StudentRecord> read_record(const Files& files, int slot);
// A record into student slot 0-7.
WriteResult write_record(Files& files, int slot, const StudentRecord& record);
WriteResult write_header(Files& files, const HistoryHeader& header);
// Both in one save, as a session end wants them.
WriteResult write_record_and_header(Files& files, int slot, const StudentRecord& record,
                                    const HistoryHeader& header);
// Only a student's rand_seed into slot 0-7.
WriteResult write_seed(Files& files, int slot, std::uint16_t rand_seed);
// owner 0 is the instructor, owner k (1-8) the student in slot k - 1.
WriteResult write_password(Files& files, int owner, const StoredPassword& stored);
// Moves the students after slot down one slot; slot 7 gets the template.
WriteResult remove_student(Files& files, int slot);

}  // namespace kw
