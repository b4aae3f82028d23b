// The class export: checking the records, one row per stored result and
// per key.
#include "apps/class_export.h"

#include "apps/class_report.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/key_order.h"
#include "base/measures.h"
#include "platform/files.h"
#include "records/csv_rows.h"
#include "records/history_file.h"
#include "records/history_store.h"
#include "records/layout_file.h"
#include "records/session_log.h"
#include "records/student_record.h"

namespace kw {
namespace {

// Turns the history file and the session log into text for the caller to write out: CSV rows for
// the two exports, an HTML page for the report. read_class is the gate to the history file:
// export_class and export_report go through it and hand its error on unchanged, so neither gives
// out part of a class. Rows are appended to one growing string, a student at a time in slot order.
// Failures travel in error with ok false, while remarks that do not stop the work go into the
// caller's note.
const std::string ExportColumns = std::string("name,slot,label,date,") + RESULT_FIGURE_COLUMNS;
constexpr const char* KeyRowSlot = "key";

std::string number(std::int64_t value) { return std::to_string(value); }

void add_result_rows(std::string& csv, const StudentRecord& record) {
    const std::string name = spreadsheet_text(record.name.view());
    const int goal_index = speed_goal_keys_above_index(record);
    for (std::size_t slot = 0; slot < RESULT_SLOTS; ++slot) {
        const ResultEntry& entry = record.results[slot];
        // Empty slots give no row, and the number written is the slot's own place rather than a
        // running count: with slots 0 and 3 filled the rows say 0 and 3.
        if (result_is_empty(entry)) continue;
        // These four fields must stay in the order of the first four names in ExportColumns; the
        // figures that follow answer to RESULT_FIGURE_COLUMNS.
        std::vector<std::string> fields = {name, number(static_cast<std::int64_t>(slot)),
                                           spreadsheet_text(entry.label.view()), iso_date(entry.date)};
        const std::vector<std::string> figures = result_figures(entry, goal_index);
        fields.insert(fields.end(), figures.begin(), figures.end());
        add_csv_row(csv, fields);
    }
}

void add_key_rows(std::string& csv, const StudentRecord& record) {
    const std::string name = spreadsheet_text(record.name.view());
    for (std::size_t k = 0; k < KEY_COUNT; ++k) {
        const KeyFigures key = key_figures(record, static_cast<int>(k));
        // A key's row shares the header with the result rows, so the empty strings hold the places
        // of columns a key has no figure for. Dropping one would move the later figures under the
        // wrong headings.
        add_csv_row(csv, {name, KeyRowSlot, spreadsheet_text(std::string(1, KeyOrder[k])), "",
                          csv_minutes(record.key_time[k]), number(record.key_correct[k]),
                          number(record.key_errors[k]), "",
                          measure_or_empty(key.timed, key.wpm),
                          measure_or_empty(key.typed, key.accuracy_pct), "", "", "", ""});
    }
}

// Space to tilde, both included. A byte above 127 fails whether char is signed (it is then below
// the space) or not; empty text passes.
bool printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// What makes a registered student's record unreadable as text, if anything.
std::optional<std::string> record_fault(const StudentRecord& record, int slot) {
    const std::string where = "student slot " + std::to_string(slot);
    // Tested before the name's text is looked at, so that the next check works on a field known to
    // end in a zero byte.
    if (record.name.bytes.back() != 0)
        return where + " has a name that does not end within its field";
    if (!printable(record.name.view())) return where + " has a name that is not plain text";
    for (std::size_t s = 0; s < RESULT_SLOTS; ++s) {
        const ResultEntry& entry = record.results[s];
        if (!result_is_empty(entry) && !printable(entry.label.view()))
            return where + " has a result (slot " + std::to_string(s) +
                   ") whose label is not plain text";
    }
    return std::nullopt;
}

// For standard error: that the log is missing, or that lines of it were
// left out; note stays as it is when neither.
void note_log_gaps(const Files& files, const SessionLog& log, std::string& note) {
    if (!log.found) {
        note = "there is no session log in " + files.directory() +
               " yet; it begins with the next saved session.";
    } else if (log.left_out > 0) {
        note = log.left_out == 1 ? std::string("1 line of the session log was torn or damaged and is left out.")
                                 : std::to_string(log.left_out) +
                                       " lines of the session log were torn or damaged and are left out.";
    }
}

}  // namespace

// The speed is filled in even when there is no time behind it, so callers look at timed before
// they show wpm and at typed before accuracy_pct. With 0 correct, 3 errors and no time, typed is
// true and timed false.
KeyFigures key_figures(const StudentRecord& record, int k) {
    const auto i = static_cast<std::size_t>(k);
    const std::int32_t correct = record.key_correct[i];
    const std::int32_t errors = record.key_errors[i];
    const std::int32_t time_cs = record.key_time[i];
    const auto c = static_cast<std::uint32_t>(correct);
    const auto e = static_cast<std::uint32_t>(errors);
    KeyFigures out;
    out.typed = correct != 0 || errors != 0;
    out.timed = out.typed && time_cs != 0;
    out.wpm = speed_wpm(c, e, static_cast<std::uint32_t>(time_cs));
    out.accuracy_pct = accuracy_pct(c, e);
    return out;
}

ClassRecords read_class(const Files& files) {
    const std::string path = files.path_of(HISTORY_FILE_NAME);
    const auto loaded = load_history(files);
    if (!loaded) return {.ok = false, .students = {}, .error = "cannot read " + path + "."};
    const std::string damaged = path + " is damaged: ";
    if (!loaded->whole) {
        const auto size = files.size_of(HISTORY_FILE_NAME).value_or(0);
        return {.ok = false,
                .students = {},
                .error = damaged + "it is " + std::to_string(size) + " bytes long, not " +
                         std::to_string(HISTORY_FILE_BYTES) + "."};
    }
    ClassRecords out{.ok = true, .students = {}, .error = {}};
    for (int slot = 0; slot < MAX_STUDENTS; ++slot) {
        // QWERTY's numbering is used whatever layout the class has chosen, as the records are kept
        // by it.
        StudentRecord record = read_student_record(record_block(loaded->image, slot), QwertyLayout);
        // The first empty name ends the list, so a student's index in the result is also the slot
        // number.
        if (record.name.empty()) break;
        // One faulty record refuses the whole class, and the students read before it are dropped.
        if (const auto fault = record_fault(record, slot))
            return {.ok = false, .students = {}, .error = damaged + *fault + "."};
        out.students.push_back(std::move(record));
    }
    return out;
}

ClassExport export_class(const Files& files, bool per_key) {
    const ClassRecords records = read_class(files);
    if (!records.ok) return {.ok = false, .csv = {}, .error = records.error};
    ClassExport out{.ok = true, .csv = ExportColumns + std::string(CSV_ROW_END), .error = {}};
    for (const StudentRecord& record : records.students) {
        add_result_rows(out.csv, record);
        // Key rows come straight after the same student's results, which keeps a student's rows
        // together.
        if (per_key) add_key_rows(out.csv, record);
    }
    return out;
}

ClassExport export_log(const Files& files, std::string& note) {
    const SessionLog log = read_session_log(files);
    if (!log.error.empty()) return {.ok = false, .csv = {}, .error = log.error};
    ClassExport out{.ok = true, .csv = SESSION_LOG_HEADER + std::string(CSV_ROW_END), .error = {}};
    for (const LogRow& row : log.rows)
        add_csv_row(out.csv, std::vector<std::string>(row.fields.begin(), row.fields.end()));
    note_log_gaps(files, log, note);
    return out;
}

ClassExport export_report(const Files& files, std::string& note) {
    const ClassRecords records = read_class(files);
    if (!records.ok) return {.ok = false, .csv = {}, .error = records.error};
    const SessionLog log = read_session_log(files);
    // An unreadable log stops the report even when the history file was read well; a log that is
    // merely missing does not.
    if (!log.error.empty()) return {.ok = false, .csv = {}, .error = log.error};
    // The page says itself that there is no log yet.
    if (log.found) note_log_gaps(files, log, note);
    const LayoutChoice choice = read_layout_file(files);
    // Appended, not assigned, so that a remark about left-out log lines survives beside the
    // layout's notice.
    if (!choice.notice.empty()) note += (note.empty() ? "" : " ") + choice.notice;
    return {.ok = true, .csv = class_report_html(records.students, log, *choice.layout), .error = {}};
}

}  // namespace kw
