// What the typing engine changes as keys are typed, one set for the whole
// run: the activity's flags, the line being typed, the keystroke clock, the
// session's and the running test's per-key counts and the test's result.
// The student record it charges sits beside it in the session context.
#pragma once

#include <cstdint>

#include "records/result_entry.h"
#include "records/results_table.h"
#include "typing/activity_state.h"
#include "typing/key_stats.h"
#include "typing/keystroke_clock.h"
#include "typing/type_line.h"

namespace kw {

struct TypingState {
    ActivityState activity;
    LineState line;
    KeystrokeClock keystroke_clock;
    SessionKeyCounts session;
    ResultOrigins result_origins = UNCHANGED_RESULTS;  // the tests of this session in the record
    TestKeyCounts test_counts;
    ResultEntry current_result;  // the test in progress
    std::uint16_t letter_weight_sum = 0;
    int practice_limit = PRACTICE_LIMIT;
};

}  // namespace kw
