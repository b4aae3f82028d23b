// The results table: a finished test pushes its group on by one slot, and a
// saved session is added to the history, aged to nine tenths (rounded to
// the nearest) only when more than 1000 correct keystrokes were typed.
#include <gtest/gtest.h>

#include "records/results_table.h"

namespace kw {
namespace {

// Entry i is told apart by its lines count.
StudentRecord numbered_results() {
    StudentRecord record;
    // Counts from 100 to 109 keep every old entry distinct from a default ResultEntry, whose lines
    // count is 0.
    for (int i = 0; i < 10; ++i) record.results[static_cast<std::size_t>(i)].lines = 100 + i;
    return record;
}

// Slots 0 to 3 and slots 4 to 7 move as separate groups. Kind 0 writes slot 0 and moves 100, 101
// and 102 on, so 103 falls out. Kind 1 starts one slot later: 100 stays, 101 and 102 move, and 103
// falls out again. Kind 4 loses 107. Slots 8 and 9 keep 108 and 109 in each case.
TEST(InsertResult, EachKindPushesOnlyItsOwnGroup) {
    struct Case {
        const char* what;
        int slot_kind;
        std::array<int, 10> lines_after;  // 0 marks the new entry
    };
    const Case cases[] = {
        {"a beginner's practice test drops slot 3",
         0,
         {0, 100, 101, 102, 104, 105, 106, 107, 108, 109}},
        {"a touch typist's practice test keeps slot 0",
         1,
         {100, 0, 101, 102, 104, 105, 106, 107, 108, 109}},
        {"a disk test drops slot 7", 4, {100, 101, 102, 103, 0, 104, 105, 106, 108, 109}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StudentRecord record = numbered_results();
        // The lines count stays at its default 0, the value lines_after expects in the slot that
        // takes the new entry.
        ResultEntry entry;
        entry.label = "Practice";
        insert_result(record, c.slot_kind, entry);
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(record.results[i].lines, c.lines_after[i]) << "slot " << i;
        // Comparing the whole entry also catches a lost label, which the lines counts above would
        // not show.
        EXPECT_EQ(record.results[static_cast<std::size_t>(c.slot_kind)], entry);
    }
}

// Slot 8 holds the running session and slot 9 the history. Above 1000 correct keystrokes a history
// counter becomes (history x 9 + 5) / 10 in integer division, and the session's value is then
// added whole.
TEST(MergeSession, AgesTheHistoryOnlyAfterMoreThan1000CorrectKeystrokes) {
    struct Case {
        std::int32_t session_correct;
        std::int32_t history, session, merged;
    };
    // The histories 15 and 5 tell rounding from truncation: without the + 5 they would age to 13
    // and 4.
    const Case cases[] = {
        {1000, 15, 3, 18},  // exactly 1000: plain sum
        {1001, 15, 3, 17},  // (135 + 5) / 10 = 14, plus 3
        {1001, 5, 0, 5},    // (45 + 5) / 10 = 5
        {1001, 0, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.session_correct << " correct, history " << c.history);
        StudentRecord record;
        SessionKeyCounts session;
        // This count decides whether the history ages; c.session is just the amount added to the
        // counters under test.
        record.results[8].correct = c.session_correct;
        record.results[9].correct = c.history;
        record.results[8].symbol_errors = c.session;
        record.results[9].symbol_errors = c.history;
        for (std::size_t k = 0; k < 64; ++k) {
            record.key_time[k] = c.history;
            record.key_correct[k] = c.history;
            record.key_errors[k] = c.history;
            session.sess_key_time[k] = c.session;
            session.sess_key_correct[k] = c.session;
            session.sess_key_errors[k] = c.session;
        }
        merge_session(record, session, 2461396);
        EXPECT_EQ(record.key_time[0], c.merged);
        EXPECT_EQ(record.key_correct[31], c.merged);
        EXPECT_EQ(record.key_errors[63], c.merged);
        EXPECT_EQ(record.results[9].symbol_errors, c.merged);
    }
}

TEST(MergeSession, MovesSlot8IntoSlot9AndStartsANewSession) {
    StudentRecord record;
    SessionKeyCounts session;
    record.results[8].label = "This session";
    record.results[8].date = 2461390;
    record.results[8].time = 6000;
    record.results[8].correct = 200;
    record.results[8].errors = 10;
    record.results[8].lines = 5;
    record.results[8].number_errors = 2;
    // These values must not reach the history. They differ from what the key counters give, so a
    // merge that copied or added them would fail the keys_above check below.
    record.results[8].keys_above = {3, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    record.results[9].time = 1000;
    record.results[9].lines = 1;
    // One key typed at 40 WPM: 20 keystrokes in 600 hundredths of a second.
    session.sess_key_correct[8] = 20;
    // 600 hundredths are 6 seconds, so 20 keystrokes make 200 a minute, which is 40 WPM at five
    // keystrokes a word.
    session.sess_key_time[8] = 600;
    merge_session(record, session, 2461396);

    const ResultEntry& total = record.results[9];
    EXPECT_EQ(total.time, 7000);
    EXPECT_EQ(total.correct, 200);
    EXPECT_EQ(total.errors, 10);
    EXPECT_EQ(total.lines, 6);
    EXPECT_EQ(total.number_errors, 2);
    // The entries stand for steps of 10 WPM, starting at 10. One key at exactly 40 WPM counts at
    // 10, 20, 30 and 40, so reaching a step is enough.
    EXPECT_EQ(total.keys_above, (std::array<std::uint8_t, 10>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(total.date, 2461396);
    EXPECT_EQ(record.last_date, 2461396);

    ResultEntry fresh;
    fresh.label = "This session";
    fresh.date = 2461390;
    EXPECT_EQ(record.results[8], fresh) << "counters and keys_above cleared, label and date kept";
    // The session's key counters have to be emptied once they are added, or the next merge would
    // count the same keystrokes twice.
    EXPECT_EQ(session.sess_key_correct, KeyCounters{});
    EXPECT_EQ(session.sess_key_time, KeyCounters{});
    EXPECT_EQ(record.key_correct[8], 20);
}

// 2147483647 x 9 does not fit 32 bits, so the ageing needs a wider type in between. For the lowest
// value, (-2147483648 x 9 + 5) / 10 is -1932735282.7, and integer division cuts it toward zero to
// -1932735282.
TEST(MergeSession, DamagedHistoryCountersAgeWithoutOverflowing) {
    StudentRecord record;
    SessionKeyCounts session;
    record.results[8].correct = 5000;
    record.key_time[0] = 2147483647;
    // Written as a subtraction because 2147483648 by itself does not fit a 32-bit int.
    record.key_correct[1] = -2147483647 - 1;
    session.sess_key_time[0] = 1;
    merge_session(record, session, 0);
    EXPECT_EQ(record.key_time[0], 1932735283);  // (2147483647 x 9 + 5) / 10 + 1
    EXPECT_EQ(record.key_correct[1], -1932735282);
}

// A history at its limit stays there: the sum would otherwise turn into a
// negative time or count (and is undefined in the sanitizer build).
TEST(MergeSession, EveryCounterStopsAtItsFieldsLimit) {
    struct Case {
        const char* what;
        std::int32_t session_correct;  // more than 1000 ages the history
        std::int32_t history;
        std::int32_t added;
        std::int32_t merged;
    };
    // 2147483600 + 47 lands exactly on the limit and + 48 would pass it. Aged, 2147483647 becomes
    // 1932735282: adding 300000000 passes the limit and is held there, while adding 200000000
    // gives 2132735282 and is kept.
    const Case cases[] = {
        {"just below the limit", 10, 2147483600, 47, 2147483647},
        {"one past the limit", 10, 2147483600, 48, 2147483647},
        {"at the limit", 10, 2147483647, 2147483647, 2147483647},
        {"aged, then past the limit", 2000, 2147483647, 300000000, 2147483647},
        {"aged, below the limit", 2000, 2147483647, 200000000, 2132735282},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StudentRecord record;
        SessionKeyCounts session;
        for (std::size_t k = 0; k < 64; ++k) {
            record.key_time[k] = record.key_correct[k] = record.key_errors[k] = c.history;
            session.sess_key_time[k] = session.sess_key_correct[k] = session.sess_key_errors[k] =
                c.added;
        }
        for (std::int32_t* counter : result_counters(record.results[9])) *counter = c.history;
        for (std::int32_t* counter : result_counters(record.results[8])) *counter = c.added;
        // Set after the loops so that they cannot replace it, since it selects the ageing. The
        // history's correct count therefore gets a different amount from the other counters and is
        // not compared below.
        record.results[8].correct = c.session_correct;
        merge_session(record, session, 2461396);
        for (std::size_t k = 0; k < 64; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(record.key_time[k], c.merged);
            EXPECT_EQ(record.key_correct[k], c.merged);
            EXPECT_EQ(record.key_errors[k], c.merged);
        }
        EXPECT_EQ(record.results[9].time, c.merged);
        EXPECT_EQ(record.results[9].symbol_errors, c.merged);
        EXPECT_EQ(record.results[9].lines, c.merged);
        // Time and correct count are equal for each key, so the speed is one keystroke per
        // hundredth of a second, or 1200 WPM. All 64 keys must count at the lowest step even with
        // counters this large.
        EXPECT_EQ(record.results[9].keys_above[0], 64)
            << "speeds taken from counters at their limit";
    }
}

}  // namespace
}  // namespace kw
