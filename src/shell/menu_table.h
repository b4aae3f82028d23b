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

// The actions in the order of the action table, numbered from 1; no item
// runs ACTION_NONE.
enum ActionNumber : int {
    ACTION_NONE = 0,
    ACTION_MAIN_HELP,
    ACTION_QUIT,
    ACTION_PRACTICE_LESSON,
    ACTION_FINGER_POSITIONING,
    ACTION_LESSONS_HELP,
    ACTION_PRACTICE_TEST,
    ACTION_ALL_KEYS_TEST,
    ACTION_DISK_TEST,
    ACTION_TESTS_HELP,
    ACTION_PROGRESS_REPORT,
    ACTION_SPEED_GRAPH,
    ACTION_ACCURACY_GRAPH,
    ACTION_REPORTS_HELP,
    ACTION_SPEED_GOAL,
    ACTION_PRACTICE_GOAL,
    ACTION_DRILLS,
    ACTION_SOUND,
    ACTION_NAME,
    ACTION_REVIEW_INTRODUCTION,
    ACTION_OPTIONS_HELP,
    ACTION_PLAY_GAME,
    ACTION_SCORE_BOARD,
    ACTION_GAME_HELP,
    ACTION_ENCRYPT,
    ACTION_TEACHER_PASSWORD,
    ACTION_REMOVE_STUDENT,
    ACTION_INSTRUCTOR_MAIN_HELP,
    ACTION_CLASS_SUMMARY,
    ACTION_INSTRUCTOR_PROGRESS_REPORT,
    ACTION_INSTRUCTOR_SPEED_GRAPH,
    ACTION_INSTRUCTOR_ACCURACY_GRAPH,
    ACTION_INSTRUCTOR_REPORTS_HELP,
    ACTION_COUNT
};

struct Menu {
    const char* title;  // also the Esc target of the menus opened from it
    int count;
    std::array<const char*, MENU_ITEMS_MAX> item_name;
    // Above 0: the menu the item opens; below 0: minus the action it runs.
    std::array<std::int16_t, MENU_ITEMS_MAX> item_action;
};

// An item's entry in item_action.
constexpr std::int16_t opens(MenuNumber menu) { return static_cast<std::int16_t>(menu); }
constexpr std::int16_t runs(ActionNumber action) { return static_cast<std::int16_t>(-action); }

// An action is given the title of the menu it was chosen from.
using ActionFunction = void (*)(Program& program, const char* menu_title);

struct MenuAction {
    ActionNumber number;  // its own index in the table
    const char* second_line;
    ActionFunction run;
};

extern const std::array<Menu, MENU_COUNT> Menus;
extern const std::array<MenuAction, ACTION_COUNT> MenuActions;

}  // namespace kw
