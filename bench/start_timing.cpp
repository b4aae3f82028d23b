// Starting the program on a pseudo-terminal and reading what it writes.
#include "start_timing.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace kw::bench {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The end of the title screen's bottom row, the last the first frame draws,
// and the sign-in screen's title. Each frame goes out in one write, and the
// renderer leaves out blanks that are already on the screen, so the marks
// are single words.
constexpr const char* TitleEnd = "begin.";
constexpr const char* NameQuestion = "Registration";

// Reads from the terminal until text has been written, or 5 s pass.
bool read_until(int fd, std::string& seen, std::size_t from, const char* text) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (seen.find(text, from) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd in{fd, POLLIN, 0};
        if (::poll(&in, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[8192];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

StartTiming time_start(const std::string& program, const std::string& home, const std::vector<std::string>& environment) {
    StartTiming timing;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const Clock::time_point start = Clock::now();
    const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return timing;
    if (child == 0) {
        if (::chdir(home.c_str()) != 0) ::_exit(127);
        ::setenv("TERM", "tmux-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        for (const std::string& setting : environment) {
            const auto equals = setting.find('=');
            const std::string name = setting.substr(0, equals);
            if (equals + 1 == setting.size()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), setting.c_str() + equals + 1, 1);
            }
        }
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string seen;
    pollfd in{master, POLLIN, 0};
    if (::poll(&in, 1, 5000) > 0) timing.first_byte_ms = ms_since(start);
    if (read_until(master, seen, 0, TitleEnd)) {
        timing.first_frame_ms = ms_since(start);
        const std::size_t mark = seen.size();
        const Clock::time_point key_sent = Clock::now();
        [[maybe_unused]] const ssize_t written = ::write(master, "\r", 1);
        if (read_until(master, seen, mark, NameQuestion)) {
            timing.first_key_ms = ms_since(key_sent);
            timing.ok = true;
        }
    }
    ::kill(child, SIGTERM);
    // Read on until the program has gone, so that it never blocks writing;
    // one that does not go within two seconds is killed.
    for (char buffer[8192];;) {
        pollfd out{master, POLLIN, 0};
        if (::poll(&out, 1, 2000) <= 0) {
            ::kill(child, SIGKILL);
            break;
        }
        if (::read(master, buffer, sizeof buffer) <= 0) break;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(master);
    return timing;
}

}  // namespace kw::bench
