// Reading and saving the history file. Every operation reads the file,
// works and lets go of it before returning. A save reads the file as it is
// now and changes only what it was asked to, in the slot that holds the
// student now; the whole new image is written beside the file and renamed
// over it, so an interrupted save leaves the old file or the new one. A save
// that fails says why, for a message box, and the session stays in memory.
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

// Who a slot must hold for a change to go there: a student is known by the
// name and the day of registration, since a removal moves the later
// students down and another program may have changed the file meanwhile.
struct StudentIdentity {
    StudentName name;
    std::int32_t first_date = 0;
};
StudentIdentity identity_of(const StudentRecord& record);
// The registered student's slot, looked for at slot_hint first; nothing
// when they are not in the file any more.
std::optional<int> find_student(const HistoryImage& image, const StudentIdentity& who,
                                int slot_hint);

// A change to the file's image that may refuse, with the reason for the
// user, after looking at what the file holds now; nothing is written then.
using HistoryEdit = std::function<WriteResult(HistoryImage&)>;

struct LoadedHistory {
    // A short file gives what could be read, zeros after it.
    HistoryImage image{};
    bool whole = false;  // exactly HISTORY_FILE_BYTES long
    FileIdentity identity;  // a save replaces only this file
};

// The file as it is now, or nothing when it cannot be opened.
std::optional<LoadedHistory> load_history(const Files& files);
// The refusal of a record without a name. An empty name ends the list of
// students in the file, so such a record would hide every student after it
// and hand its slot, history and all, to the next student who registers.
WriteResult unnamed_refused();
// Applies edit to the file's current image and saves the result. A file
// that cannot be read or is not HISTORY_FILE_BYTES long is left alone.
WriteResult edit_history(Files& files, const HistoryEdit& edit);

// The file's image; nothing when it cannot be opened (the caller shows the
// fatal error screen for the history file).
std::optional<HistoryImage> open_history(const Files& files);
// The number of registered students (0-8), their names into names.
int count_students_in(const HistoryImage& image, StudentNames* names = nullptr);
std::optional<int> count_students(const Files& files, StudentNames* names = nullptr);
// The record in slot 0-8 (8 is the blank template), numbered by the layout.
std::optional<StudentRecord> read_record(const Files& files, int slot, const Layout& layout);
// Only the student's rand_seed, into the slot that holds them now; nothing
// is written for a student who is not in the file any more.
WriteResult write_seed(Files& files, const StudentIdentity& who, int slot_hint,
                       std::uint16_t rand_seed);
// Whose password is written: the instructor's, or the student's who was in
// student_slot (0-7) when chosen.
struct PasswordOwner {
    std::optional<int> student_slot;  // nothing for the instructor

    static PasswordOwner instructor() { return {}; }
    static PasswordOwner student(int slot) { return {slot}; }
    friend bool operator==(const PasswordOwner&, const PasswordOwner&) = default;
};

// A student is found again by who if they have moved, and refused when not
// in the file any more; who is not looked at for the instructor.
WriteResult write_password(Files& files, PasswordOwner owner, const StudentIdentity& who,
                           const StoredPassword& stored);
// Moves the students after who down one slot; slot 7 gets the template.
// who was in slot when chosen and is found again if they have moved.
WriteResult remove_student(Files& files, int slot, const StudentIdentity& who);

}  // namespace kw
