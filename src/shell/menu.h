// The menu bar: the items of the current menu on row 3, the highlighted one
// explained on row 4, keys taken from the menu key queue before the keyboard,
// secondary menus opened recursively and actions run from the action table
// (shell/menu_table.h). The start-up help panel explains it to new users.
#pragma once

namespace kw {

struct Program;

// Runs menu number menu until it is left with Esc; parent is the menu it
// was opened from, -1 for a top menu. In a menu with a Quit item Esc means
// Quit, so the two main menus end only when the program does.
void menu_run(Program& program, int menu, int parent);

}  // namespace kw
