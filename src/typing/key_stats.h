// The key statistics: key numbers in teaching order, the speed and accuracy
// measures, charging each keystroke to its key and class, labelling and
// storing test results, the per-key speed histogram, and the mastery tests
// that decide which keys are weak, best or ready for the next one. The
// counters themselves live in the student record (records/) and in the
// typing state.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/key_order.h"
#include "base/measures.h"
#include "records/result_entry.h"
#include "records/results_table.h"
#include "records/student_record.h"

namespace kw {

struct TypingState;

inline constexpr int FIRST_GROUP_1_KEY = 29;  // keys 0-28 are the letters with ; . ,
inline constexpr std::uint32_t ACCURACY_LIMIT_PCT = 80;
inline constexpr int PRACTICE_LIMIT = 30;
inline constexpr int TOUCH_TYPIST_PRACTICE_LIMIT = 15;
// Letters learnt before letter_level counts any: the first four home keys.
inline constexpr int FIRST_LETTERS = 4;

// The per-key counts of the test in progress.
struct TestKeyCounts {
    KeyCounters test_key_time{};  // hundredths of a second
    std::array<std::uint16_t, KEY_COUNT> test_key_correct{};
    std::array<std::uint16_t, KEY_COUNT> test_key_errors{};
};

CharClass char_class(int ch);

// Charges a keystroke to the expected character ch, whose key the layout
// numbers: ok is 1 for a correct keystroke, 0 for a wrong one. Reads the
// keystroke clock's key_interval.
void record_keystroke(StudentRecord& record, const Layout& layout, TypingState& typing, int ch,
                      int ok);
// Labels and clears the test result at the first keystroke of a test,
// dating it today.
void start_test_result(TypingState& typing, std::int32_t today);
// Puts the finished test into the results table with its keys_above, and
// notes it as this session's for the save.
void store_test_result(StudentRecord& record, TypingState& typing);

bool key_weak_in_session(const StudentRecord& record, const SessionKeyCounts& session, int k);
bool key_weak_in_history(const StudentRecord& record, const TypingState& typing, int k);
bool key_mastered(const StudentRecord& record, const TypingState& typing, int k);
// Recomputes mastery_wpm[group] from the speeds of the learnt keys.
void update_mastery_wpm(StudentRecord& record, const SessionKeyCounts& session, int group);

enum class PickMode { FOCUS = 0, BEST = 1, WORK_ON = 2 };
// Up to three distinct keys (lower case, blanks where none) from text: the
// heaviest weights for FOCUS and WORK_ON, the lightest for BEST.
std::array<char, 3> pick_three_keys(const StudentRecord& record, const Layout& layout,
                                    PickMode mode, std::string_view text);

// The sum of key_weight over the layout's first letters, as many as letters.
std::uint16_t weight_of_first_letters(const StudentRecord& record, const Layout& layout,
                                      int letters);
// The same over the learnt letters, the first of the layout's.
std::uint16_t letter_weight_sum_of(const StudentRecord& record, const Layout& layout);
// A touch typist needs fewer keystrokes of history before a key counts as
// practised; the lower limit holds for the rest of the run.
void lower_practice_limit_for_touch_typist(const StudentRecord& record, TypingState& typing);

}  // namespace kw
