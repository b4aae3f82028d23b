// Searching the pane's rows.
#include "pane_text.h"

namespace kw::tmux {
namespace {

// Works on rows as UTF-8 bytes, so positions and lengths here are byte counts, not screen columns.
const std::string BoxSide = "\u2502";

}  // namespace

bool has_text(const Rows& rows, const std::string& text) {
    for (const std::string& row : rows) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string inside_box(const std::string& row) {
    const auto left = row.find(BoxSide);
    if (left == std::string::npos) return "";
    // The side takes three bytes, so the search for the right side must start after all of them or
    // it would miscount.
    const auto start = left + BoxSide.size();
    const auto right = row.find(BoxSide, start);
    if (right == std::string::npos) return "";
    const std::string inner = row.substr(start, right - start);
    const auto first = inner.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // The inner text is known to hold a non-blank here, so both ends exist.
    return inner.substr(first, inner.find_last_not_of(' ') - first + 1);
}

}  // namespace kw::tmux
