// The state of the activity in progress, read by the typed line and the key
// statistics: which result slot is being filled, a pending test label, and
// the flags that change how keys are taken.
#pragma once

#include <cstdint>
#include <string>

namespace kw {

// What label a test result waits for at its first keystroke.
enum class TestKind {
    NONE,
    DISK,
    PRACTICE,
    ALL_KEYS,
    INITIAL,
};

struct ActivityState {
    int result_slot = 8;  // below 8: a test is running
    TestKind test_kind = TestKind::NONE;
    int test_done = 0;
    bool test_file_encrypted = false;  // Esc is an ordinary key while set
    bool key_stats_paused = false;     // keystrokes are not charged while set
    std::string test_file_name;        // the disk test being typed, with its extension
};

}  // namespace kw
