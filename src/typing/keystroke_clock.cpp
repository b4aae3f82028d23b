// The keystroke clock and the timed wait.
#include "typing/keystroke_clock.h"

#include "platform/keys.h"
#include "screen/console.h"

namespace kw {

std::int32_t clock_now(const Clock& clock) { return clock.time_of_day_cs(); }

std::int32_t clock_ticks(const Clock& clock) { return clock.ticks_since_midnight(); }

void clock_step(KeystrokeClock& kc, std::int32_t now) {
    // A first key gets an interval of 0, which record_keystroke takes as nothing to charge.
    if (kc.elapsed < 0) {
        kc.prev_raw = 0;
        kc.key_interval = 0;
        kc.prev_elapsed = 0;
        kc.elapsed = 0;
        kc.start = now;
        return;
    }
    kc.elapsed = clock_since(now, kc.start);
    const std::int32_t raw = kc.elapsed - kc.prev_elapsed;
    // One fifth of the previous raw interval is blended with four fifths of this one: 100 and then
    // 50 give (200 + 400) / 10 = 60.
    kc.key_interval = kc.prev_raw > 0 ? (2 * kc.prev_raw + 8 * raw) / 10 : raw;
    if (kc.key_interval > MAX_KEY_INTERVAL_CS) kc.key_interval = MAX_KEY_INTERVAL_CS;
    // The raw value is kept, neither smoothed nor capped, so a pause weighs on the next key only:
    // 2000 and then 20 charge 500 and then 416.
    kc.prev_raw = raw;
    kc.prev_elapsed = kc.elapsed;
}

int wait_key_or_timeout(Console& con, const Clock& clock, std::int32_t limit_cs, bool break_on_key) {
    const std::int32_t start = clock_now(clock);
    for (;;) {
        const std::int32_t passed = clock_since(clock_now(clock), start);
        if (passed > limit_cs) return 0;
        if (break_on_key && key_peek(con) != KEY_NONE) return 1;
        // Sleep until just past the limit, or until a key arrives.
        if (key_wait(con, limit_cs - passed + 1, break_on_key) && break_on_key) return 1;
    }
}

}  // namespace kw
