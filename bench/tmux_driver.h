// Runs the program in a private tmux server at 80x25 with everything it
// writes logged (pipe-pane), sends keys as a user types them and reads the
// pane back. Waits poll the pane until it shows what is expected, never for
// a fixed time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kw::bench {

std::string shell_quote(const std::string& text);
// Runs a shell command and returns what it printed.
std::string run_command(const std::string& command);

using Rows = std::vector<std::string>;

class TmuxDriver {
public:
    // A server of its own in dir, with the pane's TERM set to term.
    TmuxDriver(std::string dir, std::string term);
    ~TmuxDriver();
    TmuxDriver(const TmuxDriver&) = delete;
    TmuxDriver& operator=(const TmuxDriver&) = delete;

    // Starts the program in home with extra environment ("NAME=value ...").
    void start(const std::string& home, const std::string& environment, const std::string& program);
    int pid();
    Rows rows();
    bool wait_for(const std::function<bool(const Rows&)>& done, double timeout_s = 20);
    bool wait_for_text(const std::string& text, double timeout_s = 20);
    void key(const std::string& name);
    void text(const std::string& text);
    // Bytes the program has written so far.
    std::uintmax_t logged();
    // Sends a key (a tmux key name, or literal text when literal) and waits
    // until the program's answer has been written and nothing more follows
    // for a moment; the bytes it wrote.
    std::uintmax_t answer_bytes(const std::string& keys, bool literal);

private:
    std::string tmux(const std::string& args);
    std::string dir_;
    std::string log_;
};

bool has_text(const Rows& rows, const std::string& text);
// What stands between the two sides of a box on a row, trimmed.
std::string inside_box(const std::string& row);

}  // namespace kw::bench
