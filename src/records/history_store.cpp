// The history file's storage operations.
#include "records/history_store.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace kw {
namespace {

bool student_slot_ok(int slot) { return slot >= 0 && slot < MAX_STUDENTS; }

WriteResult refused(const std::string& why) { return {WriteStatus::FAILED, why}; }

// An empty name ends the list of students in the file, so a record without
// one would hide every student after it and hand its slot, history and all,
// to the next student who registers.
WriteResult unnamed_refused() {
    return refused("The student has no name, so nothing was saved.");
}

WriteResult save_failed(const WriteResult& result) {
    switch (result.status) {
        case WriteStatus::OK:
            return result;
        case WriteStatus::READ_ONLY:
        case WriteStatus::REPLACED:
            return {result.status, result.message + ", so nothing was saved."};
        case WriteStatus::FAILED:
            break;
    }
    return refused("The history could not be saved (" + result.message + ").");
}

// A save on behalf of the student in slot 0-7; the template slot is never
// written.
WriteResult save_for_student(Files& files, int slot,
                             const std::function<void(HistoryImage&)>& edit) {
    assert(student_slot_ok(slot));
    if (!student_slot_ok(slot)) return refused("No student slot was chosen, so nothing was saved.");
    return save_history(files, edit);
}

}  // namespace

std::optional<LoadedHistory> load_history(const Files& files) {
    // Never more than the file's fixed size is read: anything longer is
    // damaged, however large it claims to be.
    const auto contents = files.read_file(HISTORY_FILE_NAME, HISTORY_FILE_BYTES);
    if (!contents) return std::nullopt;
    LoadedHistory loaded;
    std::copy(contents->bytes.begin(), contents->bytes.end(), loaded.image.begin());
    loaded.whole =
        contents->size_bytes == HISTORY_FILE_BYTES && contents->bytes.size() == HISTORY_FILE_BYTES;
    loaded.identity = contents->identity;
    return loaded;
}

WriteResult save_history(Files& files, const std::function<void(HistoryImage&)>& edit) {
    auto loaded = load_history(files);
    if (!loaded)
        return refused(std::string(HISTORY_FILE_NAME) + " cannot be opened, so nothing was saved.");
    // Writing a whole image over a file of another size would grow or
    // change it beyond repair; it is refused at start for the same reason.
    if (!loaded->whole)
        return refused(std::string(HISTORY_FILE_NAME) +
                       " is damaged (it is not 15466 bytes long), so nothing was saved.");
    edit(loaded->image);
    return save_failed(files.replace(HISTORY_FILE_NAME, loaded->image, loaded->identity));
}

std::optional<HistoryImage> open_history(const Files& files) {
    auto loaded = load_history(files);
    if (!loaded) return std::nullopt;
    return loaded->image;
}

std::optional<int> count_students(const Files& files, StudentNames* names) {
    const auto image = open_history(files);
    if (!image) return std::nullopt;
    int count = 0;
    while (count < MAX_STUDENTS) {
        StudentName name;
        read_bytes(record_block(*image, count), REC_NAME, name.bytes);
        if (name.empty()) break;
        if (names != nullptr) (*names)[static_cast<std::size_t>(count)] = name.str();
        ++count;
    }
    return count;
}

std::optional<StudentRecord> read_record(const Files& files, int slot) {
    assert(slot >= 0 && slot <= TEMPLATE_SLOT);
    if (slot < 0 || slot > TEMPLATE_SLOT) return std::nullopt;
    const auto image = open_history(files);
    if (!image) return std::nullopt;
    return read_student_record(record_block(*image, slot));
}

WriteResult write_record(Files& files, int slot, const StudentRecord& record) {
    if (record.name.empty()) return unnamed_refused();
    return save_for_student(files, slot, [&](HistoryImage& image) {
        write_student_record(record, record_block(image, slot));
    });
}

WriteResult write_header(Files& files, const HistoryHeader& header) {
    return save_history(
        files, [&](HistoryImage& image) { write_history_header(header, header_block(image)); });
}

WriteResult write_record_and_header(Files& files, int slot, const StudentRecord& record,
                                    const HistoryHeader& header) {
    if (record.name.empty()) return unnamed_refused();
    return save_for_student(files, slot, [&](HistoryImage& image) {
        write_student_record(record, record_block(image, slot));
        write_history_header(header, header_block(image));
    });
}

WriteResult write_seed(Files& files, int slot, std::uint16_t rand_seed) {
    return save_for_student(files, slot, [&](HistoryImage& image) {
        write_u16(record_block(image, slot), REC_RAND_SEED, rand_seed);
    });
}

WriteResult write_password(Files& files, int owner, const StoredPassword& stored) {
    assert(owner >= 0 && owner <= MAX_STUDENTS);
    if (owner < 0 || owner > MAX_STUDENTS)
        return refused("There is no such password, so nothing was saved.");
    return save_history(files, [&](HistoryImage& image) {
        if (owner == 0) {
            write_bytes(header_block(image), HEADER_TEACHER_PASSWORD, stored);
        } else {
            write_bytes(record_block(image, owner - 1), REC_PASSWORD, stored);
        }
    });
}

WriteResult remove_student(Files& files, int slot) {
    assert(student_slot_ok(slot));
    if (!student_slot_ok(slot)) return refused("There is no such student, so nothing was changed.");
    return save_history(files, [&](HistoryImage& image) {
        for (int i = slot; i < MAX_STUDENTS; ++i) {
            const ConstBytes next = record_block(std::as_const(image), i + 1);
            std::copy(next.begin(), next.end(), record_block(image, i).begin());
        }
    });
}

}  // namespace kw
