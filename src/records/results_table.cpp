// Inserting test results and merging a session into the history.
#include "records/results_table.h"

#include <cassert>

#include "base/measures.h"

namespace kw {
namespace {

// Nine tenths of the old value, rounded to the nearest, plus the new one:
// 15 becomes 14 and 5 stays 5. Done in 64 bits, and the sum stops at the
// field's limit, so that neither a long history nor a damaged value can
// overflow.
std::int32_t combine(std::int32_t history, std::int32_t session, bool decay) {
    if (!decay) return add_saturating(history, session);
    const std::int64_t aged = (static_cast<std::int64_t>(history) * 9 + 5) / 10;
    return add_saturating(static_cast<std::int32_t>(aged), session);
}

// Moves the entries of slot_kind's group one slot on and puts the new one
// in front; the same for the entries and for where they came from.
template <typename Slots, typename Entry>
void push_into_group(Slots& slots, int slot_kind, const Entry& entry) {
    const bool known = slot_kind == RESULT_SLOT_INITIAL || slot_kind == RESULT_SLOT_TOUCH_TYPIST ||
                       slot_kind == RESULT_SLOT_DISK;
    assert(known);
    if (!known) return;
    const int last = slot_kind == RESULT_SLOT_DISK ? 6 : 2;
    for (int s = last; s >= slot_kind; --s)
        slots[static_cast<std::size_t>(s + 1)] = slots[static_cast<std::size_t>(s)];
    slots[static_cast<std::size_t>(slot_kind)] = entry;
}

}  // namespace

void insert_result(StudentRecord& record, int slot_kind, const ResultEntry& entry) {
    push_into_group(record.results, slot_kind, entry);
}

void note_inserted_result(ResultOrigins& origins, int slot_kind) {
    push_into_group(origins, slot_kind, NEW_RESULT);
}

void fill_keys_above(StudentRecord& record, int slot, const KeyCounters& correct,
                     const KeyCounters& errors, const KeyCounters& time_cs) {
    assert(slot >= 0 && slot < static_cast<int>(RESULT_SLOTS));
    if (slot < 0 || slot >= static_cast<int>(RESULT_SLOTS)) return;
    auto& keys_above = record.results[static_cast<std::size_t>(slot)].keys_above;
    keys_above.fill(0);
    for (std::size_t k = 0; k < KEY_COUNT; ++k) {
        const std::uint32_t speed =
            speed_wpm(static_cast<std::uint32_t>(correct[k]), static_cast<std::uint32_t>(errors[k]),
                      static_cast<std::uint32_t>(time_cs[k]));
        for (std::size_t i = 0; i < KEYS_ABOVE_STEPS; ++i) {
            if (speed >= 10 * (i + 1)) ++keys_above[i];
        }
    }
}

void merge_session(StudentRecord& record, SessionKeyCounts& session, std::int32_t session_date) {
    ResultEntry& session_entry = record.results[RESULT_SLOT_SESSION];
    ResultEntry& history_entry = record.results[RESULT_SLOT_HISTORY];
    const bool decay = session_entry.correct > DECAY_THRESHOLD_CORRECT;
    for (std::size_t k = 0; k < KEY_COUNT; ++k) {
        record.key_time[k] = combine(record.key_time[k], session.sess_key_time[k], decay);
        record.key_correct[k] = combine(record.key_correct[k], session.sess_key_correct[k], decay);
        record.key_errors[k] = combine(record.key_errors[k], session.sess_key_errors[k], decay);
    }
    const auto from = result_counters(session_entry);
    const auto into = result_counters(history_entry);
    for (std::size_t i = 0; i < RESULT_COUNTERS; ++i) *into[i] = combine(*into[i], *from[i], decay);
    fill_keys_above(record, RESULT_SLOT_HISTORY, record.key_correct, record.key_errors,
                    record.key_time);
    clear_result_counts(session_entry);
    session = SessionKeyCounts{};
    record.last_date = session_date;
    history_entry.date = session_date;
}

}  // namespace kw
