// The frame every activity's screen is drawn in: the header with the title
// and the student's name over a double rule, the prompt line at the bottom
// saying where Esc leads, and clearing the body between them.
#pragma once

#include <string_view>

namespace kw {

struct Console;

// Clears the screen; row 0 holds the title and, ending in column 78, the
// name of whoever the screen is for; row 1 the rule, row 24 "Esc -> " and
// esc_target.
void screen_header(Console& con, const char* title, std::string_view name, const char* esc_target);
// The prompt line on row 24, centred, with "Esc -> " before text when with_esc.
void bottom_prompt(Console& con, const char* text, bool with_esc);
// Clears rows 2-24 and shows "Esc -> " and text on the prompt line.
void clear_body(Console& con, const char* text);

}  // namespace kw
