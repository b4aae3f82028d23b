// The tmux driver for the end-to-end tests.
#include "e2e/tmux_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kw::e2e {
namespace {

const std::string BoxSide = "\u2502";  // the drill box's sides
const std::string Pointer = "\u2191";

// The first words of the reports of the address, leak, undefined-behaviour
// and thread sanitizers.
constexpr const char* SanitizerMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                          "WARNING: ThreadSanitizer", "SUMMARY: "};

std::string program_name(int pid) {
    std::string name = read_file("/proc/" + std::to_string(pid) + "/comm");
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

}  // namespace

std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::int32_t field32(const std::string& file, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(file[offset + i]);
    return static_cast<std::int32_t>(value);
}

std::int32_t today_daynum() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int a = (14 - (local.tm_mon + 1)) / 12;
    const int y = local.tm_year + 1900 + 4800 - a;
    const int m = local.tm_mon + 1 + 12 * a - 3;
    return local.tm_mday + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

std::string dump(const PaneState& s) {
    std::string text = "pane:\n";
    for (const std::string& row : s.rows) text += row + "\n";
    return text;
}

std::string sanitizer_report(const std::string& log_path) {
    const std::string log = read_file(log_path);
    std::size_t first = std::string::npos;
    for (const char* mark : SanitizerMarks) first = std::min(first, log.find(mark));
    if (first == std::string::npos) return "";
    const std::size_t line_start = log.rfind('\n', first);
    return log.substr(line_start == std::string::npos ? 0 : line_start + 1, 4000);
}

