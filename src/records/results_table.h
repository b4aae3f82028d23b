// The results table and the history counters of a student record: a
// finished test pushes the older entries of its group one slot on, and a
// saved session is added to the per-key history and to the lesson total,
// ageing the old history when the session was long.
#pragma once

#include <array>
#include <cstdint>

#include "records/result_entry.h"
#include "records/student_record.h"

namespace kw {

// This session's per-key counters, kept in memory until the session is saved.
struct SessionKeyCounts {
    KeyCounters sess_key_time{};  // hundredths of a second
    KeyCounters sess_key_correct{};
    KeyCounters sess_key_errors{};
};

// Where each of results slots 0-7 came from since sign-in: the slot it held
// then, or NEW_RESULT for a test taken in this session. It lets a save put
// this session's tests into the record as the file holds it, moving that
// record's own entries as the tests moved them in memory.
inline constexpr std::int8_t NEW_RESULT = -1;
using ResultOrigins = std::array<std::int8_t, RESULT_SLOT_SESSION>;
inline constexpr ResultOrigins UNCHANGED_RESULTS{0, 1, 2, 3, 4, 5, 6, 7};

// More correct keystrokes than this in one session age the old history to
// nine tenths before the session is added.
inline constexpr std::int32_t DECAY_THRESHOLD_CORRECT = 1000;

// Puts a finished test's entry into slot_kind (0 or 1 for generated tests,
// 4 for disk tests), moving the newer entries of its group one slot on; the
// oldest of the group (slot 3 or slot 7) is dropped. keys_above of the new
// entry is filled by the caller from the test's own counts.
void insert_result(StudentRecord& record, int slot_kind, const ResultEntry& entry);
// Follows an insert_result of slot_kind in the origins.
void note_inserted_result(ResultOrigins& origins, int slot_kind);

// Fills keys_above of results slot 0-9 from per-key counters: how many keys
// reach 10, 20, ... 100 WPM.
void fill_keys_above(StudentRecord& record, int slot, const KeyCounters& correct,
                     const KeyCounters& errors, const KeyCounters& time_cs);

// Adds the session (per-key counters and results slot 8) to the history
// (the per-key counters and slot 9), refills slot 9's keys_above, and
// clears the session's counters; last_date and slot 9's date become
// session_date.
void merge_session(StudentRecord& record, SessionKeyCounts& session, std::int32_t session_date);

}  // namespace kw
