// The menu driver, drawing the bar and the second line, and the start-up
// help panel.
#include "shell/menu.h"

#include <cstring>
#include <optional>

#include "platform/keys.h"
#include "screen/box_drawing.h"
#include "screen/header_and_prompt.h"
#include "shell/program.h"

namespace kw {
namespace {

constexpr int BAR_ROW = 3;
constexpr int SECOND_LINE_ROW = 4;
// A top menu has no parent whose title could serve as the Esc target, so menu_run falls back on
// this text when parent is negative.
constexpr const char* TopMenuEscTarget = "Exit Keywright IV";
// The help panel comes up after five seconds without a key.
constexpr std::int32_t MENU_IDLE_CS = 500;
// A wait that would begin in the last 50 seconds of the day is not made and
// the panel comes up at once, as it always has near midnight.
constexpr std::int32_t LAST_IDLE_WAIT_START_CS = CS_PER_DAY - 5000;

constexpr const char* MenuHelpFirst =
    "There are six menus in this program: the Main Menu and the secondary menus of Lessons, Tests, "
    "Reports, Options, and Game.  The top line on each menu shows the available menu features.";
// Starts with two blanks because show_menu_help runs it on as the next sentence of the paragraph
// begun by MenuHelpFirst.
constexpr const char* MenuHelpFirstMore = "  The second line gives more information about the highlighted feature.";
constexpr const char* MenuHelpSelect =
    "To select a feature use the right and left arrow keys (or the space bar) to highlight it.  When the "
    "feature you want is highlighted, press Enter to select it.  You can also make a selection by typing "
    "the first letter of the desired feature.";
constexpr const char* MenuHelpSecondLine =
    "If the highlighted item is the name of a secondary menu, the second line shows that menu's available "
    "features.  Otherwise, the second line describes the highlighted feature.";

void set_bar_colours(Console& con) { set_colours(con, false, MAGENTA, LIGHT_GREY); }
void set_highlight_colours(Console& con) { set_colours(con, true, MAGENTA, BROWN); }
void set_second_line_colours(Console& con) { set_colours(con, false, MAGENTA, BROWN); }

// Adds up the widths of the names before item, each with its two blanks, so it must keep to the
// spacing of put_item_names. On the student's Main Menu "Reports" is item 2: "Lessons" takes 7 + 2
// and "Tests" 5 + 2, which gives column 16.
int item_column(const Menu& menu, int item) {
    int col = 0;
    for (int i = 0; i < item; ++i) col += static_cast<int>(std::strlen(menu.item_name[static_cast<std::size_t>(i)])) + 2;
    return col;
}

const char* item_name(const Menu& menu, int item) { return menu.item_name[static_cast<std::size_t>(item)]; }
// Valid only for item below menu.count: the unused entries after it are zero, which the driver
// would take for menu 0.
int item_target(const Menu& menu, int item) { return menu.item_action[static_cast<std::size_t>(item)]; }

// Repaints one name in place without touching the rest of the bar. Moving the highlight therefore
// takes two calls, one to clear the old item and one to mark the new.
void show_item(Program& program, const Menu& menu, int item, bool highlighted) {
    if (!program.menus.menu_show) return;
    Console& con = program.ctx.console;
    screen_move(con, BAR_ROW, item_column(menu, item));
    if (highlighted) {
        set_highlight_colours(con);
        screen_puts(con, item_name(menu, item));
        set_bar_colours(con);
        screen_puts(con, "  ");
    } else {
        set_bar_colours(con);
        screen_puts(con, item_name(menu, item));
    }
    set_normal_colours(con);
}

// Each item name is followed by two blanks, on the bar and on the second line.
void put_item_names(Console& con, const Menu& menu) {
    for (int i = 0; i < menu.count; ++i) {
        screen_puts(con, item_name(menu, i));
        screen_puts(con, "  ");
    }
}

// Draws the header and the bar but not the second line, which menu_run adds through
// show_second_line. It goes by menu_show as it stands, so a caller returning from an action
// refreshes the flag first.
void draw_menu(Program& program, const Menu& menu, const char* esc_target, int current) {
    if (!program.menus.menu_show) return;
    Console& con = program.ctx.console;
    screen_header(program.ctx, menu.title, esc_target);
    set_bar_colours(con);
    screen_move(con, BAR_ROW, 0);
    screen_clear_line(con);
    put_item_names(con, menu);
    show_item(program, menu, current, true);
}

// For an action its own text, for a secondary menu that menu's items.
void show_second_line(Program& program, const Menu& menu, int item) {
    if (!program.menus.menu_show) return;
    Console& con = program.ctx.console;
    set_second_line_colours(con);
    screen_move(con, SECOND_LINE_ROW, 0);
    screen_clear_line(con);
    const int target = item_target(menu, item);
    if (target < 0) {
        // The action number is stored negated, so an entry of -2 reads actions[2]. The table comes
        // from program.menus rather than MenuActions so that a substituted table supplies its own
        // texts.
        screen_puts(con, program.menus.actions[static_cast<std::size_t>(-target)].second_line);
    } else {
        put_item_names(con, Menus[static_cast<std::size_t>(target)]);
    }
    set_normal_colours(con);
}

void show_menu_help(Console& con) {
    constexpr int top = 7, left = 3, bottom = 21, right = 76;
    set_normal_colours(con);
    draw_frame(con, {top, left, bottom, right}, false, FrameStyle::FRAME_PANEL);
    // Both calls below share column, and the second also gets the row returned by the first, so
    // the two texts flow on as one paragraph.
    int column = left + 2;
    int row = print_paragraph(con, MenuHelpFirst, Align::LEFT, {top, left, bottom, right}, nullptr,
                              &column);
    row = print_paragraph(con, MenuHelpFirstMore, Align::LEFT, {top, left, bottom, right}, &row,
                          &column);
    row += 2;
    row = print_paragraph(con, MenuHelpSelect, Align::LEFT, {top, left, bottom, right}, &row);
    row += 2;
    print_paragraph(con, MenuHelpSecondLine, Align::LEFT, {top, left, bottom, right}, &row);
}

// Waits up to five seconds for a key, leaving it waiting; true when none came.
bool menu_left_idle(Program& program) {
    Console& con = program.ctx.console;
    // Only the wait is skipped near midnight. The peek below still runs, so a key already pressed
    // keeps the panel away.
    if (clock_now(program.ctx.platform.clock) < LAST_IDLE_WAIT_START_CS)
        key_wait(con, MENU_IDLE_CS, true);
    return key_peek(con) == KEY_NONE;
}

int next_menu_key(Program& program) {
    std::string& pending = program.ctx.menu_keys_pending;
    if (pending.empty()) return key_read(program.ctx.console);
    // The cast keeps a queued byte above 127 from becoming a negative key code where char is
    // signed.
    const int key = static_cast<unsigned char>(pending.front());
    pending.erase(0, 1);
    return key;
}

bool is_letter(int key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

// Expects an ASCII letter, which callers ensure with is_letter or a literal. Lower case is folded
// to match the capitals that begin the item names: 'r' is 114 - 97 + 65 = 82, 'R'. If two names
// shared an initial, only the first could be reached by letter.
std::optional<int> item_by_letter(const Menu& menu, int letter) {
    const int upper = letter >= 'a' ? letter - 'a' + 'A' : letter;
    for (int i = 0; i < menu.count; ++i) {
        if (item_name(menu, i)[0] == upper) return i;
    }
    return std::nullopt;
}

// To be called again whenever an action or submenu may have added or used up queued keys, or
// drawing goes by an outdated flag.
void refresh_menu_show(Program& program) {
    program.menus.menu_show = program.ctx.menu_keys_pending.empty();
}

}  // namespace

void menu_run(Program& program, int menu_number, int parent) {
    Console& con = program.ctx.console;
    MenuState& menus = program.menus;
    const Menu& menu = Menus[static_cast<std::size_t>(menu_number)];
    const char* esc_target = parent < 0 ? TopMenuEscTarget : Menus[static_cast<std::size_t>(parent)].title;
    // Found from the item names, so a menu gains this behaviour simply by having an item that
    // begins with Q.
    const bool esc_means_quit = item_by_letter(menu, 'Q').has_value();
    int current = 0;
    draw_menu(program, menu, esc_target, current);
    for (;;) {
        refresh_menu_show(program);
        show_second_line(program, menu, current);
        // The flag belongs to the program, not to this menu, so the panel opens unasked once per
        // run. It stays set while queued keys hide the menus, and the idle wait is skipped then
        // too.
        if (menus.first_menu_help && menus.menu_show) {
            menus.first_menu_help = false;
            show_menu_help(con);
        } else if (program.ctx.menu_keys_pending.empty() && menu_left_idle(program)) {
            show_menu_help(con);
        }

        int key = next_menu_key(program);
        // As 'q' the key goes through the letter lookup below, which highlights Quit and runs it.
        // A queued Esc is treated alike, so one Esc too many in the queue would start quitting.
        if (key == KEY_ESC && esc_means_quit) key = 'q';
        if (is_letter(key)) {
            if (const auto item = item_by_letter(menu, key)) {
                current = *item;
                // A matching letter both moves to the item and selects it. One that matches
                // nothing stays as it is and ends in the beep.
                key = KEY_ENTER;
            }
        }
        switch (key) {
            case KEY_ENTER:
            case KEY_CTRL_ENTER: {
                const int target = item_target(menu, current);
                if (target < 0) {
                    int row = 0;
                    int col = 0;
                    // The action and the redraw both move the cursor, so its position is kept here
                    // and put back afterwards.
                    screen_where(con, row, col);
                    menus.actions[static_cast<std::size_t>(-target)].run(program, menu.title);
                    // An action may have queued keys. After Esc in an option question the queue
                    // holds an Esc, so this menu is not redrawn, the next pass takes that Esc and
                    // returns, and the parent menu draws itself again.
                    refresh_menu_show(program);
                    draw_menu(program, menu, esc_target, current);
                    screen_move(con, row, col);
                } else {
                    menu_run(program, target, menu_number);
                    refresh_menu_show(program);
                    draw_menu(program, menu, esc_target, current);
                    show_second_line(program, menu, current);
                }
                break;
            }
            // Reached only in menus without a Quit item; returning hands control to the menu_run
            // call that opened this one.
            case KEY_ESC:
                set_normal_colours(con);
                return;
            case KEY_SPACE:
            case KEY_RIGHT:
                show_item(program, menu, current, false);
                // Wraps round: with 7 items, 6 goes on to 0, and the left arrow takes 0 back to 6.
                current = current + 1 < menu.count ? current + 1 : 0;
                show_item(program, menu, current, true);
                break;
            case KEY_LEFT:
                show_item(program, menu, current, false);
                current = current > 0 ? current - 1 : menu.count - 1;
                show_item(program, menu, current, true);
                break;
            default:
                play_effect(program.ctx.sound, Effect::EFFECT_BEEP);
                break;
        }
    }
}

}  // namespace kw
