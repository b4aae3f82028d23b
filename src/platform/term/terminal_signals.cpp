// The signal pipe and handlers. They keep their state in this file's
// statics because a signal handler can reach nothing else.
#include "platform/term/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace kw {
namespace {

int signal_pipe[2] = {-1, -1};
termios saved_termios{};
bool termios_saved = false;

// Every caught signal becomes a byte on the pipe, which the program's own
// thread reads where it waits.
void on_signal_byte(int sig) {
    const unsigned char byte = static_cast<unsigned char>(sig);
    const int saved_errno = errno;
    if (signal_pipe[1] >= 0) [[maybe_unused]] auto n = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

// A crash must not leave the terminal in raw mode on the other screen: put
// back the settings found at start with async-signal-safe calls only.
void on_crash_signal(int sig) {
    static constexpr char Reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
    [[maybe_unused]] auto n = ::write(STDOUT_FILENO, Reset, sizeof Reset - 1);
    if (termios_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// A signal ignored when the program starts (nohup, a background job) stays
// ignored, as the one who started the program asked.
void catch_signal(int sig, void (*handler)(int), int flags, bool keep_ignored) {
    struct sigaction old {};
    if (keep_ignored && ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(sig, &action, nullptr);
}

}  // namespace

// The screen library's own stop and resize handling would redraw its own,
// empty, idea of the screen: installed first, these keep the signals ours.
void catch_terminal_signals() {
    if (::tcgetattr(STDIN_FILENO, &saved_termios) == 0) termios_saved = true;
    if (signal_pipe[0] < 0 && ::pipe(signal_pipe) == 0) {
        for (int fd : signal_pipe) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
        }
    }
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP}) catch_signal(sig, on_signal_byte, SA_RESTART, true);
    for (int sig : {SIGWINCH, SIGCONT}) catch_signal(sig, on_signal_byte, SA_RESTART, false);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        catch_signal(sig, on_crash_signal, static_cast<int>(SA_RESETHAND), false);
}

int caught_signal_fd() { return signal_pipe[0]; }

std::vector<int> take_caught_signals() {
    std::vector<int> caught;
    if (signal_pipe[0] < 0) return caught;
    unsigned char signals[32];
    for (;;) {
        const ssize_t n = ::read(signal_pipe[0], signals, sizeof signals);
        if (n <= 0) return caught;
        caught.insert(caught.end(), signals, signals + n);
    }
}

void stop_as_ctrl_z() {
    struct sigaction stop {};
    struct sigaction ours {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &ours);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace kw
