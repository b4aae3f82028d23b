// The terminal's keyboard: non-blocking reads of standard input, the key
// decoder with the escape delay ESCDELAY gives, and the poll() wait.
#include "platform/term/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/keys.h"
#include "platform/term/terminal_signals.h"

namespace kw {
namespace {

std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(const WindowHold& hold, std::function<void()> handle_signals,
                                   std::function<void()> hang_up)
    : hold_(hold),
      handle_signals_(std::move(handle_signals)),
      hang_up_(std::move(hang_up)),
      keys_(escape_delay_ms(std::getenv("ESCDELAY"))) {}

TerminalKeyboard::Instant TerminalKeyboard::program_now() const {
    return std::chrono::steady_clock::now() - hold_.held_time();
}

// End of file or an error on the terminal means it has gone (a closed
// window, a dropped connection): nothing more can be typed, so it ends the
// program as a hang-up signal would, whether or not that signal came.
void TerminalKeyboard::take_input() {
    if (!listening_) return;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&fd, 1, 0);
    while (ready < 0 && errno == EINTR) ready = ::poll(&fd, 1, 0);
    if (ready < 0) return hang_up_();
    std::string bytes;
    if (ready > 0) {
        if ((fd.revents & POLLIN) == 0) return hang_up_();
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return hang_up_();
        if (n > 0) bytes.assign(buffer, static_cast<std::size_t>(n));
    }
    keys_.feed(bytes, steady_ms(), hold_.held());
}

void TerminalKeyboard::poll_once(int timeout_ms) {
    timeout_ms = static_cast<int>(keys_.wait_limit_ms(timeout_ms, steady_ms()));
    pollfd fds[2] = {{caught_signal_fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const nfds_t count = listening_ ? 2 : 1;
    if (::poll(fds, count, timeout_ms) < 0 && errno != EINTR) return hang_up_();
    handle_signals_();
    take_input();
}

int TerminalKeyboard::read() {
    handle_signals_();
    take_input();
    while (hold_.held() || !keys_.key_waiting()) poll_once(-1);
    return keys_.take();
}

int TerminalKeyboard::peek() {
    handle_signals_();
    take_input();
    return hold_.held() ? KEY_NONE : keys_.next();
}

bool TerminalKeyboard::wait(std::int32_t timeout_cs, bool wake_on_key) {
    using namespace std::chrono;
    const Instant deadline = program_now() + milliseconds(timeout_cs * 10LL);
    handle_signals_();
    take_input();
    for (;;) {
        const bool key_waiting = !hold_.held() && keys_.key_waiting();
        if (wake_on_key && key_waiting) return true;
        if (hold_.held()) {
            poll_once(-1);
            continue;
        }
        const auto left = ceil<milliseconds>(deadline - program_now()).count();
        if (left <= 0) return key_waiting;
        poll_once(static_cast<int>(left));
    }
}

}  // namespace kw
