// The speed and accuracy measures.
#include "base/measures.h"

#include <algorithm>

namespace kw {

std::uint32_t speed_wpm(std::uint32_t correct, std::uint32_t errors, std::uint32_t time_cs) {
    if (time_cs == 0) return 0;
    return (correct + errors) * 1200u / time_cs;
}

std::uint32_t accuracy_pct(std::uint32_t correct, std::uint32_t errors) {
    const std::uint32_t typed = correct + errors;
    if (typed == 0) return 0;
    return correct * 100u / typed;
}

std::uint32_t typed_speed_wpm(std::int32_t correct, std::int32_t errors, std::int32_t lines,
                              std::int32_t time_cs) {
    const std::int64_t keystrokes =
        static_cast<std::int64_t>(correct) + errors - 2 * static_cast<std::int64_t>(lines);
    return speed_wpm(static_cast<std::uint32_t>(std::max<std::int64_t>(keystrokes, 0)), 0,
                     static_cast<std::uint32_t>(time_cs));
}

}  // namespace kw
