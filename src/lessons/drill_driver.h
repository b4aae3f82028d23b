// The drill driver of a lesson: the loop of drills on the lesson screen,
// each one generated line typed and added to the session, with the new-key
// decisions and checks before it, the speed display after it and the
// lesson's summary after the last. The drill screen itself, which the tests
// use too, is in session/drill_screen.h.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;

// Runs drills until the student leaves the lesson, with the menu key queue
// saying where to.
void run_lesson_drills(SessionContext& ctx, LessonState& lessons);

}  // namespace kw
