// Reading and writing a results-table entry field by field.
#include "records/result_entry.h"

#include <cassert>

namespace kw {
namespace {

// A template so that one list serves both the const and the mutable overload below. The order of
// the addresses is the file order: reading and writing walk this list and step 4 bytes per
// counter, so moving an element here would silently swap fields in the file. The last one,
// symbol_errors, lands at 17 + 12 * 4 = 65, as RESULT_SYMBOL_ERRORS says.
template <typename Entry>
auto counters_of(Entry& e) {
    return std::array{&e.time,           &e.correct,        &e.errors,        &e.lines,
                      &e.letter_time,    &e.letter_correct, &e.letter_errors, &e.number_time,
                      &e.number_correct, &e.number_errors,  &e.symbol_time,   &e.symbol_correct,
                      &e.symbol_errors};
}

}  // namespace

std::array<std::int32_t*, RESULT_COUNTERS> result_counters(ResultEntry& entry) {
    return counters_of(entry);
}

std::array<const std::int32_t*, RESULT_COUNTERS> result_counters(const ResultEntry& entry) {
    return counters_of(entry);
}

// The result holds references into the entry, so writing through it changes the entry, and it must
// not outlive it. SYMBOLS leaves the switch and shares the final return, which gives every path a
// value.
ClassCounters class_counters(ResultEntry& entry, CharClass char_class) {
    switch (char_class) {
        case CharClass::LETTERS:
            return {entry.letter_time, entry.letter_correct, entry.letter_errors};
        case CharClass::NUMBERS:
            return {entry.number_time, entry.number_correct, entry.number_errors};
        case CharClass::SYMBOLS: break;
    }
    return {entry.symbol_time, entry.symbol_correct, entry.symbol_errors};
}

void clear_result_counts(ResultEntry& entry) {
    for (std::int32_t* counter : result_counters(entry)) *counter = 0;
    entry.keys_above.fill(0);
}

ResultEntry read_result_entry(ConstBytes block) {
    assert(block.size() >= RESULT_ENTRY_BYTES);
    ResultEntry entry;
    read_bytes(block, RESULT_LABEL, entry.label.bytes);
    entry.date = read_i32(block, RESULT_DATE);
    // The counters' offsets are counted up from RESULT_TIME instead of being named one by one: the
    // fifth, letter_time, is read at 17 + 4 * 4 = 33.
    std::size_t offset = RESULT_TIME;
    for (std::int32_t* counter : result_counters(entry)) {
        *counter = read_i32(block, offset);
        offset += 4;
    }
    read_bytes(block, RESULT_KEYS_ABOVE, entry.keys_above);
    return entry;
}

void write_result_entry(const ResultEntry& entry, Bytes block) {
    assert(block.size() >= RESULT_ENTRY_BYTES);
    write_bytes(block, RESULT_LABEL, entry.label.bytes);
    write_i32(block, RESULT_DATE, entry.date);
    std::size_t offset = RESULT_TIME;
    for (const std::int32_t* counter : result_counters(entry)) {
        write_i32(block, offset, *counter);
        offset += 4;
    }
    write_bytes(block, RESULT_KEYS_ABOVE, entry.keys_above);
}

}  // namespace kw
