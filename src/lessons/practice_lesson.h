// The Practice Lesson: the first lesson's introduction of the left-hand home
// keys, then the lesson loop of the drill driver.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;

// The Lessons menu action.
void practice_lesson_action(SessionContext& ctx, LessonState& lessons, const char* menu_title);

}  // namespace kw
