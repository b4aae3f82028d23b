// The history file's storage operations.
#include "records/history_store.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace kw {
namespace {

// Finds, reads and changes students' records in the history file. Changes go through edit_history,
// which loads the image, lets a callback alter it in memory and then replaces the file, passing
// along the identity taken at loading. The callbacks look the student up with find_student in that
// fresh image, so a slot number chosen earlier serves only as a hint. Registered students fill the
// slots from 0 without gaps, and counting, searching and removal all depend on that.
bool student_slot_ok(int slot) { return slot >= 0 && slot < MAX_STUDENTS; }

WriteResult refused(const std::string& why) { return {WriteStatus::FAILED, why}; }

// Keeps the status, so a caller can still tell the cases apart, and completes the message into a
// sentence. The messages passed in must therefore be clauses without a full stop.
WriteResult save_failed(const WriteResult& result) {
    switch (result.status) {
        case WriteStatus::OK:
            return result;
        case WriteStatus::READ_ONLY:
        case WriteStatus::REPLACED:
        case WriteStatus::NO_SAFE_COPY:
        case WriteStatus::LOCK_LOST:
            return {result.status, result.message + ", so nothing was saved."};
        case WriteStatus::FAILED:
            break;
    }
    return refused("The history could not be saved (" + result.message + ").");
}

WriteResult not_registered(const StudentIdentity& who, const char* outcome) {
    return refused(who.name.str() + " is not in the history any more, so " + outcome + ".");
}

}  // namespace

WriteResult unnamed_refused() { return refused("The student has no name, so nothing was saved."); }

StudentIdentity identity_of(const StudentRecord& record) {
    return {record.name, record.first_date};
}

// The hint decides between two students with the same name and registration day; without a match
// there, the lowest matching slot wins. A hint outside the registered slots, such as -1, is simply
// passed over, and the template slot is never searched.
std::optional<int> find_student(const HistoryImage& image, const StudentIdentity& who,
                                int slot_hint) {
    if (who.name.empty()) return std::nullopt;
    const auto holds = [&](int slot) {
        const ConstBytes block = record_block(image, slot);
        StudentName name;
        // Only the two identifying fields are read from the raw block, so no Layout is needed to
        // find a student.
        read_bytes(block, REC_NAME, name.bytes);
        return name.view() == who.name.view() && read_i32(block, REC_FIRST_DATE) == who.first_date;
    };
    const int count = count_students_in(image);
    if (slot_hint >= 0 && slot_hint < count && holds(slot_hint)) return slot_hint;
    for (int slot = 0; slot < count; ++slot) {
        if (holds(slot)) return slot;
    }
    return std::nullopt;
}

std::optional<LoadedHistory> load_history(const Files& files) {
    // Never more than the file's fixed size is read: anything longer is
    // damaged, however large it claims to be.
    const auto contents = files.read_file(HISTORY_FILE_NAME, HISTORY_FILE_BYTES);
    if (!contents) return std::nullopt;
    LoadedHistory loaded;
    // The read was limited to the image's size, so the copy fits, and bytes a short file lacks
    // keep their initial zeros.
    std::copy(contents->bytes.begin(), contents->bytes.end(), loaded.image.begin());
    // Both sizes are needed: a longer file also fills the buffer with 15466 bytes, and only
    // size_bytes shows the difference.
    loaded.whole =
        contents->size_bytes == HISTORY_FILE_BYTES && contents->bytes.size() == HISTORY_FILE_BYTES;
    loaded.identity = contents->identity;
    return loaded;
}

WriteResult edit_history(Files& files, const HistoryEdit& edit) {
    auto loaded = load_history(files);
    if (!loaded)
        return refused(std::string(HISTORY_FILE_NAME) + " cannot be opened, so nothing was saved.");
    // Writing a whole image over a file of another size would grow or
    // change it beyond repair; it is refused at start for the same reason.
    if (!loaded->whole)
        return refused(std::string(HISTORY_FILE_NAME) +
                       " is damaged (it is not 15466 bytes long), so nothing was saved.");
    // The edit has touched only the copy in memory, so a refusal, even halfway through a change,
    // leaves the file as it was.
    if (WriteResult refusal = edit(loaded->image); !refusal.ok()) return refusal;
    return save_failed(files.replace(HISTORY_FILE_NAME, loaded->image, loaded->identity));
}

