// The private tmux server: its configuration, its commands and the waits.
#include "tmux_server.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "shell_command.h"

namespace kw::tmux {

// Drives tmux by building command lines and running them through the shell, each with the private
// socket and configuration that tmux() puts in front. The constructor only writes the
// configuration; start() creates the session, so it must come before any call that addresses
// window 0. Error output is dropped, so a failed command shows only as empty output or as a wait
// that is never satisfied. The text waits are layers over poll(), which alone handles the deadline
// and give_up.
TmuxServer::TmuxServer(std::string dir, ServerOptions options) : dir_(std::move(dir)), options_(std::move(options)) {
    // No status line, so that the window is the program's; keys go through
    // at once; nothing kept that scrolls off.
    std::ofstream(dir_ + "/tmux.conf") << "set -g default-terminal " << options_.term << "\n"
                                       << "set -sg escape-time 0\n"
                                       << "set -g remain-on-exit " << (options_.remain_on_exit ? "on" : "off") << "\n"
                                       << "set -g status off\n"
                                       << "set -g history-limit 0\n";
}

TmuxServer::~TmuxServer() { tmux("kill-server"); }

// args reaches the shell as it stands, so callers must quote any value they put in it.
std::string TmuxServer::tmux(const std::string& args) const {
    return run_command("tmux -S " + shell_quote(dir_ + "/socket") + " -f " + shell_quote(dir_ + "/tmux.conf") + " " +
                       args + " 2>/dev/null");
}

void TmuxServer::start(const std::string& directory, const std::vector<std::string>& environment,
                       const std::string& command, int rows, int cols) {
    // Removals are gathered apart from settings because env takes its -u options before the first
    // NAME=value.
    std::string removed;
    std::string settings = "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=" + shell_quote(options_.term);
    for (const std::string& setting : environment) {
        const auto equals = setting.find('=');
        if (equals == std::string::npos || equals + 1 == setting.size()) {
            // With no "=", equals is npos and substr gives the whole string, so "NAME" and "NAME="
            // both become -u 'NAME'.
            removed.append(" -u ").append(shell_quote(setting.substr(0, equals)));
        } else {
            // Only the value is quoted: "A=b c" becomes A='b c'. These follow the locale and TERM,
            // so a caller's setting of the same name wins.
            settings.append(" ").append(setting, 0, equals + 1).append(shell_quote(setting.substr(equals + 1)));
        }
    }
    // The env line is quoted once more as a single argument, and the shell that tmux starts undoes
    // the inner quotes.
    tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " -c " +
         shell_quote(directory) + " " + shell_quote("env" + removed + " " + settings + " " + command));
}

void TmuxServer::log_output(const std::string& path) {
    log_ = path;
    tmux("pipe-pane -o -t 0 " + shell_quote("cat >> " + shell_quote(log_)));
}

std::uintmax_t TmuxServer::logged_bytes() const {
    // The error code keeps file_size from throwing while the log does not exist yet; that counts
    // as 0 bytes.
    std::error_code missing;
    const auto size = std::filesystem::file_size(log_, missing);
    return missing ? 0 : size;
}

void TmuxServer::resize(int rows, int cols) {
    tmux("resize-window -t 0 -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

void TmuxServer::key(const std::string& name) { tmux("send-keys -t 0 " + shell_quote(name)); }

// tmux takes a ";" that ends an argument for the end of its command and
// drops it; "\;" there stands for the ";" itself, whatever comes before.
// "--" keeps a text that starts with "-" from being read as an option.
void TmuxServer::text(const std::string& text) {
    if (text.empty()) return;
    std::string argument = text;
    if (argument.back() == ';') {
        argument.back() = '\\';
        argument += ';';
    }
    tmux("send-keys -t 0 -l -- " + shell_quote(argument));
}

void TmuxServer::text_paced(const std::string& text, std::chrono::milliseconds pace) {
    for (const char c : text) {
        if (options_.give_up && options_.give_up()) return;
        this->text(std::string(1, c));
        std::this_thread::sleep_for(pace);
    }
}

Rows TmuxServer::rows() {
    Rows lines;
    std::istringstream text(tmux("capture-pane -p -N -t 0"));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // This only ever adds rows, so callers can index the first 25 even when the capture came back
    // empty.
    if (lines.size() < 25) lines.resize(25);
    return lines;
}

std::string TmuxServer::coloured_rows() { return tmux("capture-pane -p -e -t 0"); }

PaneInfo TmuxServer::pane() {
    PaneInfo info;
    std::istringstream fields(tmux("display-message -p -t 0 '#{cursor_y} #{cursor_x} #{pane_dead} #{pane_pid}'"));
    int dead = 0;
    // If tmux printed nothing, the reads fail and the defaults stay: cursor at -1, not dead, pid
    // 0.
    fields >> info.cursor_row >> info.cursor_col >> dead >> info.pid;
    info.dead = dead != 0;
    return info;
}

bool TmuxServer::poll(const std::function<bool()>& done, double timeout_s, std::chrono::milliseconds step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0. A slow done() can run past the deadline, as it is never interrupted.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline || (options_.give_up && options_.give_up())) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

bool TmuxServer::wait_for(const std::function<bool(const Rows&)>& done, double timeout_s) {
    // Every step captures the pane afresh, so done never sees stale rows.
    return poll([&] { return done(rows()); }, timeout_s, std::chrono::milliseconds(10));
}

bool TmuxServer::wait_for_text(const std::string& text, double timeout_s) {
    return wait_for([&](const Rows& r) { return has_text(r, text); }, timeout_s);
}

}  // namespace kw::tmux
