// Start-up, the screen restore and the fatal error screen.
#include "shell/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "assessment/test_files.h"
#include "platform/keys.h"
#include "records/history_store.h"
#include "records/layout_file.h"
#include "screen/box_drawing.h"
#include "shell/history_access.h"
#include "shell/instructor.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "shell/session_end.h"
#include "shell/sign_in.h"

namespace kw {
namespace {

// The file's name goes into the blanks after "File ", left-aligned in
// eight characters, as the old message had it.
constexpr const char* MissingFileTemplate =
    "File         cannot be opened.  The files KW.HLP and KWJ.HIS must be in the folder the "
    "program was started in; keywright-install DIR makes them.";

// A file that is there but cannot be read is not helped by making the
// files again: the system's reason says what to put right.
constexpr const char* RefusedFileFormat = "File %s is in this folder but cannot be opened: %s.";

// A history file of the wrong size would be damaged further by the
// fixed-offset writes of a save, so it is refused before anything is read.
constexpr const char* DamagedHistoryText =
    "File KWJ.HIS is damaged: it is not 15466 bytes long.  Nothing has been written to it; put "
    "back a good copy of the file.";

// Two copies on one class's files would each save over the other's
// students, so the second is turned away before it writes anything.
constexpr const char* AlreadyRunningText =
    "Keywright IV is already running in this folder, in another window or for another user.  "
    "Only one copy at a time may use the class's history; end the other one first.";

// A lock name that leads elsewhere would let a copy that found the lock
// another way start beside this one.
constexpr const char* UnsafeLockText =
    "KWJ.LCK in this folder is not a plain file (a folder or a link), so the lock that keeps a "
    "second copy out cannot be taken safely.  Remove it; Keywright IV makes a new one.";

void clear_screen(Console& con) {
    screen_move(con, 0, 0);
    screen_clear_rest(con);
}

void check_history_file(Program& program) {
    if (!program.ctx.files.can_read(HISTORY_FILE_NAME))
        fatal_exit(program, FatalKind::FATAL_HISTORY_FILE);
    if (program.ctx.files.size_of(HISTORY_FILE_NAME) != HISTORY_FILE_BYTES)
        fatal_exit(program, FatalKind::FATAL_HISTORY_DAMAGED);
    // Where the file system has no locks the program runs unguarded: every
    // save still checks the file as it is before it changes it.
    const LockStatus lock =
        program.ctx.files.lock_installation(HISTORY_LOCK_NAME, HISTORY_FILE_NAME);
    if (lock == LockStatus::HELD_ELSEWHERE)
        fatal_exit(program, FatalKind::FATAL_ALREADY_RUNNING);
    if (lock == LockStatus::UNSAFE) fatal_exit(program, FatalKind::FATAL_LOCK_UNSAFE);
    // Copies that saves and encryptions cut short by a crash left behind
    // would pile up.
    if (lock == LockStatus::LOCKED) {
        program.ctx.files.remove_stale_copies(HISTORY_FILE_NAME);
        program.ctx.files.remove_stale_copies_with_suffix(TEST_FILE_SUFFIX);
    }
    const HistoryImage image = open_history_or_exit(program);
    program.ctx.header = read_history_header(header_block(image));
    program.shell.header_at_start = program.ctx.header;
    // Told now rather than after a whole session that cannot be kept.
    if (const WriteResult saving = program.ctx.files.can_replace(HISTORY_FILE_NAME); !saving.ok()) {
        WriteResult notice = saving;
        notice.message += ", so nothing done in this run can be saved.";
        show_save_failure(program.ctx.console, notice);
    }
}

bool is_instructor_option(char c) { return c == 'i' || c == 'I'; }

}  // namespace

std::string layout_usage(const Files& files) {
    const std::string change = "keywright-install --layout qwerty|dvorak|colemak DIR";
    if (!files.exists(HISTORY_FILE_NAME)) {
        return "No class in this folder.  A class learns the QWERTY keyboard layout unless\n" +
               change + " chose another.\n";
    }
    const LayoutChoice choice = read_layout_file(files);
    if (!choice.notice.empty()) {
        return std::string(LAYOUT_FILE_NAME) +
               " in this folder is damaged, so its class learns the QWERTY layout;\n" + change +
               " chooses again.\n";
    }
    return "The class in this folder learns the " + std::string(choice.layout->title) +
           " keyboard layout;\n" + change + " changes it.\n";
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    if (args.empty()) return line;
    if (args[0].starts_with("-")) {
        // The letter i goes with the other option letter, in either order.
        for (const char c : std::string_view(args[0]).substr(1)) {
            if (is_instructor_option(c)) {
                line.ask_instructor_password = true;
            } else if (line.option_char == 0) {
                line.option_char = c;
            }
        }
        if (args.size() >= 2) line.instructor_password = args[1];
    } else {
        line.instructor_password = args[0];
    }
    return line;
}

void startup(Program& program, const CommandLine& command_line) {
    Console& con = program.ctx.console;
    Terminal& terminal = program.ctx.platform.terminal;
    sound_install(program.ctx.sound, program.ctx.platform.speaker);
    program.shell.saved_video_mode = terminal.video_mode() & 0xFF;
    const int mode = program.shell.saved_video_mode;
    if (mode == VIDEO_MODE_MONO || mode == VIDEO_MODE_MONO_EGA) {
        con.colour_mode = false;
        terminal.set_video_mode(VIDEO_MODE_MONO);
        screen_reverse(con, false);
    } else if (command_line.option_char == 'B' || command_line.option_char == 'b') {
        con.colour_mode = false;
        terminal.set_video_mode(VIDEO_MODE_BW80);
    } else {
        con.colour_mode = true;
        terminal.set_video_mode(VIDEO_MODE_CO80);
        screen_set_attr(con, BLUE, LIGHT_GREY, true, false);
        clear_screen(con);
    }
    cursor_hide(con);
    set_keyboard_lock(con, LOCK_CAPS, false);
    set_keyboard_lock(con, LOCK_NUM, false);
    clear_screen(con);
    if (!program.ctx.files.can_read(HELP_FILE_NAME))
        fatal_exit(program, FatalKind::FATAL_HELP_FILE);
    check_history_file(program);
    // The keyboard layout the class is taught on; a damaged choice is told
    // here, once, and the class goes on with QWERTY.
    const LayoutChoice choice = read_layout_file(program.ctx.files);
    program.ctx.layout = choice.layout;
    if (!choice.notice.empty()) show_notice(con, choice.notice);
    program.ctx.record.name.clear();
}

void restore_screen(Program& program) {
    Console& con = program.ctx.console;
    clear_screen(con);
    cursor_underline(con);
    sound_remove(program.ctx.sound, program.ctx.platform.speaker);
    program.ctx.platform.terminal.restore_video_mode(program.shell.saved_video_mode);
    // Setting the mode clears the screen to normal video.
    std::fill(&con.grid[0][0], &con.grid[0][0] + SCREEN_ROWS * SCREEN_COLS, Cell{0x20, ATTR_NORMAL});
}

void fatal_exit(Program& program, FatalKind kind) {
    restore_screen(program);
    Console& con = program.ctx.console;
    char text[256];
    int width = 50;
    int height = 6;
    switch (kind) {
        case FatalKind::FATAL_HISTORY_FILE:
        case FatalKind::FATAL_HELP_FILE: {
            const char* name =
                kind == FatalKind::FATAL_HISTORY_FILE ? HISTORY_FILE_NAME : HELP_FILE_NAME;
            const ReadCheck check = program.ctx.files.check_readable(name);
            if (check.status == ReadStatus::REFUSED) {
                std::snprintf(text, sizeof text, RefusedFileFormat, name, check.reason.c_str());
                break;
            }
            std::strncpy(text, MissingFileTemplate, sizeof text - 1);
            text[sizeof text - 1] = '\0';
            const std::size_t length = std::strlen(name);
            std::memcpy(text + 5, name, length);
            text[5 + length] = ' ';
            break;
        }
        case FatalKind::FATAL_INSTRUCTOR_PASSWORD:
            std::strcpy(text, "Invalid password for Instructor Mode.");
            width = 42;
            height = 3;
            break;
        case FatalKind::FATAL_INITIAL_TEST:
            std::strcpy(text, "initial.tst can not be found.");
            width = 36;
            height = 3;
            break;
        case FatalKind::FATAL_HISTORY_DAMAGED:
            std::strcpy(text, DamagedHistoryText);
            break;
        case FatalKind::FATAL_ALREADY_RUNNING:
            std::strcpy(text, AlreadyRunningText);
            break;
        case FatalKind::FATAL_LOCK_UNSAFE:
            std::strcpy(text, UnsafeLockText);
            break;
    }
    centred_message_box(con, text, width, height);
    // The shell's prompt comes on the row below the box's bottom border; a
    // fixed row 14 would have it overwrite the border of the taller box.
    const int box_top = (SCREEN_ROWS - height) / 2;
    screen_move(con, box_top + height, 0);
    program.ctx.platform.terminal.print_to_shell(con.grid, con.row, con.col);
    program.ctx.platform.process.exit_program(1);
}

void run_program(Program& program, const CommandLine& command_line) {
    startup(program, command_line);
    if (command_line.instructor_password)
        instructor_entry(program, *command_line.instructor_password);
    if (command_line.ask_instructor_password) {
        if (const auto password = ask_instructor_password(program))
            instructor_entry(program, *password);
    } else if (sign_in(program) == 0) {
        program.shell.session_start_time = clock_now(program.ctx.platform.clock);
        program.shell.signed_in = true;
        // The Main Menu is left only through Quit, which ends the program
        // unless the student goes back to the menu.
        menu_run(program, MENU_MAIN, -1);
    }
    for (;;) session_end(program, "");
}

}  // namespace kw
