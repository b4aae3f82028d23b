// The tmux driver of the benchmark.
#include "tmux_driver.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace kw::bench {
namespace {

using namespace std::chrono_literals;

// Takes three bytes in UTF-8, so code that steps over it must add its size, not 1.
const std::string BoxSide = "\u2502";

}  // namespace

// Single quotes keep the shell from expanding anything inside. A quote in the text closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. The result can be
// quoted again for a second shell.
std::string shell_quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string run_command(const std::string& command) {
    std::string output;
    // When the pipe can't be opened the output stays empty, which callers can't tell from a
    // command that printed nothing.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// log_ is built from dir_, so dir_ has to stay declared before it in the class. The directory must
// already exist, as writing the file doesn't create it.
TmuxDriver::TmuxDriver(std::string dir, std::string term) : dir_(std::move(dir)), log_(dir_ + "/output.log") {
    std::ofstream(dir_ + "/tmux.conf") << "set -g status off\nset -sg escape-time 0\nset -g history-limit 0\n"
                                       << "set -g default-terminal " << term << "\n";
}

TmuxDriver::~TmuxDriver() { tmux("kill-server"); }

std::string TmuxDriver::tmux(const std::string& args) {
    return run_command("tmux -S " + shell_quote(dir_ + "/socket") + " -f " + shell_quote(dir_ + "/tmux.conf") + " " +
                       args + " 2>/dev/null");
}

void TmuxDriver::start(const std::string& home, const std::string& environment, const std::string& program) {
    // The pipe appends with cat >>, so a log left by an earlier start would be counted in
    // logged().
    std::filesystem::remove(log_);
    // Quoted twice: the inner quotes are for the shell tmux runs the command in, the outer for the
    // one run_command uses. The environment stays unquoted inside so that it splits into separate
    // NAME=value words.
    tmux("new-session -d -x 80 -y 25 -c " + shell_quote(home) + " " +
         shell_quote("env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + environment + " " + shell_quote(program)));
    tmux("pipe-pane -o -t 0 " + shell_quote("cat >> " + shell_quote(log_)));
}

int TmuxDriver::pid() { return std::atoi(tmux("display-message -p -t 0 '#{pane_pid}'").c_str()); }

Rows TmuxDriver::rows() {
    Rows lines;
    std::istringstream text(tmux("capture-pane -p -t 0"));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Callers can index 25 rows even when the capture failed and returned nothing; the missing
    // ones are empty.
    lines.resize(25);
    return lines;
}

bool TmuxDriver::wait_for(const std::function<bool(const Rows&)>& done, double timeout_s) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    // The pane is looked at before the clock, so even a timeout of 0 gets one look.
    while (!done(rows())) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

bool TmuxDriver::wait_for_text(const std::string& text, double timeout_s) {
    return wait_for([&](const Rows& r) { return has_text(r, text); }, timeout_s);
}

void TmuxDriver::key(const std::string& name) { tmux("send-keys -t 0 " + shell_quote(name)); }

// tmux takes a ; that ends an argument as the end of its command, and sends
// it only when escaped.
void TmuxDriver::text(const std::string& text) {
    std::string argument = text;
    if (!argument.empty() && argument.back() == ';') argument.insert(argument.size() - 1, "\\");
    // With -l the word Enter is typed as five letters instead of pressing the key.
    tmux("send-keys -t 0 -l " + shell_quote(argument));
}

std::uintmax_t TmuxDriver::logged() {
    // Taking an error code keeps file_size from throwing while the log doesn't exist yet; that
    // counts as 0 bytes.
    std::error_code ignored;
    const auto size = std::filesystem::file_size(log_, ignored);
    return ignored ? 0 : size;
}

// The answer is taken to be complete once the log has not grown for 40 ms.
std::uintmax_t TmuxDriver::answer_bytes(const std::string& keys, bool literal) {
    // Read before sending, or a quick answer would already be in the starting size.
    const std::uintmax_t before = logged();
    if (literal) {
        text(keys);
    } else {
        key(keys);
    }
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (logged() == before && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    // With sizes 100, 160, 160 the second pause sees no growth and ends the loop.
    for (std::uintmax_t seen = logged();;) {
        std::this_thread::sleep_for(40ms);
        const std::uintmax_t now = logged();
        if (now == seen) break;
        seen = now;
    }
    return logged() - before;
}

bool has_text(const Rows& rows, const std::string& text) {
    for (const std::string& row : rows) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string inside_box(const std::string& row) {
    const auto left = row.find(BoxSide);
    if (left == std::string::npos) return "";
    const auto start = left + BoxSide.size();
    const auto right = row.find(BoxSide, start);
    if (right == std::string::npos) return "";
    const std::string inner = row.substr(start, right - start);
    const auto first = inner.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // A blank inside has already returned, so a last non-space exists: "  ab " gives first 2, last
    // 3 and "ab".
    return inner.substr(first, inner.find_last_not_of(' ') - first + 1);
}

}  // namespace kw::bench
