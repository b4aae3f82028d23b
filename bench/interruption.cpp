// The interruption signals: a flag and a pipe that wakes a pause at once.
#include "interruption.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kw::bench {
namespace {

// The handler's only state, as a signal handler may touch nothing else.
volatile std::sig_atomic_t caught_signal = 0;
int wake_pipe[2] = {-1, -1};

void on_interruption(int signal) {
    const int saved_errno = errno;
    caught_signal = signal;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

}  // namespace

void catch_interruptions() {
    // Close-on-exec, so that the programs the run starts do not hold it.
    if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = on_interruption;
    sigemptyset(&action.sa_mask);
    // The handler goes after one signal, so that a second one ends the run
    // even if the way out hangs.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

int interruption() { return caught_signal; }

bool pause_for(std::chrono::duration<double> duration) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
    while (caught_signal == 0) {
        const auto left_ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left_ms <= 0) return true;
        // The pipe stays readable once written: a signal that came before
        // the poll ends it as surely as one during it.
        pollfd woken{wake_pipe[0], POLLIN, 0};
        ::poll(&woken, 1, static_cast<int>(left_ms));
    }
    return false;
}

void end_by_interruption() {
    const int signal = caught_signal;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    ::_exit(128 + signal);
}

}  // namespace kw::bench
