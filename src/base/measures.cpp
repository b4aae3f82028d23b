// The speed and accuracy measures.
#include "base/measures.h"

#include <algorithm>
#include <cstdint>

namespace kw {

// In 64 bits: history counters may stand at their limit.
std::uint32_t speed_wpm(std::uint32_t correct, std::uint32_t errors, std::uint32_t time_cs) {
    if (time_cs == 0) return 0;
    // A word is five keystrokes and a minute 6,000 hundredths, hence 6,000 / 5 = 1,200. 250
    // keystrokes in 3,000 hundredths give 100.
    const std::uint64_t speed = (std::uint64_t{correct} + errors) * 1200u / time_cs;
    // A huge count over a tiny time exceeds 32 bits and is held at the largest value instead of
    // wrapping.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(speed, UINT32_MAX));
}

std::uint32_t accuracy_pct(std::uint32_t correct, std::uint32_t errors) {
    const std::uint64_t typed = std::uint64_t{correct} + errors;
    if (typed == 0) return 0;
    // Rounds down: 199 correct and 1 error give 99, not 100.
    return static_cast<std::uint32_t>(std::uint64_t{correct} * 100u / typed);
}

std::uint32_t typed_speed_wpm(std::int32_t correct, std::int32_t errors, std::int32_t lines,
                              std::int32_t time_cs) {
    // 48 correct and 6 errors over 2 lines leave 50 keystrokes.
    const std::int64_t keystrokes =
        static_cast<std::int64_t>(correct) + errors - 2 * static_cast<std::int64_t>(lines);
    // A negative count would turn into a huge one as unsigned, so it becomes 0.
    return speed_wpm(static_cast<std::uint32_t>(std::max<std::int64_t>(keystrokes, 0)), 0,
                     static_cast<std::uint32_t>(time_cs));
}

}  // namespace kw
