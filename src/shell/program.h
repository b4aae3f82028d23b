// Everything the program holds for one run, gathered in one place that main
// (or a test) owns: the machine it runs on, the screen, the activity and
// typing state, the sound queue and the history in memory.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "platform/platform.h"
#include "records/history_file.h"
#include "screen/console.h"
#include "shell/menu_state.h"
#include "sound/sound_queue.h"
#include "typing/activity.h"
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
    LineState line;
    KeystrokeClock keystroke_clock;
    SoundQueue sound;
    HistoryHeader header;
    StudentRecord record;
};

}  // namespace kw
