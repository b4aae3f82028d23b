// Reading the program's screen as a tmux pane shows it: rows of UTF-8 text,
// searched for a phrase, and the text inside the drill box's sides.
#pragma once

#include <string>
#include <vector>

namespace kw::tmux {

using Rows = std::vector<std::string>;

bool has_text(const Rows& rows, const std::string& text);
// What stands between the two sides of a box on a row, trimmed; "" when the
// row has no box.
std::string inside_box(const std::string& row);

}  // namespace kw::tmux
