// The instructor's summary of one disk test for every student: a test file
// (or the lesson totals, "HISTORY") is picked and the results table lists
// each registered student's result of it.
#pragma once

namespace kw {

struct SessionContext;

// False when the history file could not be read (the shell then shows the
// fatal error screen). Leaves Esc in the menu key queue, back to the
// instructor's Reports Menu.
[[nodiscard]] bool disk_test_summary(SessionContext& ctx);

}  // namespace kw
