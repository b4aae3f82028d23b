// One line of a student's results table: what was typed in a test, a
// session or all saved sessions, with per-class counts and the per-key speed
// histogram. The same 79 bytes sit ten times in every student record; the
// measures drawn from an entry are in typing/key_stats.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/byte_fields.h"
#include "records/text_field.h"

namespace kw {

inline constexpr std::size_t RESULT_ENTRY_BYTES = 79;
inline constexpr std::size_t RESULT_LABEL_BYTES = 13;
inline constexpr std::size_t KEYS_ABOVE_STEPS = 10;  // 10, 20, ... 100 WPM

// Byte offsets inside an entry.
enum ResultEntryOffset : std::size_t {
    RESULT_LABEL = 0,
    RESULT_DATE = 13,
    RESULT_TIME = 17,
    RESULT_CORRECT = 21,
    RESULT_ERRORS = 25,
    RESULT_LINES = 29,
    RESULT_LETTER_TIME = 33,
    RESULT_LETTER_CORRECT = 37,
    RESULT_LETTER_ERRORS = 41,
    RESULT_NUMBER_TIME = 45,
    RESULT_NUMBER_CORRECT = 49,
    RESULT_NUMBER_ERRORS = 53,
    RESULT_SYMBOL_TIME = 57,
    RESULT_SYMBOL_CORRECT = 61,
    RESULT_SYMBOL_ERRORS = 65,
    RESULT_KEYS_ABOVE = 69,
};
static_assert(RESULT_KEYS_ABOVE + KEYS_ABOVE_STEPS == RESULT_ENTRY_BYTES);
// The thirteen counters are 4-byte longs one after another.
static_assert(RESULT_TIME + 13 * 4 == RESULT_KEYS_ABOVE &&
              RESULT_SYMBOL_ERRORS + 4 == RESULT_KEYS_ABOVE);

// A 13-character label ("Disk " and an eight-character name) fills its field.
using ResultLabel = TextField<RESULT_LABEL_BYTES>;

enum class CharClass { LETTERS, NUMBERS, SYMBOLS };

struct ResultEntry {
    ResultLabel label;
    std::int32_t date = 0;  // day number
    std::int32_t time = 0;  // hundredths of a second
    std::int32_t correct = 0;
    std::int32_t errors = 0;
    std::int32_t lines = 0;
    std::int32_t letter_time = 0;
    std::int32_t letter_correct = 0;
    std::int32_t letter_errors = 0;
    std::int32_t number_time = 0;
    std::int32_t number_correct = 0;
    std::int32_t number_errors = 0;
    std::int32_t symbol_time = 0;
    std::int32_t symbol_correct = 0;
    std::int32_t symbol_errors = 0;
    // Entry i: how many keys reached 10 x (i + 1) WPM.
    std::array<std::uint8_t, KEYS_ABOVE_STEPS> keys_above{};

    bool operator==(const ResultEntry&) const = default;
};

inline constexpr std::size_t RESULT_COUNTERS = 13;

// The thirteen counters from time to symbol_errors, in file order; sessions
// are added to the history and cleared through these.
std::array<std::int32_t*, RESULT_COUNTERS> result_counters(ResultEntry& entry);
std::array<const std::int32_t*, RESULT_COUNTERS> result_counters(const ResultEntry& entry);

// The time, correct and errors counters of one class of characters.
struct ClassCounters {
    std::int32_t& time;
    std::int32_t& correct;
    std::int32_t& errors;
};
ClassCounters class_counters(ResultEntry& entry, CharClass char_class);

// Nothing typed: reports show such an entry as having no data.
inline bool result_is_empty(const ResultEntry& entry) {
    return entry.correct == 0 && entry.errors == 0;
}

// Clears the thirteen counters from time to symbol_errors and keys_above,
// keeping label and date.
void clear_result_counts(ResultEntry& entry);

ResultEntry read_result_entry(ConstBytes block);
void write_result_entry(const ResultEntry& entry, Bytes block);

}  // namespace kw
