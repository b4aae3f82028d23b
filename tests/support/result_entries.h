// Results-table entries for tests, written as what was typed: the whole
// entry's time and counts and each class of characters'.
#pragma once

#include <cstdint>

#include "records/result_entry.h"

namespace kw::test {

struct Typed {
    std::int32_t time_cs = 0;
    std::int32_t correct = 0;
    std::int32_t errors = 0;
};

inline ResultEntry result_entry(const char* label, std::int32_t date, Typed all, std::int32_t lines,
                                Typed letters, Typed numbers = {}, Typed symbols = {}) {
    ResultEntry e;
    e.label = label;
    e.date = date;
    e.time = all.time_cs;
    e.correct = all.correct;
    e.errors = all.errors;
    e.lines = lines;
    e.letter_time = letters.time_cs;
    e.letter_correct = letters.correct;
    e.letter_errors = letters.errors;
    e.number_time = numbers.time_cs;
    e.number_correct = numbers.correct;
    e.number_errors = numbers.errors;
    e.symbol_time = symbols.time_cs;
    e.symbol_correct = symbols.correct;
    e.symbol_errors = symbols.errors;
    return e;
}

}  // namespace kw::test
