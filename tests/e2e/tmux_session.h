// The end-to-end tests' session with the real program, on the shared tmux
// driver (tools/tmux): every program started writes its standard error to a
// log, and every test says how its program ended; a sanitizer report in the
// log or an end left unchecked fails it. Beside it, the helpers the tests
// share: scratch directories, files, the installation and a new student.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tmux/shell_command.h"
#include "tmux/tmux_server.h"

namespace kw::e2e {

using tmux::inside_box;
using tmux::shell_quote;

// A scratch directory removed afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct PaneState {
    std::vector<std::string> rows;  // 25 rows of text
    int cursor_row = -1;
    int cursor_col = -1;
    bool dead = false;
};

class TmuxSession {
public:
    // term is the pane's TERM (tmux-256color, screen, ...).
    explicit TmuxSession(std::string term = "tmux-256color");
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Starts command in directory with a UTF-8 locale, in a window of the
    // given size, its standard error going to the log.
    void start(const std::string& directory, const std::string& command, int rows = 25, int cols = 80);
    // Starts an interactive shell with job control and the prompt "$ ",
    // for command lines typed into it. Its own messages stay on the pane;
    // a command line sends a program's standard error to the log with
    // 2>>"$KEYWRIGHT_STDERR_LOG".
    void start_shell(const std::string& directory);
    void resize(int rows, int cols);
    // Keys in tmux's send-keys form ("Enter", "Escape", "BSpace").
    void send(const std::vector<std::string>& keys);
    // The text as it is, every character a key, in one burst.
    void type(const std::string& text);
    // A key at a time, pace apart, for typing whose speed the program
    // measures: keys that reach it in the same hundredth of a second are
    // not timed.
    void type_paced(const std::string& text, std::chrono::milliseconds pace);
    PaneState state();
    // The pane with its colour codes.
    std::string coloured_rows();
    // The process the pane started.
    int pane_pid();
    // The program's own process, found under the pane's shell; 0 if none.
    int program_pid();
    // Polls until the predicate holds and returns that state; after
    // timeout_s the test fails, naming what it waited for.
    PaneState wait_for(const std::function<bool(const PaneState&)>& done, double timeout_s = 20,
                       const std::string& what = "the screen wanted");
    PaneState wait_for_text(const std::string& text, double timeout_s = 20);
    PaneState wait_until_dead(double timeout_s = 20);

    // Waits for the pane's program to end and checks its exit status and
    // the log.
    PaneState expect_exit(int status);
    // The same for a command whose shell prints "[exit N]" after it (see
    // report_exit) and stays to show where the program left the cursor.
    PaneState expect_reported_exit(int status);
    // The file the programs' standard error goes to.
    const std::string& stderr_log() const { return log_; }
    // The log from its first sanitizer report on, or empty.
    std::string sanitizer_report() const;

private:
    void launch(const std::string& directory, const std::string& command, int rows, int cols);
    // The status the pane's command ended with, once it has ended.
    std::optional<int> exit_status();
    ScratchDir dir_;  // the server's socket, the log and the status
    std::string log_;
    std::string status_file_;
    tmux::TmuxServer server_;
    bool end_checked_ = false;
};

// The command run from a shell that prints "[exit N]" where the program
// left the cursor, as the shell's prompt would come there, and then stays.
std::string report_exit(const std::string& command);

std::string read_file(const std::string& path);
// The little-endian 32-bit field at offset of a file's bytes.
std::int32_t field32(const std::string& file, std::size_t offset);
// Today's Julian Day Number from the computer's calendar.
std::int32_t today_daynum();
// The log from its first sanitizer report on, or empty.
std::string sanitizer_report(const std::string& log_path);

// The pane's rows, for a failure message.
std::string dump(const PaneState& s);
bool has_row(const PaneState& s, const std::string& text);
// Makes an installation in dir with the given instructor password.
bool install(const std::string& dir, const std::string& password);
// The sign-in, a step at a time, each waiting for the screen it leaves on.
// From the title screen to the name entry (an installation without
// students) or the list of students.
PaneState leave_title(TmuxSession& tmux);
// From the name entry: types the new student's name and takes today's date.
void give_name_and_date(TmuxSession& tmux, const std::string& name);
// From the title screen: chooses the student in list position n (1 the
// first registered, who has no password) and takes today's date; the
// welcome back, which asks where to begin.
PaneState sign_in_returning(TmuxSession& tmux, int n = 1);
// From the question where to begin: the Main Menu.
PaneState begin_at_main_menu(TmuxSession& tmux);
// From the title screen, registers a new student in an installation
// without students, answers the date question, skips the introduction,
// answers the new student's questions as a beginner, and begins at the
// Main Menu.
PaneState sign_in_new(TmuxSession& tmux, const std::string& name);
// From the Main Menu after some typing: quits, passes the session's progress
// report, saves, and expects the program to end with status 0.
void quit_and_save(TmuxSession& tmux);
// A lesson line is waiting for its first key: the pointer alone on the
// typed row under a model line.
bool fresh_lesson_line(const PaneState& s);
// From the Main Menu: Lessons, Practice, past the lesson's introduction, to
// its first line waiting for its first key.
PaneState open_practice_lesson(TmuxSession& tmux);

}  // namespace kw::e2e
