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
template <ActionNumber Action, HelpTopic Topic>
void menu_help(Program& program, const char* menu_title) {
    help_screen(program, Topic, MenuActions[Action].second_line, menu_title);
}

// The instructor's help, read to its end, goes on to the files of the class
// and how to write a test file, which only a teacher needs.
void instructor_help(Program& program, const char* menu_title) {
    const char* title = MenuActions[ACTION_INSTRUCTOR_MAIN_HELP].second_line;
    if (help_screen(program, HELP_INSTRUCTOR_MAIN_MENU, title, menu_title) == HELP_READ_TO_END)
        help_screen(program, HELP_FILES, title, menu_title);
}

// The introduction again; Esc there leads on back to the Main Menu.
void review_introduction(Program& program, const char*) {
    if (help_screen(program, HELP_INTRODUCTION, MenuActions[ACTION_REVIEW_INTRODUCTION].second_line,
                    "Main Menu") == HELP_LEFT_ESC)
        menu_keys_set(program.ctx.menu_keys_pending, MENU_KEYS_BACK);
}

// Each option asks its question under a header with its own second line;
// Esc there leads back to the Main Menu.
template <ActionNumber Action, int (*Ask)(SessionContext&)>
void option(Program& program, const char*) {
    screen_header(program.ctx, MenuActions[Action].second_line, "Main Menu");
    Ask(program.ctx);
}

void name_option(Program& program, const char*) {
    screen_header(program.ctx, MenuActions[ACTION_NAME].second_line, "Main Menu");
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
    {"Main Menu", 7, {"Lessons", "Tests", "Reports", "Options", "Game", "Help", "Quit"},
     {opens(MENU_LESSONS), opens(MENU_TESTS), opens(MENU_REPORTS), opens(MENU_OPTIONS),
      opens(MENU_GAME), runs(ACTION_MAIN_HELP), runs(ACTION_QUIT)}},
    {"Lessons Menu", 3, {"Practice", "Fingering", "Help", "", "", "", ""},
     {runs(ACTION_PRACTICE_LESSON), runs(ACTION_FINGER_POSITIONING), runs(ACTION_LESSONS_HELP)}},
    {"Tests Menu", 4, {"Practice", "All-keys", "Disk", "Help", "", "", ""},
     {runs(ACTION_PRACTICE_TEST), runs(ACTION_ALL_KEYS_TEST), runs(ACTION_DISK_TEST),
      runs(ACTION_TESTS_HELP)}},
    {"Reports Menu", 4, {"Progress", "Speed", "Accuracy", "Help", "", "", ""},
     {runs(ACTION_PROGRESS_REPORT), runs(ACTION_SPEED_GRAPH), runs(ACTION_ACCURACY_GRAPH),
      runs(ACTION_REPORTS_HELP)}},
    {"Options Menu", 7, {"WPM", "Time", "Drills", "Sound", "Name", "Intro", "Help"},
     {runs(ACTION_SPEED_GOAL), runs(ACTION_PRACTICE_GOAL), runs(ACTION_DRILLS), runs(ACTION_SOUND),
      runs(ACTION_NAME), runs(ACTION_REVIEW_INTRODUCTION), runs(ACTION_OPTIONS_HELP)}},
    {"Game Menu", 3, {"Play", "Scores", "Help", "", "", "", ""},
     {runs(ACTION_PLAY_GAME), runs(ACTION_SCORE_BOARD), runs(ACTION_GAME_HELP)}},
    {"Main Menu", 6, {"Encrypt", "Reports", "Password", "Delete", "Help", "Quit", ""},
     {runs(ACTION_ENCRYPT), opens(MENU_INSTRUCTOR_REPORTS), runs(ACTION_TEACHER_PASSWORD),
      runs(ACTION_REMOVE_STUDENT), runs(ACTION_INSTRUCTOR_MAIN_HELP), runs(ACTION_QUIT)}},
    {"Reports Menu", 5, {"Composite", "Progress", "Speed", "Accuracy", "Help", "", ""},
     {runs(ACTION_CLASS_SUMMARY), runs(ACTION_INSTRUCTOR_PROGRESS_REPORT),
      runs(ACTION_INSTRUCTOR_SPEED_GRAPH), runs(ACTION_INSTRUCTOR_ACCURACY_GRAPH),
      runs(ACTION_INSTRUCTOR_REPORTS_HELP)}},
}};

