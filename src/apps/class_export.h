// The class's results for a spreadsheet: every registered student's stored
// results (and, when asked, the per-key history) from the history file as
// comma-separated values with quoting where a field needs it. The file is
// only read, never written or locked, so this works while the program runs.
// keywright-export (apps/export_main.cpp) writes the text to its output.
#pragma once

#include <string>
#include <string_view>

namespace kw {

class Files;

struct ClassExport {
    bool ok = false;
    std::string csv;    // when ok
    std::string error;  // when not: what is wrong with the file, for the user
};

// The history file of the installation in files' directory, or why it
// cannot be trusted.
ClassExport export_class(const Files& files, bool per_key);
// A field as a spreadsheet reads it back: in double quotes, the quotes
// inside doubled, when it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text);
// A text (a name, a label, a key) that a spreadsheet would run as a formula,
// one starting with '=', '+', '-' or '@', with a "'" before it so that it
// stays text.
std::string spreadsheet_text(std::string_view text);

}  // namespace kw
