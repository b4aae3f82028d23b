// The session log beside the history file: a row of comma-separated values
// per student per saved session, one per test taken in it, and one for
// each password change and removal in instructor mode, so that a class's
// progress can be followed over weeks; the history file keeps no timeline.
// Rows are added with one write after the history file's save; a crash can
// tear only the last line, which every reader leaves out. keywright-export
// reads it for the class report and for a spreadsheet.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "records/results_table.h"
#include "records/student_record.h"

namespace kw {

inline constexpr const char* SESSION_LOG_NAME = "KWJ.LOG";
// Where the log goes, whole, once it has grown past SESSION_LOG_MAX_BYTES;
// an older part there is replaced.
inline constexpr const char* SESSION_LOG_OLD_NAME = "KWJ.LOG.1";
// Decades of a class's sessions.
inline constexpr std::uint64_t SESSION_LOG_MAX_BYTES = 10u * 1024u * 1024u;

// The columns; the figures are those of keywright-export under its names.
enum LogColumn : std::size_t {
    LOG_DATE,
    LOG_EVENT,
    LOG_NAME,
    LOG_REGISTERED,
    LOG_LABEL,
    LOG_MINUTES,
    LOG_CORRECT,
    LOG_ERRORS,
    LOG_LINES,
    LOG_WPM,
    LOG_ACCURACY_PCT,
    LOG_LETTER_WPM,
    LOG_NUMBER_WPM,
    LOG_SYMBOL_WPM,
    LOG_KEYS_ABOVE_GOAL,
    LOG_KEYS_LEARNT,
    LOG_SPEED_GOAL,
    LOG_PRACTICE_GOAL_HOURS,
    LOG_COLUMNS
};
// The header row's text, without its end.
extern const std::string SESSION_LOG_HEADER;

// What a row records, as the event column says it.
inline constexpr const char* LOG_EVENT_SESSION = "session";
inline constexpr const char* LOG_EVENT_TEST = "test";
inline constexpr const char* LOG_EVENT_PASSWORD = "password changed";
inline constexpr const char* LOG_EVENT_REMOVED = "removed";

// The lowest number of hours a week of practice goal number goal (a
// StudentRecord's practice_goal); nothing for a damaged goal.
std::optional<int> practice_goal_hours(unsigned goal);
inline std::optional<int> practice_goal_hours(const StudentRecord& record) {
    return practice_goal_hours(record.practice_goal);
}

// The rows a saved session adds: one for everything typed in it (the
// session's slot of the results table, as it was before the save merged
// it), then one per test taken in it, oldest first. saved is the record as
// saved, for the lesson progress and goals; before_merge the record in
// memory before the save, with the session's counts in its results.
std::string session_log_rows(const StudentRecord& saved, const StudentRecord& before_merge,
                             const SessionKeyCounts& session, const ResultOrigins& origins,
                             std::int32_t date);
// The row of a password change or a removal; the password itself is never
// written. The instructor's password is changed under the name "Instructor"
// with no registration date.
std::string instructor_log_row(const char* event, std::string_view name,
                               std::int32_t registered, std::int32_t date);

// Adds rows to the log, making it with its header row when missing (an
// installation from before the log gets one at its first save) and
// putting it aside as the old part first when it would grow past
// SESSION_LOG_MAX_BYTES. A torn last line left by a crash is cut off
// first, so that the rows after it stay rows of their own.
WriteResult append_session_log(Files& files, std::string_view rows);
// The log's text for a new installation: the header row alone.
std::string empty_session_log();

struct LogRow {
    std::array<std::string, LOG_COLUMNS> fields;
    const std::string& operator[](LogColumn column) const { return fields[column]; }
};

struct SessionLog {
    bool found = false;  // the log (or its old part) is there
    std::vector<LogRow> rows;  // the old part's first, in the order written
    int left_out = 0;          // torn or damaged lines not taken
    std::string error;         // set when a part there could not be read
};

// The rows of the old part and of the log, each checked: a line without
// its end (torn by a crash) or whose fields do not fit the columns is left
// out and counted.
SessionLog read_session_log(const Files& files);
// The rows of text as read_session_log takes them, with the header row
// first; false when the header is not the log's.
bool parse_session_log(std::string_view text, std::vector<LogRow>& rows, int& left_out);

}  // namespace kw
