// The session context's screen furniture.
#include "session/session_context.h"

#include "screen/header_and_prompt.h"

namespace kw {

void screen_header(SessionContext& ctx, const char* title, const char* esc_target) {
    screen_header(ctx.console, title, ctx.record.name.str(), esc_target);
}

}  // namespace kw
