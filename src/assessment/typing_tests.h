// The three tests of the Tests Menu: the practice test on generated text of
// the keys learnt (the key being introduced left out), the all-keys test on
// generated text of every key and capitals, and the disk test of a test
// file over as many screens as its text needs. Each stores its result only
// when typed to its end, shows it, and asks for the next activity.
#pragma once

namespace kw {

struct SessionContext;

void practice_test(SessionContext& ctx);
void all_keys_test(SessionContext& ctx);
// esc_text is the calling menu's prompt text, shown between the screens.
void disk_test(SessionContext& ctx, const char* esc_text);

}  // namespace kw
