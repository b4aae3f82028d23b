// Reading and writing a student record field by field, and the bounded
// views of its lesson fields.
#include "records/student_record.h"

#include <algorithm>
#include <cassert>

namespace kw {
namespace {

// The stored arrays by QWERTY's key numbers, the record's by the layout's.
template <typename Array>
Array from_stored(const Array& stored, const Layout& layout) {
    // In both helpers numbers[k] is the QWERTY number of the layout's key k. If numbers[5] is 12,
    // reading copies stored[12] to out[5], and to_stored puts record[5] back at out[12].
    const auto numbers = qwerty_numbers(layout);
    Array out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = stored[numbers[k]];
    return out;
}

// The inverse of from_stored, with the mapped index on the writing side. The round trip holds only
// while qwerty_numbers gives each key number exactly once: two keys sharing a number would
// overwrite each other, and a number given to no key would be stored as 0.
template <typename Array>
Array to_stored(const Array& record, const Layout& layout) {
    const auto numbers = qwerty_numbers(layout);
    Array out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[numbers[k]] = record[k];
    return out;
}

}  // namespace

// Copies the fields as they are, without a range check, so levels, goals and the drill count may
// hold any byte value until a bounded accessor is used. The block must hold a whole record; the
// assert that checks it is gone in builds with NDEBUG.
StudentRecord read_student_record(ConstBytes block, const Layout& layout) {
    assert(block.size() >= STUDENT_RECORD_BYTES);
    StudentRecord r;
    read_bytes(block, REC_NAME, r.name.bytes);
    r.first_date = read_i32(block, REC_FIRST_DATE);
    r.last_date = read_i32(block, REC_LAST_DATE);
    r.practice_tenths = read_i32(block, REC_PRACTICE_TENTHS);
    r.rand_seed = read_u16(block, REC_RAND_SEED);
    read_bytes(block, REC_PASSWORD, r.password);
    r.sound_on = read_u8(block, REC_SOUND_ON);
    r.letter_level = read_u8(block, REC_LETTER_LEVEL);
    r.key_level = read_u8(block, REC_KEY_LEVEL);
    r.new_key = read_u8(block, REC_NEW_KEY);
    read_bytes(block, REC_MASTERY_WPM, r.mastery_wpm);
    r.start_level = read_u8(block, REC_START_LEVEL);
    r.drills_per_lesson = read_u8(block, REC_DRILLS_PER_LESSON);
    r.practice_goal = read_u8(block, REC_PRACTICE_GOAL);
    r.speed_goal = read_u8(block, REC_SPEED_GOAL);
    r.caps_pending = read_u8(block, REC_CAPS_PENDING);
    r.caps_on = read_u8(block, REC_CAPS_ON);
    read_bytes(block, REC_KEY_WEIGHT, r.key_weight);
    read_i32s(block, REC_KEY_TIME, r.key_time);
    read_i32s(block, REC_KEY_CORRECT, r.key_correct);
    read_i32s(block, REC_KEY_ERRORS, r.key_errors);
    // For QWERTY the arrays are already in the record's order. For other layouts all four must be
    // converted together, because one index k has to mean the same key in weights, times, correct
    // counts and errors.
    if (layout.id != LayoutId::QWERTY) {
        r.key_weight = from_stored(r.key_weight, layout);
        r.key_time = from_stored(r.key_time, layout);
        r.key_correct = from_stored(r.key_correct, layout);
        r.key_errors = from_stored(r.key_errors, layout);
    }
    // The asserted record size makes an entry (1679 - 889) / 10 = 79 bytes, so entry 9 starts at
    // 889 + 9 * 79 = 1600 and ends with the record.
    for (std::size_t i = 0; i < RESULT_SLOTS; ++i)
        r.results[i] = read_result_entry(
            block.subspan(REC_RESULTS + i * RESULT_ENTRY_BYTES, RESULT_ENTRY_BYTES));
    return r;
}

// Mirrors read_student_record field for field at the same offsets; a field added to one must be
// added to the other, or it is lost on the next save.
void write_student_record(const StudentRecord& r, Bytes block, const Layout& layout) {
    assert(block.size() >= STUDENT_RECORD_BYTES);
    write_bytes(block, REC_NAME, r.name.bytes);
    write_i32(block, REC_FIRST_DATE, r.first_date);
    write_i32(block, REC_LAST_DATE, r.last_date);
    write_i32(block, REC_PRACTICE_TENTHS, r.practice_tenths);
    write_u16(block, REC_RAND_SEED, r.rand_seed);
    write_bytes(block, REC_PASSWORD, r.password);
    write_u8(block, REC_SOUND_ON, r.sound_on);
    write_u8(block, REC_LETTER_LEVEL, r.letter_level);
    write_u8(block, REC_KEY_LEVEL, r.key_level);
    write_u8(block, REC_NEW_KEY, r.new_key);
    write_bytes(block, REC_MASTERY_WPM, r.mastery_wpm);
    write_u8(block, REC_START_LEVEL, r.start_level);
    write_u8(block, REC_DRILLS_PER_LESSON, r.drills_per_lesson);
    write_u8(block, REC_PRACTICE_GOAL, r.practice_goal);
    write_u8(block, REC_SPEED_GOAL, r.speed_goal);
    write_u8(block, REC_CAPS_PENDING, r.caps_pending);
    write_u8(block, REC_CAPS_ON, r.caps_on);
    // to_stored returns reordered copies, so the record in memory keeps the layout's numbering and
    // can still be used after a save. There is no shortcut for QWERTY here, so qwerty_numbers has
    // to map that layout onto itself.
    write_bytes(block, REC_KEY_WEIGHT, to_stored(r.key_weight, layout));
    write_i32s(block, REC_KEY_TIME, to_stored(r.key_time, layout));
    write_i32s(block, REC_KEY_CORRECT, to_stored(r.key_correct, layout));
    write_i32s(block, REC_KEY_ERRORS, to_stored(r.key_errors, layout));
    for (std::size_t i = 0; i < RESULT_SLOTS; ++i)
        write_result_entry(r.results[i],
                           block.subspan(REC_RESULTS + i * RESULT_ENTRY_BYTES, RESULT_ENTRY_BYTES));
}

// The field is an unsigned byte, so only the top needs a limit: 200 gives 63, the last of the 64
// key numbers.
int bounded_key_level(const StudentRecord& record) {
    return std::min<int>(record.key_level, MAX_KEY_LEVEL);
}

// Key numbers start at 0, so a level of 7 covers eight keys, 0 to 7. While one is being introduced
// the count is 7. The level is bounded before 1 is added, which keeps the result within 0 to 64.
int learnt_key_count(const StudentRecord& record) {
    const int level = bounded_key_level(record);
    return record.new_key != 0 ? level : level + 1;
}

int bounded_letter_level(const StudentRecord& record) {
    return std::min<int>(record.letter_level, MAX_LETTER_LEVEL);
}

// A damaged 0 becomes 10 and 255 becomes 100, which in turn keeps speed_goal_keys_above_index
// within 0 to 9.
int bounded_speed_goal(const StudentRecord& record) {
    return std::clamp<int>(record.speed_goal, MIN_SPEED_GOAL_WPM, MAX_SPEED_GOAL_WPM);
}

// Whole division drops the units: a goal of 55 gives 45 / 10 = 4, the same entry as 50, and 100
// gives 9.
int speed_goal_keys_above_index(const StudentRecord& record) {
    return (bounded_speed_goal(record) - MIN_SPEED_GOAL_WPM) / 10;
}

int bounded_drills_per_lesson(const StudentRecord& record) {
    const int drills = record.drills_per_lesson;
    // An impossible value falls back to the default instead of the nearest limit: 20 is kept, but
    // 21 gives 10.
    return drills == 0 || drills > MAX_DRILLS_PER_LESSON ? DEFAULT_DRILLS_PER_LESSON : drills;
}

// The result can be negative, so it must be tested before it is used as an index.
int new_key_index(const StudentRecord& record, const Layout& layout) {
    // The space folds to key 0 for text generation, but it is never a key
    // being introduced.
    if (record.new_key == 0 || record.new_key == ' ') return -1;
    return key_index(layout, record.new_key);
}

}  // namespace kw
