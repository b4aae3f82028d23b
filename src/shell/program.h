// Everything the program holds for one run, gathered in one place that main
// (or a test) owns: the machine it runs on, the screen, the activity and
// typing state, the sound queue and the history in memory.
#pragma once

#include <cstdint>

#include "lessons/lesson_state.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "records/history_header.h"
#include "records/result_entry.h"
#include "records/results_table.h"
#include "records/sign_in.h"
#include "records/student_record.h"
#include "screen/console.h"
#include "shell/menu_state.h"
#include "sound/sound_queue.h"
#include "textgen/text_gen_state.h"
#include "typing/activity.h"
#include "typing/key_stats.h"
#include "typing/keystroke_clock.h"
#include "typing/type_line.h"

namespace kw {

struct ShellState {
    int saved_video_mode = 0;
    bool signed_in = false;
    std::int32_t session_start_time = 0;
};

struct Program {
    Program(Platform machine, Files& dir)
        : platform(machine), files(dir), console(machine.terminal, machine.keyboard) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform platform;
    Files& files;
    Console console;
    ShellState shell;
    MenuState menus;
    ActivityState activity;
    LessonState lessons;
    LineState line;
    KeystrokeClock keystroke_clock;
    SoundQueue sound;
    TextGenState textgen;  // the token state, one for every activity that generates text
    HistoryHeader header;
    StudentRecord record;
    SignInState sign_in_state;
    std::int16_t student_slot = -1;  // 0-7 once a student was chosen
    bool record_changed = false;     // settings or top scores changed: offer to save
    std::int32_t today = 0;          // day number of this run
    SessionKeyCounts session;
    TestKeyCounts test_counts;
    ResultEntry current_result;      // the test in progress
    std::uint16_t letter_weight_sum = 0;
    int practice_limit = PRACTICE_LIMIT;
};

}  // namespace kw
