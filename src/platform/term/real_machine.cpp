// The real machine's clock, calendar, speaker and process, and the factory
// that puts them together with the terminal.
#include "platform/term/real_machine.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/timer_clock.h"
#include "platform/system_calendar.h"
#include "platform/term/curses_terminal.h"
#include "platform/term/audio_speaker.h"
#include "platform/term/terminfo.h"

namespace kw {
namespace {

// The time of day from the steady clock, anchored once to the wall clock,
// so that a clock adjustment during a run cannot make a keystroke negative.
// The time the terminal held the program (a window too small) is left out.
class SteadyClock final : public Clock {
public:
    explicit SteadyClock(const CursesTerminal& terminal) : terminal_(terminal), start_(std::chrono::steady_clock::now()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % 1000;
        start_ms_ = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
    }
    std::int32_t time_of_day_cs() const override { return static_cast<std::int32_t>(now_ms() / 10); }
    std::int32_t ticks_since_midnight() const override {
        return static_cast<std::int32_t>(ticks_at_ms(now_ms()));
    }

private:
    // Wraps at midnight, so the result stays below MS_PER_DAY: a start at 86,399,500 with 1,000 ms
    // passed gives 500. A difference of two readings across midnight is therefore negative.
    std::int64_t now_ms() const {
        const auto passed = std::chrono::steady_clock::now() - start_ - terminal_.held_time();
        return (start_ms_ + std::chrono::duration_cast<std::chrono::milliseconds>(passed).count()) % MS_PER_DAY;
    }
    const CursesTerminal& terminal_;
    std::chrono::steady_clock::time_point start_;
    std::int64_t start_ms_ = 0;
};

class RealProcess final : public Process {
protected:
    void end(int status) override {
        std::fflush(stdout);
        // std::exit runs the exit handlers but does not unwind the stack, so destructors of
        // callers' locals do not run.
        std::exit(status);
    }
};

class TerminalMachine final : public RealMachine {
public:
    Platform platform() override {
        return Platform{terminal_, terminal_.keyboard(), clock_, calendar_, *speaker_, process_};
    }
    void on_signal(std::function<void(int)> handler) override { terminal_.on_signal(std::move(handler)); }

private:
    // Must stay ahead of clock_, which keeps a reference to it; members are destroyed in reverse,
    // so the clock and speaker go first.
    CursesTerminal terminal_;
    SteadyClock clock_{terminal_};
    SystemCalendar calendar_;
    std::unique_ptr<Speaker> speaker_ = open_speaker();
    RealProcess process_;
};

}  // namespace

std::optional<std::string> terminal_refusal(const std::string& program_name) {
    if (::isatty(STDIN_FILENO) == 0) return program_name + ": standard input is not a terminal";
    if (::isatty(STDOUT_FILENO) == 0) return program_name + ": standard output is not a terminal";
    const char* term = std::getenv("TERM");
    switch (terminal_type(term)) {
        case TerminalType::USABLE:
            return std::nullopt;
        case TerminalType::UNSET:
            return program_name + ": no terminal type; set TERM";
        case TerminalType::UNKNOWN:
            // term cannot be null here: terminal_type answers UNSET for a null or empty value.
            return program_name + ": unknown terminal type '" + term + "'; set TERM";
        case TerminalType::NO_CURSOR_ADDRESSING:
            break;
    }
    return program_name + ": terminal type '" + term + "' cannot move the cursor; set TERM";
}

std::unique_ptr<RealMachine> make_real_machine() { return std::make_unique<TerminalMachine>(); }

}  // namespace kw
