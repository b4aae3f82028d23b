// Runs the real program in a private tmux server at 80x25, sends keys as a
// user types them and reads the pane back. Waits poll the pane until it
// reaches the expected state, never for a fixed time.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kw::e2e {

struct PaneState {
    std::vector<std::string> rows;  // 25 rows of text
    std::string escaped;            // the pane with its colour codes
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
    // given size.
    void start(const std::string& directory, const std::string& command, int rows = 25, int cols = 80);
    void resize(int rows, int cols);
    // Keys in tmux's send-keys form ("Enter", "Escape", "BSpace").
    void send(const std::vector<std::string>& keys);
    void type(const std::string& text);
    PaneState state();
    // The process the pane started.
    int pane_pid();
    // Polls until the predicate holds or timeout_s passes; returns the last state.
    PaneState wait_for(const std::function<bool(const PaneState&)>& done, double timeout_s = 20);
    PaneState wait_for_text(const std::string& text, double timeout_s = 20);
    PaneState wait_until_dead(double timeout_s = 20);

private:
    std::string run(const std::string& args);
    std::string dir_;
    std::string socket_;
    std::string term_;
};

// A scratch directory removed afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string shell_quote(const std::string& text);
std::string read_file(const std::string& path);

// The pane's rows, for a failure message.
std::string dump(const PaneState& s);
bool has_row(const PaneState& s, const std::string& text);
// Makes an installation in dir with the given instructor password.
bool install(const std::string& dir, const std::string& password);
// From the title screen, registers a new student in an installation
// without students, answers the date question and the new student's
// questions as a beginner, and begins at the Main Menu.
PaneState sign_in_new(TmuxSession& tmux, const std::string& name);
// What stands between the two sides of the drill box on a row, trimmed.
std::string inside_box(const std::string& row);
// A lesson line is waiting for its first key: the pointer alone on the
// typed row under a model line.
bool fresh_lesson_line(const PaneState& s);

}  // namespace kw::e2e
