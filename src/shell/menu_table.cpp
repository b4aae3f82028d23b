// The menu table, the action table, and the actions that live in the shell
// itself. Within each menu the items begin with different letters, since a
// letter chooses the item it begins.
#include "shell/menu_table.h"

#include "assessment/disk_test_summary.h"
#include "assessment/test_files.h"
#include "assessment/typing_tests.h"
#include "game/game_run.h"
#include "lessons/finger_positioning.h"
#include "lessons/practice_lesson.h"
#include "shell/help_screen.h"
#include "shell/help_topics.h"
#include "shell/instructor.h"
#include "shell/options.h"
#include "shell/program.h"
#include "shell/report_actions.h"
#include "shell/session_end.h"
#include "shell/startup.h"

namespace kw {
namespace {

// Action 0 numbers no menu item; the table keeps the slot so that an item's
// number is its index.
void no_action(Program&, const char*) {}

// Ends the program through session end, which offers to save; it comes
// back only when the user chooses to return to the menu.
void quit_action(Program& program, const char* menu_title) { session_end(program, menu_title); }

void practice_lesson(Program& program, const char* menu_title) {
    practice_lesson_action(program.ctx, program.lessons, menu_title);
}

void finger_positioning(Program& program, const char* menu_title) {
    finger_positioning_action(program.ctx, menu_title);
}

// A menu's help: its topic under the action's own second line, with the
// menu as the way back.
template <int ActionNumber, HelpTopic Topic>
void menu_help(Program& program, const char* menu_title) {
    help_screen(program, Topic, MenuActions[ActionNumber].second_line, menu_title);
}

// The instructor's help, read to its end, goes on to the files of the class
// and how to write a test file, which only a teacher needs.
void instructor_help(Program& program, const char* menu_title) {
    const char* title = MenuActions[27].second_line;
    if (help_screen(program, HELP_INSTRUCTOR_MAIN_MENU, title, menu_title) == HELP_READ_TO_END)
        help_screen(program, HELP_FILES, title, menu_title);
}

// The introduction again; Esc there leads on back to the Main Menu.
void review_introduction(Program& program, const char*) {
    if (help_screen(program, HELP_INTRODUCTION, MenuActions[19].second_line, "Main Menu") ==
        HELP_LEFT_ESC)
        menu_keys_set(program.ctx.menu_keys_pending, MENU_KEYS_BACK);
}

// Each option asks its question under a header with its own second line;
// Esc there leads back to the Main Menu.
template <int ActionNumber, int (*Ask)(SessionContext&)>
void option(Program& program, const char*) {
    screen_header(program.ctx, MenuActions[ActionNumber].second_line, "Main Menu");
    Ask(program.ctx);
}

void name_option(Program& program, const char*) {
    screen_header(program.ctx, MenuActions[18].second_line, "Main Menu");
    opt_change_name(program);
}

void play_game(Program& program, const char* menu_title) {
    play_game_action(program.ctx, program.game, menu_title);
}

void score_board(Program& program, const char*) { score_board_action(program.ctx); }

void progress_report(Program& program, const char*) {
    student_report_action(program, Report::PROGRESS);
}
void speed_graph(Program& program, const char*) { student_report_action(program, Report::SPEED); }
void accuracy_graph(Program& program, const char*) {
    student_report_action(program, Report::ACCURACY);
}

void change_teacher_password(Program& program, const char* menu_title) {
    screen_header(program.ctx, "Change teacher password", menu_title);
    change_password(program);
}

void remove_from_history(Program& program, const char* menu_title) {
    remove_student_action(program, menu_title);
}

void class_summary(Program& program, const char*) {
    if (!disk_test_summary(program.ctx)) fatal_exit(program, FatalKind::FATAL_HISTORY_FILE);
}

void instructor_progress_report(Program& program, const char* menu_title) {
    instructor_report_action(program, Report::PROGRESS, menu_title);
}
void instructor_speed_graph(Program& program, const char* menu_title) {
    instructor_report_action(program, Report::SPEED, menu_title);
}
void instructor_accuracy_graph(Program& program, const char* menu_title) {
    instructor_report_action(program, Report::ACCURACY, menu_title);
}

void practice_test_action(Program& program, const char*) {
    practice_test(program.ctx);
}

void all_keys_test_action(Program& program, const char*) {
    all_keys_test(program.ctx);
}

void disk_test_action(Program& program, const char* menu_title) {
    disk_test(program.ctx, menu_title);
}

void encrypt(Program& program, const char* menu_title) { encrypt_action(program.ctx, menu_title); }

}  // namespace

const std::array<Menu, MENU_COUNT> Menus = {{
    {"Main Menu", 7, {"Lessons", "Tests", "Reports", "Options", "Game", "Help", "Quit"}, {1, 2, 3, 4, 5, -1, -2}},
    {"Lessons Menu", 3, {"Practice", "Fingering", "Help", "", "", "", ""}, {-3, -4, -5, 0, 0, 0, 0}},
    {"Tests Menu", 4, {"Practice", "All-keys", "Disk", "Help", "", "", ""}, {-6, -7, -8, -9, 0, 0, 0}},
    {"Reports Menu", 4, {"Progress", "Speed", "Accuracy", "Help", "", "", ""}, {-10, -11, -12, -13, 0, 0, 0}},
    {"Options Menu", 7, {"WPM", "Time", "Drills", "Sound", "Name", "Intro", "Help"}, {-14, -15, -16, -17, -18, -19, -20}},
    {"Game Menu", 3, {"Play", "Scores", "Help", "", "", "", ""}, {-21, -22, -23, 0, 0, 0, 0}},
    {"Main Menu", 6, {"Encrypt", "Reports", "Password", "Delete", "Help", "Quit", ""}, {-24, 7, -25, -26, -27, -2, 0}},
    {"Reports Menu", 5, {"Composite", "Progress", "Speed", "Accuracy", "Help", "", ""}, {-28, -29, -30, -31, -32, 0, 0}},
}};

const std::array<MenuAction, ACTION_COUNT> MenuActions = {{
    {"", no_action},
    {"Information about Main Menu", menu_help<1, HELP_MAIN_MENU>},
    {"Exit Keywright IV", quit_action},
    {"Practice Lesson", practice_lesson},
    {"Finger Positioning Lesson", finger_positioning},
    {"Information about Lessons Menu", menu_help<5, HELP_LESSONS_MENU>},
    {"Practice Test", practice_test_action},
    {"All-keys Test", all_keys_test_action},
    {"Disk Test", disk_test_action},
    {"Information about Tests Menu", menu_help<9, HELP_TESTS_MENU>},
    {"Progress Report", progress_report},
    {"Speed Graph", speed_graph},
    {"Accuracy Graph", accuracy_graph},
    {"Information about Reports Menu", menu_help<13, HELP_REPORTS_MENU>},
    {"Change speed goal", option<14, opt_speed_goal>},
    {"Adjust practice goal", option<15, opt_practice_goal>},
    {"Change duration of lessons", option<16, opt_drills>},
    {"Turn sound on and off", option<17, opt_sound>},
    {"Change your name", name_option},
    {"Review Keywright IV introduction", review_introduction},
    {"Information about Options Menu", menu_help<20, HELP_OPTIONS_MENU>},
    {"Glyph Raiders (R)", play_game},
    {"Score board", score_board},
    {"Information about Game Menu", menu_help<23, HELP_GAME_MENU>},
    {"Encrypt a test file on disk", encrypt},
    {"Change teacher password", change_teacher_password},
    {"Remove a student from history", remove_from_history},
    {"Information about Main Menu", instructor_help},
    {"Summary of disk test for all students", class_summary},
    {"Progress Report", instructor_progress_report},
    {"Speed Graph", instructor_speed_graph},
    {"Accuracy Graph", instructor_accuracy_graph},
    {"Information about Reports Menu", menu_help<32, HELP_INSTRUCTOR_REPORTS_MENU>},
}};

}  // namespace kw
