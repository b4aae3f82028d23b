// Measures the real program in a pseudo-terminal: the terminal output each
// keystroke of a typed line costs, and the CPU the program uses while it
// waits on a screen. Run: kw_terminal_bench PROGRAM INSTALLER.
#include <pty.h>
#include <sys/wait.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct Child {
    pid_t pid = -1;
    int fd = -1;
};

// Reads what the program wrote until it has been quiet for quiet_ms.
std::string drain(int fd, int quiet_ms) {
    std::string out;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, quiet_ms) <= 0) break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

long cpu_ticks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return user + system;
}

Child start(const std::string& program, const std::string& directory) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    Child child;
    child.pid = ::forkpty(&child.fd, nullptr, nullptr, &size);
    if (child.pid == 0) {
        if (::chdir(directory.c_str()) != 0) std::_Exit(127);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    return child;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kw_terminal_bench PROGRAM INSTALLER\n");
        return 2;
    }
    char pattern[] = "/tmp/kwbench-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const std::string install = "KEYWRIGHT_INSTRUCTOR_PASSWORD=bench " + std::string(argv[2]) + " " + dir + " >/dev/null";
    if (std::system(install.c_str()) != 0) return 1;

    char program[PATH_MAX];
    if (::realpath(argv[1], program) == nullptr) return 1;
    Child child = start(program, dir);
    const std::string first = drain(child.fd, 300);
    std::printf("first screen: %zu bytes\n", first.size());

    // Idle: the program waits for the first key of the line.
    const long before = cpu_ticks(child.pid);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long idle = cpu_ticks(child.pid) - before;
    std::printf("idle CPU over 3 s: %ld clock ticks (%.2f %%)\n", idle,
                100.0 * static_cast<double>(idle) / (3.0 * static_cast<double>(::sysconf(_SC_CLK_TCK))));

    // Keystrokes: the sample line, typed correctly, one key at a time.
    const std::string line = "asdf jkl; fads lads; a sad lass asks dad";
    std::size_t bytes = 0;
    int keys = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (::write(child.fd, &line[i], 1) != 1) break;
        bytes += drain(child.fd, 60).size();
        ++keys;
    }
    std::printf("typed line: %d keystrokes, %zu bytes, %.1f bytes a keystroke\n", keys, bytes,
                static_cast<double>(bytes) / keys);
    ::kill(child.pid, SIGTERM);
    ::waitpid(child.pid, nullptr, 0);
    std::system(("rm -rf " + dir).c_str());
    return 0;
}
