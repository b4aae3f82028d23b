// The program's entry and its ways out: the command line, setting up the
// screen and the keyboard, checking the help and history files, restoring
// the screen, and the fatal error screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kw {

class Files;
struct Program;

struct CommandLine {
    char option_char = 0;
    std::optional<std::string> instructor_password;
    // The option letter i: instructor mode, the password asked for on the
    // screen rather than given where any user can read it.
    bool ask_instructor_password = false;
};

enum class FatalKind {
    FATAL_HISTORY_FILE = 0,
    FATAL_HELP_FILE = 1,
    FATAL_INSTRUCTOR_PASSWORD = 2,
    FATAL_INITIAL_TEST = 3,
    FATAL_HISTORY_DAMAGED = 4,
    FATAL_ALREADY_RUNNING = 5,
    FATAL_LOCK_UNSAFE = 6,
};

inline constexpr const char* HELP_FILE_NAME = "KW.HLP";

// For --help: which keyboard layout the class in files' folder learns and
// how to change it, in lines of at most 80 characters.
std::string layout_usage(const Files& files);

// Splits the arguments after the program name.
CommandLine parse_command_line(const std::vector<std::string>& args);
void startup(Program& program, const CommandLine& command_line);
void restore_screen(Program& program);
[[noreturn]] void fatal_exit(Program& program, FatalKind kind);
// Runs the whole program; ends through the platform's process.
[[noreturn]] void run_program(Program& program, const CommandLine& command_line);

}  // namespace kw
