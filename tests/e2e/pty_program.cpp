// The pseudo-terminal driver for the end-to-end tests: forkpty, reads with
// a deadline, and a wait for the process on its pidfd.
#include "e2e/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kw::e2e {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Never negative, because poll takes a negative timeout as a wait without end.
int milliseconds_left(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

Clock::time_point deadline_after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The environment of the test with the options' changes.
std::vector<std::string> environment_for(const PtyOptions& options) {
    // The defaults come first, so an option for the same name replaces them: TERM=dumb erases the
    // TERM=tmux-256color added before it.
    std::vector<std::string> changes = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=tmux-256color"};
    changes.insert(changes.end(), options.environment.begin(), options.environment.end());
    std::vector<std::string> result;
    for (char** variable = environ; *variable != nullptr; ++variable) result.emplace_back(*variable);
    for (const std::string& change : changes) {
        // Without "=", find gives npos and substr keeps the whole string as the name.
        const std::string name = change.substr(0, change.find('='));
        // The "=" is part of the comparison, so a change to TERM leaves TERMINFO alone.
        std::erase_if(result, [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
        if (change.find('=') != std::string::npos) result.push_back(change);
    }
    return result;
}

void redirect(int fd, const std::string& path, int flags) {
    // O_CLOEXEC closes this descriptor at the exec, while the copy dup2 makes does not inherit the
    // flag and stays open for the program.
    const int file = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    // _exit skips the exit handlers and stdio buffers the child copied from the test process.
    if (file < 0) ::_exit(126);
    ::dup2(file, fd);
}

}  // namespace

// Throws only when the fork fails. Later failures happen in the child and show up as its exit
// status: 126 for the directory or a redirection, 127 for the exec. The program needs a path,
// since execve does not search PATH, and a relative one is resolved after the chdir.
PtyProgram::PtyProgram(const std::string& program, const PtyOptions& options) {
    // Everything the child needs is made before the fork, which leaves it
    // only async-signal-safe calls to make.
    const std::vector<std::string> environment = environment_for(options);
    std::vector<char*> envp;
    // These pointers reach into the strings of environment, which must stay unchanged until the
    // exec; the same holds for argv and arguments.
    for (const std::string& v : environment) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        // Done first, so that relative redirection paths are taken from the program's directory.
        if (::chdir(options.directory.c_str()) != 0) ::_exit(126);
        if (options.stdin_from_null) redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
        if (!options.stdout_file.empty()) redirect(STDOUT_FILENO, options.stdout_file, O_WRONLY | O_CREAT | O_TRUNC);
        // Appends where standard output truncates, so one log can gather the errors of several
        // runs.
        if (!options.stderr_file.empty()) redirect(STDERR_FILENO, options.stderr_file, O_WRONLY | O_CREAT | O_APPEND);
        // An ignored signal stays ignored across the exec, and so does a blocked one, which is how
        // the program comes to find either state.
        if (options.hang_up == HangUpSignal::IGNORED) ::signal(SIGHUP, SIG_IGN);
        if (options.hang_up == HangUpSignal::BLOCKED) {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGHUP);
            ::sigprocmask(SIG_BLOCK, &set, nullptr);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

PtyProgram::~PtyProgram() {
    // Still positive only if wait_exit has not collected the process; a collected pid may already
    // belong to another process.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

// Searches all output since the start, so text that appeared before the call succeeds at once. The
// deadline covers the whole call, not each read.
bool PtyProgram::read_until(const std::string& text, double timeout_s) {
    const auto deadline = deadline_after(timeout_s);
    while (output_.find(text) == std::string::npos) {
        if (master_ < 0) return false;
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, milliseconds_left(deadline)) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        // The slave side closed: the program has ended.
        if (n <= 0) return false;
        // Collecting the pieces before searching again finds a text split between two reads.
        output_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void PtyProgram::drain() {
    while (master_ >= 0) {
        pollfd fd{master_, POLLIN, 0};
        // A zero timeout takes only what is already waiting and never blocks.
        if (::poll(&fd, 1, 0) <= 0) return;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        output_.append(buffer, static_cast<std::size_t>(n));
    }
}

void PtyProgram::close_terminal() {
    if (master_ >= 0) ::close(master_);
    // Marks the terminal as gone: read_until then fails unless the text was already read, drain
    // does nothing, and the destructor does not close it twice.
    master_ = -1;
}

double PtyProgram::cpu_seconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program's name stands in parentheses and may itself hold spaces or ")", so fields are
    // counted from the last one.
    const auto close_paren = text.rfind(')');
    if (close_paren == std::string::npos) return 0;
    std::istringstream fields(text.substr(close_paren + 2));
    std::string skip;
    // The text now begins at field 3, the state; skipping 11 fields leaves 14 and 15, user and
    // system time in clock ticks. At 100 ticks a second, 200 + 50 gives 2.5 seconds.
    for (int i = 0; i < 11; ++i) fields >> skip;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::optional<ProgramEnd> PtyProgram::wait_exit(double timeout_s) {
    const auto start = Clock::now();
    // A pidfd becomes readable when the process ends, which lets poll wait with a deadline and
    // leaves the process uncollected. After a successful wait pid_ is -1, so another call throws
    // here.
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (process < 0) throw std::runtime_error("pidfd_open failed");
    pollfd fd{process, POLLIN, 0};
    const int ready = ::poll(&fd, 1, milliseconds_left(deadline_after(timeout_s)));
    ::close(process);
    // pid_ is kept, so the caller may wait again.
    if (ready <= 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    ::wait4(pid_, &status, 0, &usage);
    pid_ = -1;
    ProgramEnd end;
    end.seconds = seconds_since(start);
    // A program killed by SIGKILL, signal 9, reports 137, as a shell would.
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    end.cpu_seconds = cpu(usage.ru_utime) + cpu(usage.ru_stime);
    drain();
    return end;
}

}  // namespace kw::e2e