bool has_row(const PaneState& s, const std::string& text) {
    for (const std::string& row : s.rows) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

bool install(const std::string& dir, const std::string& password) {
    const std::string command = "KEYWRIGHT_INSTRUCTOR_PASSWORD=" + shell_quote(password) + " " +
                                shell_quote(KW_INSTALLER) + " " + shell_quote(dir) + " >/dev/null";
    return std::system(command.c_str()) == 0;
}

PaneState sign_in_new(TmuxSession& tmux, const std::string& name) {
    // Any key ends the title screen and is not taken as typing.
    tmux.wait_for_text("Press any key to begin.");
    tmux.send({"Enter"});
    tmux.wait_for_text("Please type your name");
    tmux.type(name);
    tmux.send({"Enter"});
    tmux.wait_for_text("Is today's date");
    tmux.send({"Enter"});
    tmux.wait_for_text("Skip introduction");
    tmux.send({"Escape"});
    tmux.wait_for_text("Select the background");
    tmux.send({"Enter"});
    tmux.wait_for_text("Setting goals is valuable");
    tmux.send({"Enter"});
    tmux.wait_for_text("The key to achieving your goal");
    tmux.send({"Enter"});
    tmux.wait_for_text("Where would you like to begin");
    tmux.send({"Up", "Enter"});
    return tmux.wait_for_text("Lessons  Tests  Reports");
}

void quit_and_save(TmuxSession& tmux) {
    tmux.type("Q");
    tmux.wait_for_text("Press any key to continue.");
    tmux.send({"Enter"});
    tmux.wait_for_text("Would you like to save");
    tmux.send({"Enter"});
    tmux.expect_exit(0);
}

// What stands between the two sides of the drill box on a row, trimmed.
std::string inside_box(const std::string& row) {
    const auto left = row.find(BoxSide);
    if (left == std::string::npos) return "";
    const auto start = left + BoxSide.size();
    const auto right = row.find(BoxSide, start);
    if (right == std::string::npos) return "";
    const std::string inner = row.substr(start, right - start);
    const auto first = inner.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return inner.substr(first, inner.find_last_not_of(' ') - first + 1);
}

// A lesson line is waiting for its first key: the pointer alone on the
// typed row under a model line.
bool fresh_lesson_line(const PaneState& s) {
    return s.rows[0].find("Practice Lesson") != std::string::npos && inside_box(s.rows[8]) == Pointer &&
           !inside_box(s.rows[7]).empty();
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwe2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TmuxSession::TmuxSession(std::string term) : term_(std::move(term)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwtmux-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    socket_ = dir_ + "/socket";
    std::ofstream config(dir_ + "/tmux.conf");
    log_ = dir_ + "/stderr.log";
    status_file_ = dir_ + "/status";
    config << "set -g default-terminal " << term_ << "\n"
           << "set -sg escape-time 0\n"
           << "set -g remain-on-exit on\n"
           << "set -g status off\n"
           << "set -g history-limit 0\n";
}

TmuxSession::~TmuxSession() {
    const std::string report = sanitizer_report();
    if (!report.empty()) ADD_FAILURE() << "a sanitizer reported in the program's standard error:\n" << report;
    if (!end_checked_ && !::testing::Test::HasFailure()) ADD_FAILURE() << "the test did not check how the program ended";
    run("kill-server");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxSession::run(const std::string& args) {
    const std::string command = "tmux -S " + shell_quote(socket_) + " -f " + shell_quote(dir_ + "/tmux.conf") +
                                " " + args + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

void TmuxSession::start(const std::string& directory, const std::string& command, int rows, int cols) {
    // The shell that runs the command keeps its status, which tmux does not
    // always tell once the pane is dead.
    launch(directory, command + " 2>>" + shell_quote(log_) + "; echo $? >" + shell_quote(status_file_), rows, cols);
}

void TmuxSession::start_shell(const std::string& directory) {
    launch(directory, "env PS1='$ ' bash --norc --noprofile -i", 25, 80);
}

void TmuxSession::launch(const std::string& directory, const std::string& command, int rows, int cols) {
    const std::string inner = "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=" + term_ + " KEYWRIGHT_STDERR_LOG=" +
                              shell_quote(log_) + " " + command;
    run("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " -c " +
        shell_quote(directory) + " " + shell_quote(inner));
}

void TmuxSession::resize(int rows, int cols) {
    run("resize-window -t 0 -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

void TmuxSession::send(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // One key at a time, each after the screen has taken the last.
        run("send-keys -t 0 " + shell_quote(key));
    }
}

void TmuxSession::type(const std::string& text) {
    // A lone ";" separates tmux commands; escaped, it is a key.
    for (char c : text)
        run("send-keys -t 0 -l " + shell_quote(c == ';' ? std::string("\\;") : std::string(1, c)));
}

PaneState TmuxSession::state() {
    PaneState s;
    std::istringstream text(run("capture-pane -p -N -t 0"));
    std::string line;
    while (std::getline(text, line)) s.rows.push_back(line);
    if (s.rows.size() < 25) s.rows.resize(25);
    s.escaped = run("capture-pane -p -e -t 0");
    std::istringstream info(run("display-message -p -t 0 '#{cursor_y} #{cursor_x} #{pane_dead}'"));
    int dead = 0;
    info >> s.cursor_row >> s.cursor_col >> dead;
    s.dead = dead != 0;
    return s;
}

int TmuxSession::pane_pid() { return std::atoi(run("display-message -p -t 0 '#{pane_pid}'").c_str()); }

int TmuxSession::program_pid() {
    int pid = pane_pid();
    // Down through the shells between the pane and the program, each of
    // which has the next as its only child.
    for (int depth = 0; pid > 0 && depth < 4; ++depth) {
        if (program_name(pid) == "keywright") return pid;
        std::istringstream children(
            read_file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
        int child = 0;
        pid = children >> child ? child : 0;
    }
    return 0;
}

std::optional<int> TmuxSession::exit_status() {
    const std::string status = read_file(status_file_);
    if (status.empty()) return std::nullopt;
    return std::atoi(status.c_str());
}

PaneState TmuxSession::expect_exit(int status) {
    end_checked_ = true;
    const PaneState s = wait_until_dead();
    EXPECT_TRUE(s.dead) << "the program did not end\n" << dump(s);
    EXPECT_EQ(exit_status(), std::optional<int>(status)) << dump(s);
    return s;
}

PaneState TmuxSession::expect_reported_exit(int status) {
    end_checked_ = true;
    // "[exit " and a digit: a typed command line that prints the status
    // shows "[exit $?]" first.
    const auto reported = [](const PaneState& p) {
        for (const std::string& row : p.rows) {
            const auto at = row.find("[exit ");
            if (at != std::string::npos && at + 6 < row.size() && std::isdigit(static_cast<unsigned char>(row[at + 6])))
                return true;
        }
        return false;
    };
    const PaneState s = wait_for(reported);
    EXPECT_TRUE(has_row(s, "[exit " + std::to_string(status) + "]")) << dump(s);
    return s;
}

std::string TmuxSession::sanitizer_report() const { return e2e::sanitizer_report(log_); }

std::string report_exit(const std::string& command) {
    return "sh -c " + shell_quote(command + "; printf '[exit %d]' $?; exec sleep 600");
}

PaneState TmuxSession::wait_for(const std::function<bool(const PaneState&)>& done, double timeout_s) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    PaneState s = state();
    while (!done(s) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        s = state();
    }
    return s;
}

PaneState TmuxSession::wait_for_text(const std::string& wanted, double timeout_s) {
    return wait_for(
        [&](const PaneState& s) {
            for (const std::string& row : s.rows) {
                if (row.find(wanted) != std::string::npos) return true;
            }
            return false;
        },
        timeout_s);
}

PaneState TmuxSession::wait_until_dead(double timeout_s) {
    return wait_for([](const PaneState& s) { return s.dead; }, timeout_s);
}

}  // namespace kw::e2e
