// One student's entry in the history file: name, dates, settings, lesson
// progress, the per-key weights and history counters, and the results table.
// Reading and writing go field by field at fixed offsets. Values from the
// file are used through the bounded accessors below wherever they index a
// table, so that a damaged record cannot reach outside one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/key_order.h"
#include "records/byte_fields.h"
#include "records/password.h"
#include "records/result_entry.h"
#include "records/text_field.h"

namespace kw {

inline constexpr std::size_t STUDENT_RECORD_BYTES = 1679;
inline constexpr std::size_t RESULT_SLOTS = 10;
inline constexpr std::size_t NAME_BYTES = 26;

// Slots of the results table.
inline constexpr int RESULT_SLOT_INITIAL = 0;       // or, like 1-3, a generated test
inline constexpr int RESULT_SLOT_TOUCH_TYPIST = 1;  // generated tests that leave slot 0 alone
inline constexpr int RESULT_SLOT_DISK = 4;          // 4-7
inline constexpr int RESULT_SLOT_SESSION = 8;
inline constexpr int RESULT_SLOT_HISTORY = 9;

inline constexpr int MAX_KEY_LEVEL = 63;
inline constexpr int MAX_LETTER_LEVEL = 22;
inline constexpr int MIN_SPEED_GOAL_WPM = 10;
inline constexpr int MAX_SPEED_GOAL_WPM = 100;
inline constexpr int START_LEVEL_TOUCH_TYPIST = 2;
inline constexpr int MAX_DRILLS_PER_LESSON = 20;
inline constexpr int DEFAULT_DRILLS_PER_LESSON = 10;

// Byte offsets inside a record.
enum StudentRecordOffset : std::size_t {
    REC_NAME = 0,
    REC_FIRST_DATE = 26,
    REC_LAST_DATE = 30,
    REC_PRACTICE_TENTHS = 34,
    REC_RAND_SEED = 38,
    REC_PASSWORD = 40,
    REC_SOUND_ON = 45,
    REC_LETTER_LEVEL = 46,
    REC_KEY_LEVEL = 47,
    REC_NEW_KEY = 48,
    REC_MASTERY_WPM = 49,
    REC_START_LEVEL = 51,
    REC_DRILLS_PER_LESSON = 52,
    REC_PRACTICE_GOAL = 53,
    REC_SPEED_GOAL = 54,
    REC_CAPS_PENDING = 55,
    REC_CAPS_ON = 56,
    REC_KEY_WEIGHT = 57,
    REC_KEY_TIME = 121,
    REC_KEY_CORRECT = 377,
    REC_KEY_ERRORS = 633,
    REC_RESULTS = 889,
};
static_assert(REC_KEY_TIME == REC_KEY_WEIGHT + KEY_COUNT);
static_assert(REC_RESULTS == REC_KEY_ERRORS + 4 * KEY_COUNT);
static_assert(REC_RESULTS + RESULT_SLOTS * RESULT_ENTRY_BYTES == STUDENT_RECORD_BYTES);

// At most 25 characters and always terminated.
using StudentName = TextField<NAME_BYTES, NAME_BYTES - 1>;
using KeyCounters = std::array<std::int32_t, KEY_COUNT>;

struct StudentRecord {
    StudentName name;                  // empty: a free slot
    std::int32_t first_date = 0;       // day number of registration
    std::int32_t last_date = 0;        // day number of the last saved session
    std::int32_t practice_tenths = 0;  // tenths of an hour
    std::uint16_t rand_seed = 0;
    StoredPassword password{};
    std::uint8_t sound_on = 0;
    std::uint8_t letter_level = 0;              // letters beyond the first four of the layout's
    std::uint8_t key_level = 0;                 // the layout's number of the last key introduced
    std::uint8_t new_key = 0;                   // the character being introduced; 0 = none
    std::array<std::uint8_t, 2> mastery_wpm{};  // keys 0-28, keys 29-63
    std::uint8_t start_level = 0;               // 0 beginner, 1 two-finger typist, 2 touch typist
    std::uint8_t drills_per_lesson = 0;
    std::uint8_t practice_goal = 0;  // index of the hours-per-week choice
    std::uint8_t speed_goal = 0;     // WPM
    std::uint8_t caps_pending = 0;
    std::uint8_t caps_on = 0;
    std::array<std::uint8_t, KEY_COUNT> key_weight{};
    KeyCounters key_time{};  // hundredths of a second
    KeyCounters key_correct{};
    KeyCounters key_errors{};
    std::array<ResultEntry, RESULT_SLOTS> results{};

    bool operator==(const StudentRecord&) const = default;
};

// The file keeps the per-key arrays by QWERTY's key numbers whatever the
// installation's layout; the record in memory has them by the layout's.
StudentRecord read_student_record(ConstBytes block, const Layout& layout);
void write_student_record(const StudentRecord& record, Bytes block, const Layout& layout);

// Lesson progress and settings as the program may use them: damaged values
// are brought into range here, and the record itself is left as it is.
int bounded_key_level(const StudentRecord& record);
int bounded_letter_level(const StudentRecord& record);
// How many keys of the key order the student has learnt: those up to
// key_level, less the one being introduced, which is not practised yet.
int learnt_key_count(const StudentRecord& record);
int bounded_speed_goal(const StudentRecord& record);
// The keys_above entry that counts keys at least as fast as the speed goal.
int speed_goal_keys_above_index(const StudentRecord& record);
// 1-20; a damaged 0 or larger value gives the blank record's 10.
int bounded_drills_per_lesson(const StudentRecord& record);
// The key number of new_key in the layout, or -1 when none is set or it
// names no key.
int new_key_index(const StudentRecord& record, const Layout& layout);

}  // namespace kw
