// Reading the history file for the shell, and telling of failed saves.
#include "shell/history_access.h"

#include <string>

#include "records/dates.h"
#include "records/session_log.h"
#include "screen/box_drawing.h"
#include "screen/console.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace kw {

// Gives the shell its reads of the history file and its messages about saves. The reads end the
// program through fatal_exit when the storage layer returns nothing, and the dereference after
// each check relies on that call not returning. The notices draw a box and wait for a key before
// the caller goes on.
HistoryImage open_history_or_exit(Program& program) {
    auto image = open_history(program.ctx.files);
    if (!image) fatal_exit(program, FatalKind::FATAL_HISTORY_FILE);
    return *image;
}

int count_students_or_exit(Program& program, StudentNames* names) {
    const auto count = count_students(program.ctx.files, names);
    if (!count) fatal_exit(program, FatalKind::FATAL_HISTORY_FILE);
    return *count;
}

void read_record_or_exit(Program& program, int slot) {
    auto record = read_record(program.ctx.files, slot, *program.ctx.layout);
    if (!record) fatal_exit(program, FatalKind::FATAL_HISTORY_FILE);
    program.ctx.record = *record;
}

bool register_student(Program& program, std::string_view name) {
    // The count doubles as the first free slot: with three students in slots 0 to 2 it is 3. A
    // count of MAX_STUDENTS is refused before anything in the context changes.
    const int slot = count_students_or_exit(program);
    if (slot >= MAX_STUDENTS) return false;
    read_record_or_exit(program, slot);
    program.ctx.record.name = name;
    program.ctx.student_slot = static_cast<std::int16_t>(slot);
    return true;
}

void add_to_session_log(Program& program, std::string_view rows, const char* what) {
    const WriteResult added = append_session_log(program.ctx.files, rows);
    if (added.ok()) return;
    // The save itself stands, so the text says so first and gives the log's own message as the
    // reason.
    const std::string text = std::string(what) + " was saved, but it could not be added to the class's log (" +
                             added.message + ").  Press any key to continue.";
    centred_message_box(program.ctx.console, text.c_str(), 60, 8);
    key_read(program.ctx.console);
}

std::int32_t log_date(const Program& program) {
    return program.ctx.today > 0 ? program.ctx.today : system_date(program.ctx.platform.calendar);
}

void show_save_failure(Console& con, const WriteResult& result) {
    if (!result.ok()) show_notice(con, result.message);
}

void show_notice(Console& con, const std::string& text) {
    const std::string shown = text + "  Press any key to continue.";
    centred_message_box(con, shown.c_str(), 60, 7);
    key_read(con);
}

}  // namespace kw
