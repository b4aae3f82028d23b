// A private tmux server, on a socket of its own, with one window in which a
// program runs at a given size: keys go in with send-keys as a user types
// them, the pane comes back with capture-pane, waits poll the pane until it
// shows what is wanted (never a fixed time), and pipe-pane can log every
// byte the program writes. The end-to-end tests and the terminal benchmark
// both drive the real program through it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pane_text.h"

namespace kw::tmux {

struct ServerOptions {
    std::string term = "tmux-256color";  // the pane's TERM
    // A pane whose program has ended stays, to be read.
    bool remain_on_exit = false;
    // Asked at every step of a wait; once it answers true, waits end at
    // once, unsatisfied.
    std::function<bool()> give_up;
};

struct PaneInfo {
    int cursor_row = -1;
    int cursor_col = -1;
    bool dead = false;
    int pid = 0;  // the process the pane started
};

class TmuxServer {
public:
    // The socket and the configuration go into dir, which must exist.
    TmuxServer(std::string dir, ServerOptions options);
    // Ends the server and whatever still runs in it.
    ~TmuxServer();
    TmuxServer(const TmuxServer&) = delete;
    TmuxServer& operator=(const TmuxServer&) = delete;

    // Runs command, a shell command line, in directory in a window of the
    // given size, with a UTF-8 locale, the pane's TERM and the environment's
    // settings ("NAME=value"; "NAME=" or "NAME" alone removes the variable).
    void start(const std::string& directory, const std::vector<std::string>& environment,
               const std::string& command, int rows = 25, int cols = 80);
    // Appends everything the pane's program writes from now on to the file.
    void log_output(const std::string& path);
    // The size of that log so far.
    std::uintmax_t logged_bytes() const;
    void resize(int rows, int cols);

    // One key by its tmux name ("Enter", "Escape", "BSpace", "C-d").
    void key(const std::string& name);
    // The text as typed, character for character, in one burst.
    void text(const std::string& text);
    // The text a character at a time, pace apart, as a fast typist types:
    // a program that times keystrokes sees each key on its own. Stops early
    // once the owner gives up.
    void text_paced(const std::string& text, std::chrono::milliseconds pace);

    // The pane's rows as text, trailing blanks kept, at least 25 of them.
    Rows rows();
    // The pane with its colour codes.
    std::string coloured_rows();
    PaneInfo pane();

    // Calls done every step until it holds (true), or until timeout_s has
    // passed or the owner gives up (false).
    bool poll(const std::function<bool()>& done, double timeout_s, std::chrono::milliseconds step);
    // Polls the pane's rows.
    bool wait_for(const std::function<bool(const Rows&)>& done, double timeout_s = 20);
    bool wait_for_text(const std::string& text, double timeout_s = 20);

private:
    std::string tmux(const std::string& args) const;
    std::string dir_;
    ServerOptions options_;
    std::string log_;
};

}  // namespace kw::tmux
