// The PC's interval timer, whose clock the program counts its ticks and the
// speaker its tones in: 1,193,180 Hz, with a tick every 65,536 of its cycles,
// about 18.2 a second. Beside it the length of a day in the units the clocks
// use, and the time between two times of day across midnight.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace kw {

inline constexpr std::int64_t TIMER_CLOCK_HZ = 1'193'180;
inline constexpr std::int64_t TIMER_CYCLES_PER_TICK = 65'536;
// A tick as a duration: 65,536 / 1,193,180 of a second.
using TimerTicks = std::chrono::duration<std::int64_t, std::ratio<TIMER_CYCLES_PER_TICK, TIMER_CLOCK_HZ>>;

inline constexpr std::int64_t MS_PER_DAY = 24LL * 3600 * 1000;
inline constexpr std::int32_t CS_PER_DAY = 8'640'000;

// The ticks that have begun by ms milliseconds since midnight.
constexpr std::int64_t ticks_at_ms(std::int64_t ms) { return ms * TIMER_CLOCK_HZ / TIMER_CYCLES_PER_TICK / 1000; }
// The first whole unit (of units_per_second: 1,000 for milliseconds, 100 for
// hundredths) by which tick number `tick` has begun.
constexpr std::int64_t first_unit_of_tick(std::int64_t tick, std::int64_t units_per_second) {
    return (tick * TIMER_CYCLES_PER_TICK * units_per_second + TIMER_CLOCK_HZ - 1) / TIMER_CLOCK_HZ;
}

// The hundredths from start to now, two times of day, across midnight.
constexpr std::int32_t clock_since(std::int32_t now, std::int32_t start) {
    if (now < start) now += CS_PER_DAY;
    return now - start;
}

}  // namespace kw
