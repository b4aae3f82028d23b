// The lesson screen around a lesson line, in the drill box of
// session/drill_screen.h: its focus keys and either the instructions or the
// speed box.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;

// The whole lesson screen under its header, for the lesson line on row.
void draw_lesson_screen(SessionContext& ctx, LessonState& lessons, int row, int col);
// The box with the "Speed:" and "Accuracy:" labels, over the instructions
// while they are still shown.
void draw_speed_box(SessionContext& ctx, LessonState& lessons, int row, int col);
// The last drill's speed and accuracy in the speed box, with the tail of a
// longer earlier value wiped.
void show_last_drill(SessionContext& ctx, LessonState& lessons, int row, int col);

}  // namespace kw
