// What steers the menus between keys besides the menu key queue (which the
// activities share in the session context): the flags for drawing and for
// the start-up help panel, and the action table.
#pragma once

#include <cassert>
#include <span>
#include <string>
#include <string_view>

#include "session/menu_keys.h"
#include "shell/menu_table.h"

namespace kw {

struct MenuState {
    // The menu screens are drawn only while no queued keys wait, so that
    // chained steps run without flicker.
    bool menu_show = true;
    bool first_menu_help = true;
    // The actions the menus run; a test may run the menus on a table of its own.
    std::span<const MenuAction> actions = MenuActions;
};

}  // namespace kw
