// The session log's rows, adding them after a save, and reading them back
// with torn and damaged lines left out.
#include "records/session_log.h"

#include <algorithm>
#include <span>

#include "records/csv_rows.h"
#include "records/history_file.h"

namespace kw {
namespace {

// The lowest number of hours of each practice goal the student may choose
// ("1 - 2" hours a week and so on, "20+" last), by practice_goal.
constexpr std::array<int, 7> PracticeGoalHours = {1, 3, 5, 7, 10, 15, 20};

// Every event that can be written to the log needs its entry here, because row_fits leaves out a
// row whose event is not in this list.
const char* const Events[] = {LOG_EVENT_SESSION, LOG_EVENT_TEST, LOG_EVENT_PASSWORD,
                              LOG_EVENT_REMOVED};

// A damaged goal leaves the field empty instead of failing the save, and numeric accepts the empty
// field when the row is read back.
std::string practice_goal_field(const StudentRecord& record) {
    const auto hours = practice_goal_hours(record);
    return hours ? std::to_string(*hours) : std::string();
}

// The fields must be pushed in LogColumn order. Five come first, then the ones from
// result_figures, then three more. Since row_fits wants exactly LOG_COLUMNS fields, 18,
// result_figures has to supply ten.
void add_result_row(std::string& out, const char* event, std::int32_t date,
                    const StudentRecord& saved, const ResultEntry& entry) {
    std::vector<std::string> fields = {iso_date(date), event, spreadsheet_text(saved.name.view()),
                                       iso_date(saved.first_date),
                                       spreadsheet_text(entry.label.view())};
    const std::vector<std::string> figures =
        result_figures(entry, speed_goal_keys_above_index(saved));
    fields.insert(fields.end(), figures.begin(), figures.end());
    fields.push_back(std::to_string(learnt_key_count(saved)));
    fields.push_back(std::to_string(bounded_speed_goal(saved)));
    fields.push_back(practice_goal_field(saved));
    add_csv_row(out, fields);
}

// The bytes of a file as the text they hold.
std::string_view as_text(std::span<const std::uint8_t> bytes) {
    // The view does not own the bytes, so the buffer it was made from must outlive it.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string header_row() { return SESSION_LOG_HEADER + std::string(CSV_ROW_END); }

// An empty field passes, since rows may have no figure there. Otherwise an optional minus sign
// must be followed by something, and only digits are taken, with one point where decimals is set:
// "-5" passes, "12.5" passes only with decimals, "-" and "1.2.3" fail.
bool numeric(const std::string& text, bool decimals) {
    if (text.empty()) return true;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && decimals && !point) {
            point = true;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// A row whose fields are the log's: a date, a known event, and numbers
// where the figures go.
bool row_fits(const std::vector<std::string>& fields) {
    if (fields.size() != LOG_COLUMNS) return false;
    if (iso_daynum(fields[LOG_DATE]) == 0) return false;
    if (std::none_of(std::begin(Events), std::end(Events),
                     [&](const char* e) { return fields[LOG_EVENT] == e; }))
        return false;
    if (fields[LOG_NAME].empty()) return false;
    // The registration date may be empty, as in the row for the instructor's password, but one
    // that is there must be a real date.
    if (!fields[LOG_REGISTERED].empty() && iso_daynum(fields[LOG_REGISTERED]) == 0) return false;
    // From the minutes on, every column is a number, and only the minutes may have a decimal
    // point.
    for (std::size_t c = LOG_MINUTES; c < LOG_COLUMNS; ++c) {
        if (!numeric(fields[c], c == LOG_MINUTES)) return false;
    }
    return true;
}

// Where the text's last whole line ends: a line lacking its row end was
// cut short.
std::size_t whole_lines_end(std::string_view text) {
    // The result is a length, not the position of the row end: a last row end starting at byte 98
    // and two bytes long gives 100. Text with no row end at all gives 0.
    const std::size_t last = text.rfind(CSV_ROW_END);
    return last == std::string_view::npos ? 0 : last + CSV_ROW_END.size();
}

// Reads one part of the log into log; false when it is there but cannot be read.
bool read_part(const Files& files, const char* name, SessionLog& log) {
    // A missing part is no error, as a log that was never put aside has no old part.
    if (!files.exists(name)) return true;
    log.found = true;
    // Twice the size at which append_session_log puts the log aside leaves room for a log that has
    // grown somewhat past that limit.
    const auto contents = files.read_file(name, static_cast<std::size_t>(SESSION_LOG_MAX_BYTES * 2));
    if (!contents) {
        log.error = "cannot read " + files.path_of(name) + ".";
        return false;
    }
    const std::string_view text = as_text(contents->bytes);
    if (!parse_session_log(text, log.rows, log.left_out)) {
        log.error = files.path_of(name) + " does not begin with the log's header row.";
        return false;
    }
    return true;
}

}  // namespace

// Goal 2 gives 5 hours; 7 and above lie outside the table and give nothing.
std::optional<int> practice_goal_hours(unsigned goal) {
    if (goal >= PracticeGoalHours.size()) return std::nullopt;
    return PracticeGoalHours[goal];
}

const std::string SESSION_LOG_HEADER =
    std::string("date,event,name,registered,label,") + RESULT_FIGURE_COLUMNS +
    ",keys_learnt,speed_goal,practice_goal_hours";

std::string session_log_rows(const StudentRecord& saved, const StudentRecord& before_merge,
                             const SessionKeyCounts& session, const ResultOrigins& origins,
                             std::int32_t date) {
    // The session's figures must come from before_merge, because merge_session has already cleared
    // that slot in saved. The work is done on a copy, as keys_above of the session's slot still
    // has to be filled from the per-key counters.
    StudentRecord typed = before_merge;
    fill_keys_above(typed, RESULT_SLOT_SESSION, session.sess_key_correct, session.sess_key_errors,
                    session.sess_key_time);
    std::string out;
    add_result_row(out, LOG_EVENT_SESSION, date, saved, typed.results[RESULT_SLOT_SESSION]);
    // Each group of the table holds its newest test first.
    for (std::size_t slot = origins.size(); slot-- > 0;) {
        // Going from slot 7 down to 0 gives each group's tests oldest first, the disk group (slots
        // 4 to 7) before the generated one. Slots that held an entry at sign-in are skipped, so
        // that no test is logged by a second save after the origins are reset.
        if (origins[slot] != NEW_RESULT) continue;
        const ResultEntry& test = before_merge.results[slot];
        add_result_row(out, LOG_EVENT_TEST, test.date > 0 ? test.date : date, saved, test);
    }
    return out;
}

std::string instructor_log_row(const char* event, std::string_view name, std::int32_t registered,
                               std::int32_t date) {
    // All columns start out empty, so the row has the full number of fields that row_fits asks for
    // even though only four are filled.
    std::vector<std::string> fields(LOG_COLUMNS);
    fields[LOG_DATE] = iso_date(date);
    fields[LOG_EVENT] = event;
    fields[LOG_NAME] = spreadsheet_text(name);
    fields[LOG_REGISTERED] = iso_date(registered);
    std::string out;
    add_csv_row(out, fields);
    return out;
}

std::string empty_session_log() { return header_row(); }

WriteResult append_session_log(Files& files, std::string_view rows) {
    std::string text;
    if (files.exists(SESSION_LOG_NAME)) {
        const std::uint64_t size = files.size_of(SESSION_LOG_NAME).value_or(0);
        // The size after adding counts: 10,485,700 bytes and 60 more just fit, while 61 more move
        // the log aside. If the move fails nothing is added.
        if (size + rows.size() > SESSION_LOG_MAX_BYTES) {
            if (WriteResult moved = files.rename_file(SESSION_LOG_NAME, SESSION_LOG_OLD_NAME);
                !moved.ok())
                return moved;
            text = header_row();
        } else if (size > 0) {
            // Two bytes are read because that is the length of CSV_ROW_END; the two must change
            // together. The min keeps the offset from going below zero in a one-byte file.
            const auto tail = files.read_at(SESSION_LOG_NAME, size - std::min<std::uint64_t>(size, 2), 2);
            const bool whole = tail && as_text(*tail) == CSV_ROW_END;
            if (!whole) {
                // Written again without the torn line, through a copy.
                const auto contents = files.read_file(SESSION_LOG_NAME, static_cast<std::size_t>(size));
                if (!contents) return {WriteStatus::FAILED, SESSION_LOG_NAME + std::string(": cannot be read")};
                const std::string_view old = as_text(contents->bytes);
                std::string kept(old.substr(0, whole_lines_end(old)));
                // Nothing is kept when even the header row was torn, so the file starts again with
                // a fresh one.
                if (kept.empty()) kept = header_row();
                const std::vector<std::uint8_t> bytes(kept.begin(), kept.end());
                // The cut has to succeed before the rows are added, or the first new row would
                // join the torn line and be lost with it.
                if (WriteResult cut = files.replace(SESSION_LOG_NAME, bytes); !cut.ok()) return cut;
            }
        } else {
            text = header_row();
        }
    } else {
        text = header_row();
    }
    text.append(rows);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return files.append(SESSION_LOG_NAME, bytes, HISTORY_FILE_NAME);
}

// Rows and left_out are added to, not reset, so that read_part can gather both parts of the log in
// the same SessionLog.
bool parse_session_log(std::string_view text, std::vector<LogRow>& rows, int& left_out) {
    const std::size_t end = whole_lines_end(text);
    if (end < text.size()) ++left_out;  // the torn last line
    std::string_view lines = text.substr(0, end);
    bool first = true;
    std::vector<std::string> fields;
    while (!lines.empty()) {
        // A row end is always found here, since lines was cut just after one.
        const std::size_t at = lines.find(CSV_ROW_END);
        const std::string_view line = lines.substr(0, at);
        lines.remove_prefix(at + CSV_ROW_END.size());
        if (first) {
            // The header must match exactly, so changing any column name makes logs with the
            // former header unreadable as a whole.
            if (line != SESSION_LOG_HEADER) return false;
            first = false;
            continue;
        }
        if (!split_csv_row(line, fields) || !row_fits(fields)) {
            ++left_out;
            continue;
        }
        LogRow row;
        // row_fits has made sure of exactly LOG_COLUMNS fields, which is what keeps this move
        // inside the row's array.
        std::move(fields.begin(), fields.end(), row.fields.begin());
        rows.push_back(std::move(row));
    }
    // Text without a single whole line is accepted as an empty log, so a header torn by a crash
    // counts as one line left out and not as a foreign file.
    return !first || end == 0;
}

SessionLog read_session_log(const Files& files) {
    SessionLog log;
    // The old part goes first to keep the rows in the order written. If it cannot be read, the log
    // itself is not tried and error tells of the old part.
    if (read_part(files, SESSION_LOG_OLD_NAME, log)) read_part(files, SESSION_LOG_NAME, log);
    return log;
}

}  // namespace kw
