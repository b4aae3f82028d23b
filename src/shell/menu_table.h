// The menus and the actions they run, as data: eight menus of up to seven
// items, each item opening another menu or running one of 32 actions, and
// each action with the text shown under the bar while it is highlighted. The
// driver that shows them is in shell/menu.h.
#pragma once

#include <array>
#include <cstdint>

namespace kw {

struct Program;

inline constexpr int MENU_COUNT = 8;
inline constexpr int MENU_ITEMS_MAX = 7;
inline constexpr int ACTION_COUNT = 33;  // numbered from 1; entry 0 is unused

enum MenuNumber : int {
    MENU_MAIN = 0,
    MENU_LESSONS = 1,
    MENU_TESTS = 2,
    MENU_REPORTS = 3,
    MENU_OPTIONS = 4,
    MENU_GAME = 5,
    MENU_INSTRUCTOR_MAIN = 6,
    MENU_INSTRUCTOR_REPORTS = 7,
};

inline constexpr int ACTION_QUIT = 2;

struct Menu {
    const char* title;  // also the Esc target of the menus opened from it
    int count;
    std::array<const char*, MENU_ITEMS_MAX> item_name;
    // Above 0: the menu the item opens; below 0: minus the action it runs.
    std::array<std::int16_t, MENU_ITEMS_MAX> item_action;
};

// An action is given the title of the menu it was chosen from.
using ActionFunction = void (*)(Program& program, const char* menu_title);

struct MenuAction {
    const char* second_line;
    ActionFunction run;
};

extern const std::array<Menu, MENU_COUNT> Menus;
extern const std::array<MenuAction, ACTION_COUNT> MenuActions;

}  // namespace kw