// Drops the whole flag, so reading goes ahead with a file of the wrong size, while edit_history
// refuses to save over one.
std::optional<HistoryImage> open_history(const Files& files) {
    auto loaded = load_history(files);
    if (!loaded) return std::nullopt;
    return loaded->image;
}

// Stops at the first empty name: with names in slots 0, 1 and 3 the count is 2. Entries of names
// from the count upwards are left untouched, so the caller should pass an array that starts out
// empty.
int count_students_in(const HistoryImage& image, StudentNames* names) {
    int count = 0;
    while (count < MAX_STUDENTS) {
        StudentName name;
        read_bytes(record_block(image, count), REC_NAME, name.bytes);
        if (name.empty()) break;
        if (names != nullptr) (*names)[static_cast<std::size_t>(count)] = name.str();
        ++count;
    }
    return count;
}

std::optional<int> count_students(const Files& files, StudentNames* names) {
    const auto image = open_history(files);
    if (!image) return std::nullopt;
    return count_students_in(*image, names);
}

std::optional<StudentRecord> read_record(const Files& files, int slot, const Layout& layout) {
    assert(slot >= 0 && slot <= TEMPLATE_SLOT);
    // Repeats the assert's test because asserts vanish when NDEBUG is defined, and record_block
    // needs a slot in range.
    if (slot < 0 || slot > TEMPLATE_SLOT) return std::nullopt;
    const auto image = open_history(files);
    if (!image) return std::nullopt;
    return read_student_record(record_block(*image, slot), layout);
}

WriteResult write_seed(Files& files, const StudentIdentity& who, int slot_hint,
                       std::uint16_t rand_seed) {
    return edit_history(files, [&](HistoryImage& image) {
        if (const auto slot = find_student(image, who, slot_hint))
            write_u16(record_block(image, *slot), REC_RAND_SEED, rand_seed);
        return WriteResult{};
    });
}

WriteResult write_password(Files& files, PasswordOwner owner, const StudentIdentity& who,
                           const StoredPassword& stored) {
    const std::optional<int> student = owner.student_slot;
    assert(!student || student_slot_ok(*student));
    if (student && !student_slot_ok(*student))
        return refused("There is no such password, so nothing was saved.");
    return edit_history(files, [&](HistoryImage& image) {
        if (!student) {
            write_bytes(header_block(image), HEADER_TEACHER_PASSWORD, stored);
            return WriteResult{};
        }
        // The lookup happens inside the edit, on the image about to be saved, so a student moved
        // from slot 4 to 3 by a removal still gets their own password.
        const auto slot = find_student(image, who, *student);
        if (!slot) return not_registered(who, "the password was not changed");
        write_bytes(record_block(image, *slot), REC_PASSWORD, stored);
        return WriteResult{};
    });
}

WriteResult remove_student(Files& files, int slot, const StudentIdentity& who) {
    assert(student_slot_ok(slot));
    if (!student_slot_ok(slot)) return refused("There is no such student, so nothing was changed.");
    return edit_history(files, [&](HistoryImage& image) {
        const auto found = find_student(image, who, slot);
        if (!found) return not_registered(who, "nothing was removed");
        // Copies upwards from the freed slot, so each block is read before it is overwritten.
        // Removing slot 5 copies 6 to 5, 7 to 6 and the template in 8 to 7. The template itself
        // stays, and its empty name ends the list. Whole blocks are moved as raw bytes, so no
        // layout matters here.
        for (int i = *found; i < MAX_STUDENTS; ++i) {
            const ConstBytes next = record_block(std::as_const(image), i + 1);
            std::copy(next.begin(), next.end(), record_block(image, i).begin());
        }
        return WriteResult{};
    });
}

}  // namespace kw
