// The question asked after a test's results: another test, a practice
// lesson or back to the Main Menu, answered through the menu key queue.
#pragma once

namespace kw {

struct SessionContext;

void choose_next_activity(SessionContext& ctx);

}  // namespace kw
