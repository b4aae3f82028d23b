// The boxes of the drill screens: the drill box that holds the model and
// typed lines of lessons and tests, and the lesson screen around a lesson
// line with its focus keys and either the instructions or the speed box.
#pragma once

namespace kw {

struct Console;
struct LessonState;
struct SessionContext;

// The filled box of a drill screen of count lines whose first model line
// is on row, in the typing colours, which it leaves set.
void draw_drill_box(Console& con, int row, int col, int count);
// The whole lesson screen under its header, for the lesson line on row.
void draw_lesson_screen(SessionContext& ctx, LessonState& lessons, int row, int col);
// The box with the "Speed:" and "Accuracy:" labels, over the instructions
// while they are still shown.
void draw_speed_box(SessionContext& ctx, LessonState& lessons, int row, int col);
// The last drill's speed and accuracy in the speed box, with the tail of a
// longer earlier value wiped.
void show_last_drill(SessionContext& ctx, LessonState& lessons, int row, int col);

}  // namespace kw
