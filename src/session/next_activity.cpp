// The next-activity question and the menu keys its answers queue.
#include "session/next_activity.h"

#include <array>
#include <string_view>

#include "screen/choice_list.h"
#include "session/menu_keys.h"
#include "session/session_context.h"

namespace kw {
namespace {

constexpr const char* NextActivityItems[] = {"Take another test", "Practice Lesson",
                                             "Return to Main Menu"};
// The keys each answer leaves for the Tests Menu, in the order of the items.
constexpr std::array<std::string_view, 3> NextActivityKeys = {
    MENU_KEYS_AGAIN, MENU_KEYS_PRACTICE_LESSON, MENU_KEYS_BACK};

}  // namespace

void choose_next_activity(SessionContext& ctx) {
    ctx.typing.activity.test_done = 0;
    const int answer =
        choice_list(ctx.console, ctx.sound, NextActivityItems, 20, 11, 0, "Choose next activity");
    menu_keys_set(ctx.menu_keys_pending,
                  answer < 0 ? MENU_KEYS_QUIT : NextActivityKeys[static_cast<std::size_t>(answer)]);
}

}  // namespace kw
