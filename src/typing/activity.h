// The state of the activity in progress, read by the typed line and the key
// statistics: which result slot is being filled, a pending test label, and
// the flags that change how keys are taken.
#pragma once

#include <cstdint>

namespace kw {

struct ActivityState {
    int result_slot = 8;  // below 8: a test is running
    int test_kind = 0;    // a test result waiting to be labelled
    int test_done = 0;
    bool test_file_encrypted = false;  // Esc is an ordinary key while set
    bool key_stats_paused = false;     // keystrokes are not charged while set
};

}  // namespace kw
