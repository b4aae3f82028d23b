// The in-memory machine used by the tests.
#include "platform/fake/fake_platform.h"

#include <cstdio>
#include <cstdlib>

#include "base/timer_clock.h"
#include "platform/keys.h"

namespace kw {
namespace {

// Timed waits for a key after the script has run out: an animation that
// only a key ends would otherwise run for ever.
constexpr int MAX_WAITS_PAST_END = 100000;

// The remainder makes the count start again at each midnight.
std::int64_t ticks_at(std::int64_t ms) { return ticks_at_ms(ms % MS_PER_DAY); }

}  // namespace

std::int32_t FakeClock::time_of_day_cs() const {
    return static_cast<std::int32_t>((now_ms_ % MS_PER_DAY) / 10);
}

std::int32_t FakeClock::ticks_since_midnight() const {
    return static_cast<std::int32_t>(ticks_at(now_ms_));
}

// Without a listener the clock jumps straight to the end, since nobody can observe the ticks
// between.
void FakeClock::advance_ms(std::int64_t ms) {
    const std::int64_t end = now_ms_ + ms;
    if (!tick_listener) {
        now_ms_ = end;
        return;
    }
    // Step from tick to tick so the listener sees the time of each tick.
    while (now_ms_ < end) {
        const std::int64_t next_tick_ms = [&] {
            const std::int64_t day = now_ms_ / MS_PER_DAY * MS_PER_DAY;
            const std::int64_t t = ticks_at(now_ms_) + 1;
            std::int64_t at = day + first_unit_of_tick(t, 1000);
            // Forces at least one millisecond of progress, or the loop could stand still on a tick
            // start that is not later than now.
            if (at <= now_ms_) at = now_ms_ + 1;
            return at;
        }();
        // A tick falling exactly on the end still runs; only a later one is left for the next
        // call.
        if (next_tick_ms > end) {
            now_ms_ = end;
            break;
        }
        now_ms_ = next_tick_ms;
        tick_listener();
    }
}

void FakeClock::set_time_of_day_cs(std::int32_t cs) {
    // Keeps the day and replaces the time within it, without calling the tick listener.
    now_ms_ = now_ms_ / MS_PER_DAY * MS_PER_DAY + static_cast<std::int64_t>(cs) * 10;
}

void FakeTerminal::set_video_mode(int new_mode) {
    mode = new_mode;
    modes_set.push_back(new_mode);
    full_screen = true;
    shown = Grid{};
}

void FakeTerminal::restore_video_mode(int new_mode) {
    mode = new_mode;
    modes_set.push_back(new_mode);
    full_screen = false;
}

void FakeProcess::end(int exit_status) {
    // The outcome is stored before the throw, so it can still be read after the exception has
    // unwound the program.
    ended = true;
    status = exit_status;
    throw ProgramEnded{exit_status};
}

void FakeTerminal::present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) {
    // A cursor outside the screen is counted but still stored like any other.
    if (cursor_row < 0 || cursor_row >= SCREEN_ROWS || cursor_col < 0 || cursor_col >= SCREEN_COLS)
        ++cursor_off_screen;
    shown = grid;
    shown_row = cursor_row;
    shown_col = cursor_col;
    shown_shape = shape;
    ++presents;
}

void FakeTerminal::print_to_shell(const Grid& grid, int cursor_row, int cursor_col) {
    printed_to_shell = true;
    shell_screen = grid;
    shell_cursor_row = cursor_row;
    shell_cursor_col = cursor_col;
}

void FakeKeyboard::script(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        std::size_t end = text.find(' ', i);
        // In "Up wait:250" the first step ends at the blank at index 2; the second starts at 3,
        // finds no blank and takes the remaining 8 characters, a pause of 2500 ms.
        std::string_view step = text.substr(i, end == std::string_view::npos ? text.size() - i : end - i);
        if (step.starts_with("text:")) {
            for (char c : step.substr(5)) press(static_cast<unsigned char>(c));
        } else if (step.starts_with("wait:")) {
            pause_cs(std::atoll(std::string(step.substr(5)).c_str()));
        } else if (step.starts_with("key:")) {
            press(std::atoi(std::string(step.substr(4)).c_str()));
        } else if (auto code = key_code_from_name(step)) {
            press(*code);
        } else if (step.size() == 1) {
            // Tried after the key names, so a single character such as "a" becomes its own code,
            // 97.
            press(static_cast<unsigned char>(step[0]));
        } else {
            std::fprintf(stderr, "unknown key in script: %.*s\n", static_cast<int>(step.size()), step.data());
            std::abort();
        }
        i = end == std::string_view::npos ? text.size() : end;
    }
}

void FakeKeyboard::type_text(std::string_view text) {
    for (char c : text) press(static_cast<unsigned char>(c));
}

