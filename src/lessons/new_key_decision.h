// The decision before every lesson drill whether the next key of the
// teaching order is introduced: only while fewer than four learnt keys still
// need work, with the home-key screens for j, k, l and ; and the capital
// letter introduction after the last of them.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;

// A new key is held back while this many learnt keys are not mastered.
inline constexpr int weak_key_limit = 4;

// The key being introduced (the one still waiting for its fingering drill,
// or a new one), or 0. May show an introduction screen first, which leaves
// the lesson screen drawn.
int decide_new_key(SessionContext& ctx, LessonState& lessons);

}  // namespace kw
