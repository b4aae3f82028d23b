// The Finger Positioning Lesson: the keyboard picture with the home keys
// highlighted, and a fingering drill for any other key the student presses.
#pragma once

namespace kw {

struct Program;

// The Lessons menu action.
void finger_positioning_action(Program& program, const char* menu_title);

}  // namespace kw
