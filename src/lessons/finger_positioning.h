// The Finger Positioning Lesson: the keyboard picture with the home keys
// highlighted, and a fingering drill for any other key the student presses.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;

// The Lessons menu action.
void finger_positioning_action(SessionContext& ctx, const char* menu_title);

}  // namespace kw
