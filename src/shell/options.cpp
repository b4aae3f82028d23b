// The option questions: a choice list opened on the current setting, and
// the name entry of sign-in held against the whole class.
#include "shell/options.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "records/history_file.h"
#include "screen/choice_list.h"
#include "session/menu_keys.h"
#include "session/session_context.h"
#include "shell/goal_lists.h"
#include "shell/program.h"
#include "shell/sign_in.h"
#include "sound/sound_queue.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

constexpr const char* DrillsPrompt = "Select the number of drills in a lesson";
constexpr const char* SoundPrompt = "Choose whether you want sound in this program";

constexpr const char* DrillItems[] = {" 5", "10", "15", "20"};
constexpr const char* SoundItems[] = {"Sound", "No sound"};
constexpr int DRILLS_STEP = 5;

// The answer to a list option opened on current, or -1 after Esc with the
// Esc queued for the menus.
int ask(SessionContext& ctx, std::span<const char* const> items, int width, int current,
        const char* prompt) {
    const int last = static_cast<int>(items.size()) - 1;
    const int answer =
        choice_list(ctx.console, ctx.sound, items, width, 0, std::clamp(current, 0, last), prompt);
    if (answer < 0) menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
    return answer;
}

// Stores value in field; only a real change marks the record changed.
bool store_setting(SessionContext& ctx, std::uint8_t& field, int value) {
    if (field == value) return false;
    field = static_cast<std::uint8_t>(value);
    ctx.record_changed = true;
    return true;
}

}  // namespace

int opt_speed_goal(SessionContext& ctx) {
    const SpeedGoalList list(MIN_SPEED_GOAL_WPM, MAX_SPEED_GOAL_ITEMS);
    const int current = (bounded_speed_goal(ctx.record) - MIN_SPEED_GOAL_WPM) / SPEED_GOAL_STEP_WPM;
    const int answer = ask(ctx, list.items(), 9, current, SpeedGoalPrompt);
    if (answer < 0) return -1;
    if (store_setting(ctx, ctx.record.speed_goal,
                      SPEED_GOAL_STEP_WPM * answer + MIN_SPEED_GOAL_WPM)) {
        // The mastery thresholds are capped by the speed goal.
        update_mastery_wpm(ctx.record, ctx.typing.session, 0);
        update_mastery_wpm(ctx.record, ctx.typing.session, 1);
    }
    return 0;
}

int opt_practice_goal(SessionContext& ctx) {
    const int answer = ask(ctx, PracticeGoalItems, 8, ctx.record.practice_goal, PracticeGoalPrompt);
    if (answer < 0) return -1;
    store_setting(ctx, ctx.record.practice_goal, answer);
    return 0;
}

int opt_drills(SessionContext& ctx) {
    const int current = bounded_drills_per_lesson(ctx.record) / DRILLS_STEP - 1;
    const int answer = ask(ctx, DrillItems, 3, current, DrillsPrompt);
    if (answer < 0) return -1;
    store_setting(ctx, ctx.record.drills_per_lesson, DRILLS_STEP * (answer + 1));
    return 0;
}

int opt_sound(SessionContext& ctx) {
    play_effect(ctx.sound, Effect::EFFECT_BEEP);
    const int answer = ask(ctx, SoundItems, 9, ctx.record.sound_on == 1 ? 0 : 1, SoundPrompt);
    if (answer < 0) return -1;
    const bool sound = answer == 0;
    store_setting(ctx, ctx.record.sound_on, sound ? 1 : 0);
    ctx.sound.enabled = sound;
    if (sound && !ctx.sound.installed) sound_install(ctx.sound, ctx.platform.speaker);
    if (!sound && ctx.sound.installed) sound_remove(ctx.sound, ctx.platform.speaker);
    // The second beep lets the student hear the new setting.
    play_effect(ctx.sound, Effect::EFFECT_BEEP);
    return 0;
}

int opt_change_name(Program& program) {
    SignInState& state = program.sign_in_state;
    const int registered = load_registered_names(program);
    // A student registered in this run is not on file yet: their name goes
    // after the registered ones, so that it is refused like theirs.
    const int own = state.new_student ? registered + 1 : program.ctx.student_slot + 1;
    const int count = std::max(registered, own);
    state.names[static_cast<std::size_t>(std::clamp(own, 1, MAX_STUDENTS))] =
        program.ctx.record.name.str();
    if (enter_new_name(program, count) < 0) {
        menu_keys_set(program.ctx.menu_keys_pending, MENU_KEYS_BACK);
        return -1;
    }
    program.ctx.record_changed = true;
    return 0;
}

}  // namespace kw
