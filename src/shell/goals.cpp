// The goal questions of a new student and the question where to begin.
#include "shell/goals.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/choice_list.h"
#include "session/menu_keys.h"
#include "session/session_context.h"
#include "shell/goal_lists.h"
#include "shell/program.h"

namespace kw {
namespace {

constexpr const char* ExitTarget = "Exit Keywright IV";
constexpr int SPEED_GOAL_ITEMS = 8;
// " 3 -  4" hours a week, until the student says otherwise.
constexpr int DEFAULT_PRACTICE_GOAL = 1;

constexpr const char* BeginItems[] = {"Practice Lesson", "Practice Test", "Main Menu"};
// The Main Menu's keys for each answer, in the order of the items.
constexpr std::array<std::string_view, 3> BeginKeys = {MENU_KEYS_LESSONS_PRACTICE,
                                                       MENU_KEYS_TESTS_PRACTICE, ""};

}  // namespace

int set_goals(SessionContext& ctx) {
    StudentRecord& record = ctx.record;
    screen_header(ctx, "Speed Goal", ExitTarget);
    const int level = std::min<int>(record.start_level, START_LEVEL_TOUCH_TYPIST);
    // Each level of experience starts the ranges ten words a minute higher.
    const int first_wpm = SPEED_GOAL_STEP_WPM * level + MIN_SPEED_GOAL_WPM;
    const SpeedGoalList list(first_wpm, SPEED_GOAL_ITEMS);
    // A touch typist keeps the goal the initial test gave.
    if (level < START_LEVEL_TOUCH_TYPIST)
        record.speed_goal = static_cast<std::uint8_t>(first_wpm + SPEED_GOAL_STEP_WPM);
    // A touch typist slower than the lowest range has it selected.
    const int selected = record.speed_goal >= MAX_SPEED_GOAL_WPM
                             ? SPEED_GOAL_ITEMS - 1
                             : std::max(0, record.speed_goal / SPEED_GOAL_STEP_WPM - 1 - level);
    const int speed = choice_list(ctx.console, ctx.sound, list.items(), 9, 0,
                                  std::min(selected, SPEED_GOAL_ITEMS - 1), SpeedGoalPrompt);
    if (speed < 0) return -1;
    record.speed_goal = static_cast<std::uint8_t>(first_wpm + SPEED_GOAL_STEP_WPM * speed);

    screen_header(ctx, "Practice Goal", ExitTarget);
    const int practice = choice_list(ctx.console, ctx.sound, PracticeGoalItems, 8, 0,
                                     DEFAULT_PRACTICE_GOAL, PracticeGoalPrompt);
    if (practice < 0) return -1;
    record.practice_goal = static_cast<std::uint8_t>(practice);
    return 0;
}

void where_to_begin(Program& program, int top) {
    SessionContext& ctx = program.ctx;
    const int answer = choice_list(ctx.console, ctx.sound, BeginItems, 17, top, 0,
                                   "Where would you like to begin");
    // Esc is Quit to the Main Menu.
    menu_keys_set(ctx.menu_keys_pending,
                  answer < 0 ? MENU_KEYS_BACK : BeginKeys[static_cast<std::size_t>(answer)]);
    // The Main Menu goes straight on without being drawn.
    program.menus.menu_show = ctx.menu_keys_pending.empty();
}

}  // namespace kw
