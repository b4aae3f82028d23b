// What steers the menus between keys: the menu key queue, through which an
// activity chooses what the menus do next as if the keys had been typed, and
// the flags for drawing and for the start-up help panel.
#pragma once

#include <cassert>
#include <span>
#include <string>
#include <string_view>

#include "shell/menu_table.h"

namespace kw {

// The values the activities put into the queue.
inline constexpr std::string_view MENU_KEYS_BACK = "\x1b";                    // leave the secondary menu
inline constexpr std::string_view MENU_KEYS_QUIT = "\x1b\x1b";                // leave it, then Quit
inline constexpr std::string_view MENU_KEYS_AGAIN = "\r";                     // run the highlighted item again
inline constexpr std::string_view MENU_KEYS_PRACTICE_LESSON = "\x1b" "L\r";   // from a secondary menu
inline constexpr std::string_view MENU_KEYS_PRACTICE_TEST = "\x1b" "T\r";     // from a secondary menu
inline constexpr std::string_view MENU_KEYS_LESSONS_PRACTICE = "LP";          // from the Main Menu
inline constexpr std::string_view MENU_KEYS_TESTS_PRACTICE = "TP";            // from the Main Menu
inline constexpr std::string_view MENU_KEYS_SPEED_GRAPH = "S";                // in a reports menu
inline constexpr std::string_view MENU_KEYS_ACCURACY_GRAPH = "A";
inline constexpr std::string_view MENU_KEYS_PROGRESS_REPORT = "P";

inline constexpr std::size_t MENU_KEYS_MAX = 4;

struct MenuState {
    // Key codes taken, front first, before the keyboard is read.
    std::string menu_keys_pending;
    // The menu screens are drawn only while no queued keys wait, so that
    // chained steps run without flicker.
    bool menu_show = true;
    bool first_menu_help = true;
    // The actions the menus run; a test may run the menus on a table of its own.
    std::span<const MenuAction> actions = MenuActions;
};

// Replaces whatever the queue holds.
inline void menu_keys_set(MenuState& menus, std::string_view keys) {
    assert(keys.size() <= MENU_KEYS_MAX);
    menus.menu_keys_pending.assign(keys);
}

}  // namespace kw
