// Quoting, dates and the figures of a result as comma-separated text.
#include "records/csv_rows.h"

#include <algorithm>
#include <cstdio>

#include "records/dates.h"
#include "records/result_measures.h"

namespace kw {
namespace {

constexpr std::int64_t CS_PER_MINUTE = 6000;

std::string number(std::int64_t value) { return std::to_string(value); }

}  // namespace

// A real zero still prints as "0", so a reader can tell it from a measure that has nothing behind
// it.
std::string measure_or_empty(bool meaningful, std::uint32_t value) {
    return meaningful ? std::to_string(value) : std::string();
}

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

// Works on the magnitude in 64 bits, so negating the lowest 32-bit value cannot overflow, and puts
// the sign back as text. Adding half a minute's worth before dividing rounds halves away from
// zero: 4530 gives (453000 + 3000) / 6000 = 76, printed as 0.76.
std::string csv_minutes(std::int32_t time_cs) {
    const std::int64_t cs = time_cs;
    const std::int64_t hundredths =
        (std::max<std::int64_t>(cs, -cs) * 100 + CS_PER_MINUTE / 2) / CS_PER_MINUTE;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cs < 0 ? "-" : "",
                  static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

std::string iso_date(std::int32_t daynum) {
    if (daynum <= 0) return "";
    const Date date = daynum_to_dmy(daynum);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::int32_t iso_daynum(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return 0;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9') return 0;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    const int year = parts[0], month = parts[1], day = parts[2];
    // Day 31 passes here for every month; the round trip below settles the real month length.
    // 2023-02-31 comes back as 3 March and gives 0.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1) return 0;
    const std::int32_t daynum = dmy_to_daynum(day, month, year);
    // 31-02 and the like come back as another day.
    const Date back = daynum_to_dmy(daynum);
    return back.day == day && back.month == month && back.year == year ? daynum : 0;
}

void add_csv_row(std::string& csv, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += ',';
        csv += csv_field(fields[i]);
    }
    csv += CSV_ROW_END;
}

// Each pass of the outer loop reads one field and stops at a comma or the end. An empty line gives
// one empty field, and "a," gives two, since the comma promises another. After a false return,
// fields holds only those completed before the fault.
bool split_csv_row(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    std::size_t i = 0;
    while (true) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    // A doubled quote is one literal quote and the field goes on; a single one
                    // closes it.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',') return false;
        } else {
            while (i < line.size() && line[i] != ',') {
                if (line[i] == '"') return false;
                field += line[i++];
            }
        }
        fields.push_back(field);
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

// The order must match RESULT_FIGURE_COLUMNS, as nothing else ties a figure to its column.
// goal_index is not checked here and must be a valid index into keys_above.
std::vector<std::string> result_figures(const ResultEntry& entry, int goal_index) {
    const ResultMeasures m = result_measures(entry);
    return {csv_minutes(entry.time),
            number(entry.correct),
            number(entry.errors),
            number(entry.lines),
            measure_or_empty(entry.time != 0, m.wpm),
            number(m.accuracy_pct),
            measure_or_empty(entry.letter_time != 0, m.letter_wpm),
            measure_or_empty(entry.number_time != 0, m.number_wpm),
            measure_or_empty(entry.symbol_time != 0, m.symbol_wpm),
            number(entry.keys_above[static_cast<std::size_t>(goal_index)])};
}

}  // namespace kw
