// The fingering drill ("Home Key Lesson"): three short lines that alternate
// the new key with the home key of the finger that strikes it, under the
// keyboard picture with both keys highlighted. Nothing typed here is
// counted; the drilled letter becomes the strongest candidate for practice.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;

// Drills new_key in lines of width; clears new_key. Returns 0, or -1 when
// the student pressed Esc.
int fingering_drill(SessionContext& ctx, int width);

}  // namespace kw
