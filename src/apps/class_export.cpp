// The class export: checking the records, one row per stored result and
// per key.
#include "apps/class_export.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/key_order.h"
#include "base/measures.h"
#include "platform/files.h"
#include "records/dates.h"
#include "records/history_file.h"
#include "records/history_store.h"
#include "records/result_measures.h"
#include "records/student_record.h"

namespace kw {
namespace {

constexpr const char* CsvHeader =
    "name,slot,label,date,minutes,correct,errors,lines,wpm,accuracy_pct,letter_wpm,number_wpm,"
    "symbol_wpm,keys_above_goal";
// Rows end as the format asks, with a carriage return and a line feed.
constexpr const char* RowEnd = "\r\n";
constexpr const char* KeyRowSlot = "key";
constexpr std::int64_t CS_PER_MINUTE = 6000;

std::string number(std::int64_t value) { return std::to_string(value); }

// A measure that means nothing without its typing time stays empty.
std::string measure_or_empty(bool meaningful, std::uint32_t value) {
    return meaningful ? std::to_string(value) : std::string();
}

// Minutes with two decimals, rounded to the nearest hundredth.
std::string minutes(std::int32_t time_cs) {
    const std::int64_t cs = time_cs;
    const std::int64_t hundredths =
        (std::max<std::int64_t>(cs, -cs) * 100 + CS_PER_MINUTE / 2) / CS_PER_MINUTE;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cs < 0 ? "-" : "",
                  static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

// YYYY-MM-DD; a result without a date has none.
std::string iso_date(std::int32_t daynum) {
    if (daynum <= 0) return "";
    const Date date = daynum_to_dmy(daynum);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

void add_row(std::string& csv, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += ',';
        csv += csv_field(fields[i]);
    }
    csv += RowEnd;
}

void add_result_rows(std::string& csv, const StudentRecord& record) {
    const std::string name = spreadsheet_text(record.name.view());
    const auto goal_index = static_cast<std::size_t>(speed_goal_keys_above_index(record));
    for (std::size_t slot = 0; slot < RESULT_SLOTS; ++slot) {
        const ResultEntry& entry = record.results[slot];
        if (result_is_empty(entry)) continue;
        const ResultMeasures m = result_measures(entry);
        add_row(csv, {name, number(static_cast<std::int64_t>(slot)), spreadsheet_text(entry.label.view()),
                      iso_date(entry.date), minutes(entry.time), number(entry.correct),
                      number(entry.errors), number(entry.lines),
                      measure_or_empty(entry.time != 0, m.wpm), number(m.accuracy_pct),
                      measure_or_empty(entry.letter_time != 0, m.letter_wpm),
                      measure_or_empty(entry.number_time != 0, m.number_wpm),
                      measure_or_empty(entry.symbol_time != 0, m.symbol_wpm),
                      number(entry.keys_above[goal_index])});
    }
}

void add_key_rows(std::string& csv, const StudentRecord& record) {
    const std::string name = spreadsheet_text(record.name.view());
    for (std::size_t k = 0; k < KEY_COUNT; ++k) {
        const std::int32_t correct = record.key_correct[k];
        const std::int32_t errors = record.key_errors[k];
        const std::int32_t time_cs = record.key_time[k];
        const bool typed = correct != 0 || errors != 0;
        const auto c = static_cast<std::uint32_t>(correct);
        const auto e = static_cast<std::uint32_t>(errors);
        const std::uint32_t wpm = speed_wpm(c, e, static_cast<std::uint32_t>(time_cs));
        add_row(csv,
                {name, KeyRowSlot, spreadsheet_text(std::string(1, KeyOrder[k])), "", minutes(time_cs),
                 number(correct), number(errors), "", measure_or_empty(typed && time_cs != 0, wpm),
                 measure_or_empty(typed, accuracy_pct(c, e)), "", "", "", ""});
    }
}

bool printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// What makes a registered student's record unreadable as text, if anything.
std::optional<std::string> record_fault(const StudentRecord& record, int slot) {
    const std::string where = "student slot " + std::to_string(slot);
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

}  // namespace

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string spreadsheet_text(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
        return std::string("'").append(text);
    return std::string(text);
}

ClassExport export_class(const Files& files, bool per_key) {
    const std::string path = files.path_of(HISTORY_FILE_NAME);
    const auto loaded = load_history(files);
    if (!loaded) return {.ok = false, .csv = {}, .error = "cannot read " + path + "."};
    const std::string damaged = path + " is damaged: ";
    if (!loaded->whole) {
        const auto size = files.size_of(HISTORY_FILE_NAME).value_or(0);
        return {.ok = false,
                .csv = {},
                .error = damaged + "it is " + std::to_string(size) + " bytes long, not " +
                         std::to_string(HISTORY_FILE_BYTES) + "."};
    }
    std::vector<StudentRecord> students;
    for (int slot = 0; slot < MAX_STUDENTS; ++slot) {
        StudentRecord record = read_student_record(record_block(loaded->image, slot));
        if (record.name.empty()) break;
        if (const auto fault = record_fault(record, slot))
            return {.ok = false, .csv = {}, .error = damaged + *fault + "."};
        students.push_back(std::move(record));
    }
    ClassExport out{.ok = true, .csv = std::string(CsvHeader) + RowEnd, .error = {}};
    for (const StudentRecord& record : students) {
        add_result_rows(out.csv, record);
        if (per_key) add_key_rows(out.csv, record);
    }
    return out;
}

}  // namespace kw
