// Everything the program holds for one run, gathered in one place that main
// (or a test) owns: the session context every activity shares, and beside it
// the shell's own state and each activity's state.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "lessons/lesson_state.h"
#include "session/session_context.h"
#include "shell/instructor.h"
#include "shell/menu_state.h"
#include "shell/sign_in.h"

namespace kw {

struct ShellState {
    int saved_video_mode = 0;
    bool signed_in = false;
    std::int32_t session_start_time = 0;
    // The settings block as read at start; a save enters only the top
    // scores won since into the block as the file holds it then.
    HistoryHeader header_at_start;
};

struct Program {
    Program(Platform machine, Files& dir) : ctx(machine, dir) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    SessionContext ctx;
    ShellState shell;
    MenuState menus;
    LessonState lessons;
    GameState game;
    SignInState sign_in_state;
    InstructorState instructor;
};

}  // namespace kw
