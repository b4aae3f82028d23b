// The measures of a results-table entry.
#include "records/result_measures.h"

#include "base/measures.h"

namespace kw {
namespace {

// The stored counters are signed while the speed calculation is given unsigned values, so all
// three classes are converted in this one place. The order here is correct, errors, time, unlike
// ClassCounters, which begins with the time.
std::uint32_t class_wpm(std::int32_t correct, std::int32_t errors, std::int32_t time_cs) {
    return speed_wpm(static_cast<std::uint32_t>(correct), static_cast<std::uint32_t>(errors),
                     static_cast<std::uint32_t>(time_cs));
}

}  // namespace

// Only wpm takes the line count into account; an entry has no lines per class, so the class speeds
// rest on their own three counters alone.
ResultMeasures result_measures(const ResultEntry& entry) {
    return ResultMeasures{
        .accuracy_pct = accuracy_pct(static_cast<std::uint32_t>(entry.correct),
                                     static_cast<std::uint32_t>(entry.errors)),
        .wpm = typed_speed_wpm(entry.correct, entry.errors, entry.lines, entry.time),
        .letter_wpm = class_wpm(entry.letter_correct, entry.letter_errors, entry.letter_time),
        .number_wpm = class_wpm(entry.number_correct, entry.number_errors, entry.number_time),
        .symbol_wpm = class_wpm(entry.symbol_correct, entry.symbol_errors, entry.symbol_time),
    };
}

}  // namespace kw
