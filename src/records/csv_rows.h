// Comma-separated text as the class's files for a spreadsheet are written:
// quoting where a field needs it, texts kept from being read as formulas,
// dates as YYYY-MM-DD, and the figures of one results-table entry as the
// reports show them. The class export and the session log share these, so
// that their columns agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/result_entry.h"

namespace kw {

// Rows end as the format asks, with a carriage return and a line feed.
inline constexpr std::string_view CSV_ROW_END = "\r\n";

// A field as a spreadsheet reads it back: in double quotes, the quotes
// inside doubled, when it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text);
// A text (a name, a label, a key) that a spreadsheet would run as a formula,
// one starting with '=', '+', '-' or '@', with a "'" before it so that it
// stays text.
std::string spreadsheet_text(std::string_view text);
// Minutes with two decimals, rounded to the nearest hundredth.
std::string csv_minutes(std::int32_t time_cs);
// YYYY-MM-DD; a day number of 0 or less is no date and gives "".
std::string iso_date(std::int32_t daynum);
// The day number of a YYYY-MM-DD date; 0 when text is not one.
std::int32_t iso_daynum(std::string_view text);
// A measure's figure, or "" when it means nothing, as a speed without
// typing time behind it.
std::string measure_or_empty(bool meaningful, std::uint32_t value);
// The fields joined with commas, each quoted where it needs it, and the
// row's end.
void add_csv_row(std::string& csv, const std::vector<std::string>& fields);
// The fields of one line of CSV text (without its end); false when a quote
// is left open or stray text follows a closing quote.
bool split_csv_row(std::string_view line, std::vector<std::string>& fields);

// The figure columns of a result, as keywright-export names them.
inline constexpr const char* RESULT_FIGURE_COLUMNS =
    "minutes,correct,errors,lines,wpm,accuracy_pct,letter_wpm,number_wpm,symbol_wpm,keys_above_goal";
// The figures of entry in those columns; keys_above_goal from the entry's
// keys_above[goal_index]. A measure without typing time behind it is empty.
std::vector<std::string> result_figures(const ResultEntry& entry, int goal_index);

}  // namespace kw
