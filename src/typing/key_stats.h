// The key statistics: key numbers in teaching order, the speed and accuracy
// measures, charging each keystroke to its key and class, labelling and
// storing test results, the per-key speed histogram, and the mastery tests
// that decide which keys are weak, best or ready for the next one. The
// counters themselves live in the student record (records/) and in Program.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "records/result_entry.h"
#include "records/student_record.h"

namespace kw {

struct Program;

// The 64 keys in the order they are taught; a key's number is its position.
inline constexpr std::string_view KeyOrder =
    "asdfjkl;eit.nro,hcpumygwvbxqz':\"?!()-4738291056=$+%&*#@<>/[]{}^_";
// The 26 letters in the same order.
inline constexpr std::string_view LetterOrder = "asdfjkleitnrohcpumygwvbxqz";
static_assert(KeyOrder.size() == KEY_COUNT && LetterOrder.size() == 26);

inline constexpr int NO_KEY = -1;
inline constexpr int FIRST_GROUP_1_KEY = 29;  // keys 0-28 are the letters with ; . ,
inline constexpr std::uint32_t ACCURACY_LIMIT_PCT = 80;
inline constexpr int PRACTICE_LIMIT = 30;
inline constexpr int TOUCH_TYPIST_PRACTICE_LIMIT = 15;
// Letters learnt before letter_level counts any: a s d f.
inline constexpr int FIRST_LETTERS = 4;

// The per-key counts of the test in progress.
struct TestKeyCounts {
    KeyCounters test_key_time{};  // hundredths of a second
    std::array<std::uint16_t, KEY_COUNT> test_key_correct{};
    std::array<std::uint16_t, KEY_COUNT> test_key_errors{};
};

// The key number of a character: a letter of either case gives its
// lower-case key, the space gives 0 (it always counts as learnt), and a
// character outside the 64 keys gives NO_KEY.
int key_index(int ch);
CharClass char_class(int ch);

// Words per minute of keystrokes typed in time_cs; every keystroke counts,
// wrong ones too. 0 when no time passed.
std::uint32_t speed_wpm(std::uint32_t correct, std::uint32_t errors, std::uint32_t time_cs);
// Percent correct; 0 when nothing was typed.
std::uint32_t accuracy_pct(std::uint32_t correct, std::uint32_t errors);
// The speed of typed lines: each line's end position and its first,
// untimed keystroke are taken off, two keystrokes per line.
std::uint32_t typed_speed_wpm(std::int32_t correct, std::int32_t errors, std::int32_t lines,
                              std::int32_t time_cs);

// Charges a keystroke to the expected character ch: ok is 1 for a correct
// keystroke, 0 for a wrong one. Reads the keystroke clock's key_interval.
void record_keystroke(Program& program, int ch, int ok);
// Labels and clears the test result at the first keystroke of a test.
void start_test_result(Program& program);
// Puts the finished test into the results table with its keys_above.
void store_test_result(Program& program);
// Fills keys_above of results slot 0-9 from per-key counters.
void fill_keys_above(StudentRecord& record, int slot, const KeyCounters& correct,
                     const KeyCounters& errors, const KeyCounters& time_cs);

bool key_weak_in_session(const Program& program, int k);
bool key_weak_in_history(const Program& program, int k);
bool key_mastered(const Program& program, int k);
// Recomputes mastery_wpm[group] from the speeds of the learnt keys.
void update_mastery_wpm(Program& program, int group);

enum class PickMode { FOCUS = 0, BEST = 1, WORK_ON = 2 };
// Up to three distinct keys (lower case, blanks where none) from text: the
// heaviest weights for FOCUS and WORK_ON, the lightest for BEST.
std::array<char, 3> pick_three_keys(const StudentRecord& record, PickMode mode,
                                    std::string_view text);

// The sum of key_weight over the learnt letters.
std::uint16_t letter_weight_sum_of(const StudentRecord& record);
// A touch typist needs fewer keystrokes of history before a key counts as
// practised; the lower limit holds for the rest of the run.
void lower_practice_limit_for_touch_typist(Program& program);

}  // namespace kw
