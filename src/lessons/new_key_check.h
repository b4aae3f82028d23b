// The per-line step of a lesson: whether the key being introduced appears in
// the line just generated, and with it the fingering drill, and the lesson
// screen drawn afresh where the line needs it.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;

// For every generated lesson line before it is shown; drill counts from 1.
// Returns 0, or -1 when the student left the fingering drill with Esc.
int check_new_key_line(SessionContext& ctx, LessonState& lessons, const char* line, int width,
                       int drill);

}  // namespace kw
