// The keystroke clock: the time of day in hundredths of a second (the time
// between two across midnight is in base/timer_clock.h), the smoothed and
// capped interval charged to each key, and the wait for a time or a key.
#pragma once

#include <cstdint>

#include "base/timer_clock.h"
#include "platform/platform.h"

namespace kw {

struct Console;

// The longest interval charged to one keystroke: five seconds.
inline constexpr std::int32_t MAX_KEY_INTERVAL_CS = 500;

struct KeystrokeClock {
    std::int32_t start = 0;
    std::int32_t elapsed = -1;  // -1: not started for this line
    std::int32_t prev_elapsed = 0;
    std::int32_t prev_raw = 0;
    std::int32_t key_interval = 0;
};

std::int32_t clock_now(const Clock& clock);
// The timer tick count since midnight, about 18.2 a second.
std::int32_t clock_ticks(const Clock& clock);
// Charges the key read at time now: starts the clock on the first key of a
// line, else smooths the interval with the one before and caps it.
void clock_step(KeystrokeClock& kc, std::int32_t now);
// Returns 1 as soon as a key is waiting (when break_on_key), 0 once more
// than limit_cs has passed. The key stays waiting.
int wait_key_or_timeout(Console& con, const Clock& clock, std::int32_t limit_cs, bool break_on_key);

}  // namespace kw
