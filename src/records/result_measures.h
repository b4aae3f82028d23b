// The measures of one results-table entry as the reports and the class
// export show them: accuracy, the speed of the typed lines, and the speed
// of each class of characters. The arithmetic itself is in base/measures.h.
#pragma once

#include <cstdint>

#include "records/result_entry.h"

namespace kw {

struct ResultMeasures {
    std::uint32_t accuracy_pct = 0;
    std::uint32_t wpm = 0;  // the lines' speed, two keystrokes per line taken off; 0 without time
    // 0 when no time was spent on the class.
    std::uint32_t letter_wpm = 0;
    std::uint32_t number_wpm = 0;
    std::uint32_t symbol_wpm = 0;
};

ResultMeasures result_measures(const ResultEntry& entry);

}  // namespace kw