void FakeKeyboard::press(int key) { steps_.push_back(ScriptStep{key, 0}); }

void FakeKeyboard::pause_cs(std::int64_t cs) {
    // A step with wait_ms 0 counts as a key press, so an empty pause must not be queued.
    if (cs > 0) steps_.push_back(ScriptStep{0, cs * 10});
}

void FakeKeyboard::run_leading_waits() {
    while (!steps_.empty() && steps_.front().wait_ms > 0) {
        clock_.advance_ms(steps_.front().wait_ms);
        steps_.pop_front();
    }
}

int FakeKeyboard::read() {
    // Reading lets the scripted time before the key pass first, which may run ticks.
    run_leading_waits();
    if (steps_.empty()) {
        if (stop_at_end) throw ScriptEnded{};
        ++reads_past_end;
        throw ScriptOverrun("the key script ran out and the program asked for another key");
    }
    const int key = steps_.front().key;
    steps_.pop_front();
    return key;
}

int FakeKeyboard::peek() {
    // Peeking moves no time, so a key behind a pause is not visible yet.
    if (steps_.empty() || steps_.front().wait_ms > 0) return KEY_NONE;
    return steps_.front().key;
}

// Returns whether a key is at the front when the wait ends. Take a 300 ms pause, a key and a 500
// ms pause, with a timeout of 50 cs. With wake_on_key it returns true after 300 ms. Without it,
// the key is stepped over, the last pause is cut to 300 ms and the full 500 ms pass.
bool FakeKeyboard::wait(std::int32_t timeout_cs, bool wake_on_key) {
    if (script_done() && wake_on_key) {
        // Waiting for a key that the script will never bring.
        if (stop_at_end) throw ScriptEnded{};
        if (++waits_past_end > MAX_WAITS_PAST_END)
            throw ScriptOverrun("the key script ran out and the program kept waiting for keys");
    }
    // With 2 allowed, two waits pass and the third takes the count to -1 and throws.
    if (script_done() && idle_waits_allowed >= 0 && --idle_waits_allowed < 0) throw ScriptEnded{};
    std::int64_t left_ms = static_cast<std::int64_t>(timeout_cs) * 10;
    // Keys that arrive while the program sleeps stay waiting; the pauses
    // after them go on running.
    for (auto it = steps_.begin(); it != steps_.end() && left_ms > 0;) {
        if (it->wait_ms == 0) {
            if (wake_on_key) return true;
            ++it;
            continue;
        }
        if (it->wait_ms > left_ms) {
            clock_.advance_ms(left_ms);
            it->wait_ms -= left_ms;
            return peek() != KEY_NONE;
        }
        clock_.advance_ms(it->wait_ms);
        left_ms -= it->wait_ms;
        // Erasing from a deque invalidates its iterators, so the loop goes on from the returned
        // one.
        it = steps_.erase(it);
    }
    if (wake_on_key && peek() != KEY_NONE) return true;
    clock_.advance_ms(left_ms);
    return peek() != KEY_NONE;
}

// Pauses left at the end do not count: the script is done once no key remains.
bool FakeKeyboard::script_done() const {
    for (const ScriptStep& step : steps_) {
        if (step.wait_ms == 0) return false;
    }
    return true;
}

void FakeSpeaker::set_divisor(std::uint16_t new_divisor) {
    divisor = new_divisor;
    // While the speaker is off, the divisor is only remembered; the event that switches it on
    // carries it.
    if (on) events.push_back({clock ? clock->now_ms() : 0, on, divisor});
}

void FakeSpeaker::set_on(bool now_on) {
    if (now_on == on) return;
    on = now_on;
    events.push_back({clock ? clock->now_ms() : 0, on, divisor});
}

void FakeSpeaker::start_ticks(std::function<bool()> tick) {
    tick_fn = std::move(tick);
    ticking = true;
    // Starts asleep, so the tick is not called before wake_ticks.
    asleep = true;
    if (clock) {
        // The listener holds this speaker's address, so the speaker must stay in place until
        // stop_ticks removes it.
        clock->tick_listener = [this] {
            if (asleep) return;
            ++ticks_run;
            // Assigned after the tick returns, so its answer overrides a wake_ticks made from
            // inside it.
            asleep = !tick_fn();
        };
    }
}

void FakeSpeaker::wake_ticks() { asleep = false; }

void FakeSpeaker::stop_ticks() {
    ticking = false;
    asleep = false;
    tick_fn = nullptr;
    if (clock) clock->tick_listener = nullptr;
}

// The pointer leads to this machine's own clock, which a copied machine would wrongly share.
FakeMachine::FakeMachine() { speaker.clock = &clock; }

}  // namespace kw
