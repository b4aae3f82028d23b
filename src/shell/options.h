// The Options Menu's questions: the speed goal, the practice goal, the
// number of drills in a lesson, sound on or off, and the student's name.
// A changed answer goes into the current record and marks it changed, so
// that session end offers to save it; the record reaches the file only then.
#pragma once

namespace kw {

struct Program;
struct SessionContext;

// Each returns 0, or -1 after Esc, which also leaves one Esc in the menu key
// queue so that the Options Menu goes back to the Main Menu.
int opt_speed_goal(SessionContext& ctx);
int opt_practice_goal(SessionContext& ctx);
int opt_drills(SessionContext& ctx);
int opt_sound(SessionContext& ctx);
// The new name must differ from every registered name, the student's own
// present name too.
int opt_change_name(Program& program);

}  // namespace kw
