// The screens that introduce new ground in the lessons: each right-hand home
// key with the keyboard picture and the finger that strikes it, and the
// three paragraphs on capital letters that follow the last home key.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;

// For the home key just learnt (key_level 4 to 7); leaves the lesson screen
// drawn.
void home_key_screen(SessionContext& ctx, LessonState& lessons, char key);
// Leaves the screen to its caller, which draws the lesson screen next.
void capitals_introduction(SessionContext& ctx);

}  // namespace kw