constexpr std::array<MenuAction, ACTION_COUNT> MenuActions = {{
    {ACTION_NONE, "", no_action},
    {ACTION_MAIN_HELP, "Information about Main Menu", menu_help<ACTION_MAIN_HELP, HELP_MAIN_MENU>},
    {ACTION_QUIT, "Exit Keywright IV", quit_action},
    {ACTION_PRACTICE_LESSON, "Practice Lesson", practice_lesson},
    {ACTION_FINGER_POSITIONING, "Finger Positioning Lesson", finger_positioning},
    {ACTION_LESSONS_HELP, "Information about Lessons Menu",
     menu_help<ACTION_LESSONS_HELP, HELP_LESSONS_MENU>},
    {ACTION_PRACTICE_TEST, "Practice Test", practice_test_action},
    {ACTION_ALL_KEYS_TEST, "All-keys Test", all_keys_test_action},
    {ACTION_DISK_TEST, "Disk Test", disk_test_action},
    {ACTION_TESTS_HELP, "Information about Tests Menu",
     menu_help<ACTION_TESTS_HELP, HELP_TESTS_MENU>},
    {ACTION_PROGRESS_REPORT, "Progress Report", progress_report},
    {ACTION_SPEED_GRAPH, "Speed Graph", speed_graph},
    {ACTION_ACCURACY_GRAPH, "Accuracy Graph", accuracy_graph},
    {ACTION_REPORTS_HELP, "Information about Reports Menu",
     menu_help<ACTION_REPORTS_HELP, HELP_REPORTS_MENU>},
    {ACTION_SPEED_GOAL, "Change speed goal", option<ACTION_SPEED_GOAL, opt_speed_goal>},
    {ACTION_PRACTICE_GOAL, "Adjust practice goal", option<ACTION_PRACTICE_GOAL, opt_practice_goal>},
    {ACTION_DRILLS, "Change duration of lessons", option<ACTION_DRILLS, opt_drills>},
    {ACTION_SOUND, "Turn sound on and off", option<ACTION_SOUND, opt_sound>},
    {ACTION_NAME, "Change your name", name_option},
    {ACTION_REVIEW_INTRODUCTION, "Review Keywright IV introduction", review_introduction},
    {ACTION_OPTIONS_HELP, "Information about Options Menu",
     menu_help<ACTION_OPTIONS_HELP, HELP_OPTIONS_MENU>},
    {ACTION_PLAY_GAME, "Glyph Raiders (R)", play_game},
    {ACTION_SCORE_BOARD, "Score board", score_board},
    {ACTION_GAME_HELP, "Information about Game Menu", menu_help<ACTION_GAME_HELP, HELP_GAME_MENU>},
    {ACTION_ENCRYPT, "Encrypt a test file on disk", encrypt},
    {ACTION_TEACHER_PASSWORD, "Change teacher password", change_teacher_password},
    {ACTION_REMOVE_STUDENT, "Remove a student from history", remove_from_history},
    {ACTION_INSTRUCTOR_MAIN_HELP, "Information about Main Menu", instructor_help},
    {ACTION_CLASS_SUMMARY, "Summary of disk test for all students", class_summary},
    {ACTION_INSTRUCTOR_PROGRESS_REPORT, "Progress Report", instructor_progress_report},
    {ACTION_INSTRUCTOR_SPEED_GRAPH, "Speed Graph", instructor_speed_graph},
    {ACTION_INSTRUCTOR_ACCURACY_GRAPH, "Accuracy Graph", instructor_accuracy_graph},
    {ACTION_INSTRUCTOR_REPORTS_HELP, "Information about Reports Menu",
     menu_help<ACTION_INSTRUCTOR_REPORTS_HELP, HELP_INSTRUCTOR_REPORTS_MENU>},
}};

namespace {

// Items run actions by their number and the helps and options find their
// own second line by it, so every entry must stand at its number.
constexpr bool actions_at_their_numbers() {
    for (std::size_t i = 0; i < MenuActions.size(); ++i)
        if (MenuActions[i].number != static_cast<int>(i)) return false;
    return true;
}
static_assert(actions_at_their_numbers());

}  // namespace

}  // namespace kw
