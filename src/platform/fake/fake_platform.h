// The in-memory machine for tests: a terminal that keeps the presented grid,
// a keyboard fed by a key script, a clock that moves only when the script
// waits or a wait reaches its deadline, a fixed calendar and a speaker that
// records what it was told. Nothing here blocks, so tests run instantly.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace kw {

class FakeClock final : public Clock {
public:
    std::int32_t time_of_day_cs() const override;
    std::int32_t ticks_since_midnight() const override;
    // Moves time on, running the tick listener for every tick passed.
    void advance_ms(std::int64_t ms);
    void set_time_of_day_cs(std::int32_t cs);
    std::int64_t now_ms() const { return now_ms_; }

    std::function<void()> tick_listener;

private:
    std::int64_t now_ms_ = 10LL * 3600 * 1000;  // ten in the morning
};

class FakeTerminal final : public Terminal {
public:
    int video_mode() const override { return mode; }
    void set_video_mode(int new_mode) override;
    void restore_video_mode(int new_mode) override;
    void present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) override;
    void print_to_shell(const Grid& grid, int cursor_row, int cursor_col) override;

    int mode = VIDEO_MODE_CO80;
    std::vector<int> modes_set;
    bool full_screen = false;
    Grid shown{};
    int shown_row = 0;
    int shown_col = 0;
    CursorShape shown_shape = CursorShape::UNDERLINE;
    int presents = 0;
    int cursor_off_screen = 0;  // presents with the cursor outside 80x25
    // What was left on the shell's screen after the program ended.
    bool printed_to_shell = false;
    Grid shell_screen{};
    int shell_cursor_row = 0;
    int shell_cursor_col = 0;
};

struct ScriptEnded {};

// A key asked for after the script ran out, when the test did not ask to
// stop there: the script was too short for what the test drives, and the
// test fails with this message instead of passing on keys it never typed.
struct ScriptOverrun : std::logic_error {
    using std::logic_error::logic_error;
};

// One step of a key script.
struct ScriptStep {
    int key = 0;           // the key, when wait_ms is 0
    std::int64_t wait_ms = 0;  // time that passes before the next key
};

class FakeKeyboard final : public Keyboard {
public:
    explicit FakeKeyboard(FakeClock& clock) : clock_(clock) {}

    // Appends steps written as "Enter", "Esc", "Up", "text:asdf",
    // "wait:250" (hundredths of a second) or "key:65", separated by blanks
    // or given one per call; "text:" holds no blanks (use "Space", or
    // type_text). Unknown names abort the test with a message.
    void script(std::string_view steps);
    void type_text(std::string_view text);
    void press(int key);
    void pause_cs(std::int64_t cs);

    int read() override;
    int peek() override;
    bool wait(std::int32_t timeout_cs, bool wake_on_key) override;

    bool script_done() const;
    // When set, asking for a key after the script has run out throws
    // ScriptEnded, so that a test can look at the screen that asked.
    bool stop_at_end = false;
    // When not negative, the timed waits allowed once the script has run
    // out; the next one throws ScriptEnded, for a program that goes on by
    // itself (a game, a timed screen) without ever asking for a key.
    int idle_waits_allowed = -1;
    // Keys asked for after the script ran out.
    int reads_past_end = 0;
    int waits_past_end = 0;

private:
    void run_leading_waits();
    FakeClock& clock_;
    std::deque<ScriptStep> steps_;
};

class FakeCalendar final : public Calendar {
public:
    Date today() const override { return date; }
    Date date{21, 12, 2026};
};

// Its ticks are the clock's ticks; like the real speakers it stops calling
// the tick once the tick has nothing to do, until it is woken.
class FakeSpeaker final : public Speaker {
public:
    struct Event {
        std::int64_t at_ms;
        bool on;
        std::uint16_t divisor;
    };
    void set_divisor(std::uint16_t divisor) override;
    void set_on(bool on) override;
    void start_ticks(std::function<bool()> tick) override;
    void wake_ticks() override;
    void stop_ticks() override;

    FakeClock* clock = nullptr;
    std::uint16_t divisor = 0;
    bool on = false;
    bool ticking = false;  // between start_ticks and stop_ticks
    bool asleep = false;   // the tick said it had nothing to do and was not woken since
    int ticks_run = 0;     // calls of the tick
    std::vector<Event> events;
    std::function<bool()> tick_fn;
};

// Thrown by the fake process when the program ends, so that a test can run
// the program's real exits and look at what they left.
struct ProgramEnded {
    int status;
};

class FakeProcess final : public Process {
public:
    bool ended = false;
    int status = 0;

protected:
    void end(int exit_status) override;
};

struct FakeMachine {
    FakeMachine();
    FakeMachine(const FakeMachine&) = delete;
    FakeMachine& operator=(const FakeMachine&) = delete;

    Platform platform() { return Platform{terminal, keyboard, clock, calendar, speaker, process}; }

    FakeClock clock;
    FakeTerminal terminal;
    FakeKeyboard keyboard{clock};
    FakeCalendar calendar;
    FakeSpeaker speaker;
    FakeProcess process;
};

}  // namespace kw
