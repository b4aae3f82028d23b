// The end of a session: the offer to save what was typed into the history
// file, the save itself with the practice time and date, and the way out of
// the program.
#pragma once

namespace kw {

struct Program;

// Returns only when the user asks to go back to the Main Menu; otherwise
// the program ends here.
void session_end(Program& program, const char* menu_title);
// The practice time of a session in tenths of an hour, rounded, at least 1.
int session_tenths(int elapsed_cs);

}  // namespace kw
