// A new student's goals, asked once after sign-in: the speed to aim at and
// the hours of practice a week; and, for every student, where to begin,
// which hands over to the menus through the menu key queue.
#pragma once

namespace kw {

struct Program;
struct SessionContext;

// The speed and practice goals; 0, or -1 after Esc.
int set_goals(SessionContext& ctx);
// Asks where to begin on a list whose panel starts at row top, and queues
// the keys that take the Main Menu there; Esc queues Quit.
void where_to_begin(Program& program, int top);

}  // namespace kw
