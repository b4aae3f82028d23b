// The key statistics: key numbers and classes, the two measures, what one
// keystroke is charged to (through the typed line and directly), labelling
// and storing a test, the speed histogram, mastery with the practice limit,
// the mastery thresholds and the choice of three keys.
#include <gtest/gtest.h>

#include "support/screen_helpers.h"
#include "typing/key_stats.h"
#include "typing/type_line.h"

namespace kw {
namespace {

// Key numbers are places in the order QWERTY's keys are learnt: a s d f j k l ; take 0 to 7 and e
// comes next as 8. The same numbers index the weights and the per-key counters, so these constants
// hold only together with QwertyLayout.
constexpr int KEY_A = 0;
constexpr int KEY_K = 5;
constexpr int KEY_SEMICOLON = 7;
constexpr int KEY_E = 8;

// Both cases of a letter share one key. The apostrophe and the hyphen class with the letters,
// digits fill 37 to 46, and the symbols start at 47 and end at 63. A character without a key gives
// -1, which must be caught before it is used as an index. A space gives 0, the number of a, so the
// key number alone can't tell the two apart.
TEST(KeyNumbers, CharactersFoldToTheirKeysAndClasses) {
    struct Case {
        int ch;
        int key;
        CharClass char_class;
    };
    const Case cases[] = {
        {'a', 0, CharClass::LETTERS},   {'A', 0, CharClass::LETTERS},
        {';', 7, CharClass::LETTERS},   {'e', 8, CharClass::LETTERS},
        {'Z', 28, CharClass::LETTERS},  {'\'', 29, CharClass::LETTERS},
        {'-', 36, CharClass::LETTERS},  {'4', 37, CharClass::NUMBERS},
        {'6', 46, CharClass::NUMBERS},  {'=', 47, CharClass::SYMBOLS},
        {'_', 63, CharClass::SYMBOLS},  {' ', 0, CharClass::LETTERS},
        {'\\', -1, CharClass::SYMBOLS}, {'`', -1, CharClass::SYMBOLS},
        {'|', -1, CharClass::SYMBOLS},  {'~', -1, CharClass::SYMBOLS},
        {127, -1, CharClass::SYMBOLS},  {0xE9, -1, CharClass::SYMBOLS},
        {9, -1, CharClass::SYMBOLS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(key_index(QwertyLayout, c.ch), c.key);
        EXPECT_EQ(char_class(c.ch), c.char_class);
    }
}

// Speed takes five keystrokes as a word and counts wrong ones too: 10 right and 2 wrong in 600
// hundredths of a second are 12 x 1200 / 600 = 24 WPM. Results are cut, not rounded (2 of 3 is 66
// %), and a zero time or no keystrokes gives 0 instead of a division by zero.
TEST(Measures, SpeedAccuracyAndThePerLineCorrection) {
    EXPECT_EQ(speed_wpm(10, 2, 600), 24u);
    EXPECT_EQ(speed_wpm(10, 2, 0), 0u);
    EXPECT_EQ(accuracy_pct(45, 5), 90u);
    EXPECT_EQ(accuracy_pct(0, 0), 0u);
    EXPECT_EQ(accuracy_pct(2, 1), 66u);
    // A 40-character line: 41 positions, 39 timed intervals.
    EXPECT_EQ(typed_speed_wpm(40, 1, 1, 1170), 40u);
    // Two keystrokes come off for each line: 200 + 5 - 2 x 5 = 195, and 195 x 1200 / 3900 = 60. In
    // the next check the correction takes more than was typed, 1 - 2, and the result has to be 0,
    // not a huge unsigned number.
    EXPECT_EQ(typed_speed_wpm(200, 5, 5, 3900), 60u);
    EXPECT_EQ(typed_speed_wpm(1, 0, 1, 100), 0u);
    // Counters of a long history at their limit still give true measures.
    EXPECT_EQ(speed_wpm(2147483647, 2147483647, 2147483647), 2400u);
    // The product 4000000000 x 1200 needs more than 32 bits on the way, and the result would not
    // fit either, so it is held at the largest 32-bit value instead of wrapping round to a small
    // speed.
    EXPECT_EQ(speed_wpm(4000000000u, 0, 1), 4294967295u) << "stops at the largest speed";
    EXPECT_EQ(accuracy_pct(2147483647, 2147483647), 50u);
    EXPECT_EQ(accuracy_pct(4294967295u, 0), 100u);
}

// Offers two ways in: charge() hands one keystroke straight to record_keystroke, while type()
// plays scripted keys through a whole typed line, which also covers what the line itself decides
// to charge.
class KeyStatsTest : public ::testing::Test {
protected:
    // The interval is in hundredths of a second. It is no argument of record_keystroke but is read
    // from the keystroke clock in the typing state, so it has to be set before the call.
    void charge(int ch, int ok, std::int32_t interval_cs) {
        program.ctx.typing.keystroke_clock.key_interval = interval_cs;
        record_keystroke(record, QwertyLayout, typing, ch, ok);
    }
    // Hands back what type_line returns: the tests below expect 0 for a line ended with Enter and
    // -1 for one left with Esc. The line's own counts are dropped, since these tests look at the
    // record and the session.
    int type(const char* script, const char* text) {
        t.keys().script(script);
        LineCounts typed;
        return type_line(typing_desk(program.ctx), 11, 20, text, typed);
    }

    // The references below point into this program, and members are initialised in the order they
    // are declared, so it has to stay first.
    test::TestProgram t;
    Program& program = t.program;
    StudentRecord& record = t.program.ctx.record;
    TypingState& typing = t.program.ctx.typing;
    SessionKeyCounts& session = t.program.ctx.typing.session;
};

// No interval leads up to the first character, so there is no time to charge it with. The 40
// hundredths before Enter must not land on e either, and its weight stays at 100.
TEST_F(KeyStatsTest, TheFirstKeystrokeOfALineIsChargedToNothing) {
    record.key_weight[KEY_E] = 100;
    ASSERT_EQ(type("text:e wait:40 Enter", "e"), 0);
    EXPECT_EQ(session.sess_key_correct[KEY_E], 0);
    EXPECT_EQ(session.sess_key_errors[KEY_E], 0);
    EXPECT_EQ(session.sess_key_time[KEY_E], 0);
    EXPECT_EQ(record.key_weight[KEY_E], 100);
    EXPECT_EQ(record.results[8].letter_correct, 0);
}

// The a opens the line and is charged to nothing. The d typed 30 hundredths later, where e was
// due, is an error of e: e gets the time and 4 more weight, 100 to 104, and d keeps its counts and
// weight.
TEST_F(KeyStatsTest, AWrongKeyIsChargedToTheExpectedCharacter) {
    const int key_d = key_index(QwertyLayout, 'd');
    record.key_weight[KEY_E] = 100;
    record.key_weight[static_cast<std::size_t>(key_d)] = 100;
    ASSERT_EQ(type("text:a wait:30 text:d Esc", "ae"), -1);
    EXPECT_EQ(session.sess_key_errors[KEY_E], 1);
    EXPECT_EQ(session.sess_key_time[KEY_E], 30);
    EXPECT_EQ(record.key_weight[KEY_E], 104);
    EXPECT_EQ(session.sess_key_errors[static_cast<std::size_t>(key_d)], 0);
    EXPECT_EQ(record.key_weight[static_cast<std::size_t>(key_d)], 100);
    EXPECT_EQ(record.results[8].letter_errors, 1);
}

TEST_F(KeyStatsTest, ACorrectKeystrokeMovesTheWeightTowardsWhatTheSessionSpeedEarns) {
    // Nine keystrokes in 5.4 s, then one more 0.6 s later: 10 in 6 s, 20 WPM.
    session.sess_key_correct[KEY_K] = 9;
    session.sess_key_time[KEY_K] = 540;
    record.key_weight[KEY_K] = 200;
    program.ctx.typing.letter_weight_sum = 1000;
    // The capital is charged to the same key as k. The session counters take this keystroke in
    // first, so the weight is worked out from 10 keystrokes in 600 hundredths, not from the 9
    // before it.
    charge('K', 1, 60);
    EXPECT_EQ(record.key_weight[KEY_K], 126);  // (3 x 102 + 200) / 4
    // The running sum follows the change of the single weight: 200 - 126 = 74 less, so 1000
    // becomes 926.
    EXPECT_EQ(program.ctx.typing.letter_weight_sum, 926);
    EXPECT_EQ(session.sess_key_correct[KEY_K], 10);
    EXPECT_EQ(session.sess_key_time[KEY_K], 600);

    record.key_weight[KEY_SEMICOLON] = 255;
    // An error adds to the weight, but 255 is the most its byte can hold; going past it would wrap
    // round and make the weakest key look like one of the best.
    charge(';', 0, 50);
    EXPECT_EQ(record.key_weight[KEY_SEMICOLON], 255) << "capped";
    EXPECT_EQ(program.ctx.typing.letter_weight_sum, 926) << "not a letter";
}

// The space counts as a letter by class, yet must not reach the counters of a, whose key number it
// shares. The other three have no key and go to the symbols: time 30 + 40 + 5 = 75, two right and
// one wrong.
TEST_F(KeyStatsTest, SpacesAndCharactersWithoutKeysCountOnlyInTheirClass) {
    record.key_weight.fill(100);
    charge(' ', 1, 20);
    charge('\\', 0, 30);
    charge('~', 1, 40);
    charge(0xE9, 1, 5);
    EXPECT_EQ(session.sess_key_correct, KeyCounters{});
    EXPECT_EQ(session.sess_key_errors, KeyCounters{});
    EXPECT_EQ(session.sess_key_time, KeyCounters{});
    for (std::uint8_t w : record.key_weight) EXPECT_EQ(w, 100);
    const ResultEntry& s = record.results[8];
    EXPECT_EQ(s.letter_time, 20);
    EXPECT_EQ(s.letter_correct, 1);
    EXPECT_EQ(s.symbol_time, 75);
    EXPECT_EQ(s.symbol_correct, 2);
    EXPECT_EQ(s.symbol_errors, 1);
}

// 2147483600 + 60 is 13 more than a signed 32-bit counter can hold, so the sum has to stop at the
// limit rather than overflow.
TEST_F(KeyStatsTest, CountersAtTheirLimitStayThere) {
    session.sess_key_time[KEY_K] = 2147483600;
    session.sess_key_correct[KEY_K] = 2147483647;
    record.results[8].letter_time = 2147483647;
    record.results[8].letter_correct = 2147483647;
    charge('k', 1, 60);
    EXPECT_EQ(session.sess_key_time[KEY_K], 2147483647);
    EXPECT_EQ(session.sess_key_correct[KEY_K], 2147483647);
    EXPECT_EQ(record.results[8].letter_time, 2147483647);
    EXPECT_EQ(record.results[8].letter_correct, 2147483647);
}

// With slot 4 a test is running, and its keystrokes go to the test's own counts as well as to the
// session and slot 8. With slot 8 the test's counts stand still: they keep 25 + 35 = 60, while
// slot 8 reaches 105.
TEST_F(KeyStatsTest, ATestCountsPerKeyAndPerClassBesideTheSession) {
    const auto k = static_cast<std::size_t>(key_index(QwertyLayout, '7'));
    program.ctx.typing.activity.result_slot = 4;
    charge('7', 1, 25);
    charge('7', 0, 35);
    program.ctx.typing.activity.result_slot = 8;
    charge('7', 1, 45);
    EXPECT_EQ(program.ctx.typing.test_counts.test_key_correct[k], 1);
    EXPECT_EQ(program.ctx.typing.test_counts.test_key_errors[k], 1);
    EXPECT_EQ(program.ctx.typing.test_counts.test_key_time[k], 60);
    EXPECT_EQ(program.ctx.typing.current_result.number_time, 60);
    EXPECT_EQ(program.ctx.typing.current_result.number_correct, 1);
    EXPECT_EQ(program.ctx.typing.current_result.number_errors, 1);
    EXPECT_EQ(record.results[8].number_time, 105);
    EXPECT_EQ(session.sess_key_correct[k], 2);
}

// The label comes from the kind of test, for a disk test with at most eight characters of the file
// name before its dot. Starting the result also clears the old counts, sets the date and puts the
// kind back to NONE, which is why the loop sets kind and counts anew for each case.
TEST_F(KeyStatsTest, TheFirstKeystrokeOfATestLabelsAndClearsItsResult) {
    struct Case {
        TestKind test_kind;
        const char* file;
        const char* label;
    };
    const Case cases[] = {
        {TestKind::DISK, "speed.tst", "Disk speed"},
        {TestKind::DISK, "averylongname.tst", "Disk averylon"},
        {TestKind::PRACTICE, "", "Practice"},
        {TestKind::ALL_KEYS, "", "All-keys"},
        {TestKind::INITIAL, "", "Disk INITIAL"},
        {TestKind::DISK, "ABCDEFGH.TST", "Disk ABCDEFGH"},
    };
    program.ctx.today = 2461396;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        program.ctx.typing.activity.test_kind = c.test_kind;
        program.ctx.typing.activity.test_file_name = c.file;
        program.ctx.typing.current_result.correct = 12;
        program.ctx.typing.current_result.keys_above[3] = 2;
        program.ctx.typing.test_counts.test_key_correct[4] = 9;
        start_test_result(typing, program.ctx.today);
        EXPECT_EQ(program.ctx.typing.current_result.label.view(), c.label);
        EXPECT_EQ(program.ctx.typing.activity.test_kind, TestKind::NONE);
        EXPECT_EQ(program.ctx.typing.current_result.correct, 0);
        EXPECT_EQ(program.ctx.typing.current_result.keys_above[3], 0);
        EXPECT_EQ(program.ctx.typing.current_result.date, 2461396);
        EXPECT_EQ(program.ctx.typing.test_counts.test_key_correct[4], 0);
    }
    // Relies on the last case of the table, whose label is still in place: "Disk " and eight
    // letters make 13 characters, so H is in the last of them, with no room for a terminator.
    EXPECT_EQ(program.ctx.typing.current_result.label.bytes[12], 'H')
        << "a 13-character label fills its field";
}

// The counts are cumulative: a key adds one to every step it reaches. The three keys at 25 WPM,
// errors included, count in the first two entries and the one at 41 WPM in the first four, which
// gives 4, 4, 1, 1.
TEST_F(KeyStatsTest, KeysAboveCountsKeysAtLeastAsFastAsEachStep) {
    KeyCounters correct{};
    KeyCounters errors{};
    KeyCounters time{};
    for (std::size_t k : {1u, 2u, 3u}) {
        correct[k] = 20;
        errors[k] = 5;
        time[k] = 1200;  // 25 WPM
    }
    correct[40] = 41;
    time[40] = 1200;  // 41 WPM
    correct[50] = 9;
    time[50] = 1200;  // 9 WPM: below every step
    fill_keys_above(record, 8, correct, errors, time);
    EXPECT_EQ(record.results[8].keys_above,
              (std::array<std::uint8_t, 10>{4, 4, 1, 1, 0, 0, 0, 0, 0, 0}));
}

// The new result goes in at slot 4 and pushes the one that was there to slot 5. Its histogram is
// made from the test's counts alone: key e at 100 WPM in the session would otherwise show up in
// it.
TEST_F(KeyStatsTest, AStoredTestTakesItsSlotAndItsOwnKeysAbove) {
    record.results[4].lines = 44;
    program.ctx.typing.activity.result_slot = 4;
    program.ctx.typing.current_result.label = "Disk speed";
    program.ctx.typing.current_result.lines = 6;
    program.ctx.typing.test_counts.test_key_correct[KEY_A] = 30;
    program.ctx.typing.test_counts.test_key_time[KEY_A] = 1200;  // 30 WPM
    session.sess_key_correct[KEY_E] = 100;
    session.sess_key_time[KEY_E] = 1200;  // the session's keys do not count
    store_test_result(record, typing);
    EXPECT_EQ(record.results[4].label.view(), "Disk speed");
    EXPECT_EQ(record.results[4].lines, 6);
    EXPECT_EQ(record.results[5].lines, 44);
    EXPECT_EQ(record.results[4].keys_above,
              (std::array<std::uint8_t, 10>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(KeyStatsTest, AKeyIsWeakInTheSessionBelowItsThresholdOrBelowEightyPercent) {
    // The letters' threshold is 20 WPM; 100 keystrokes in 6000 hundredths
    // are exactly 20 WPM.
    struct Case {
        const char* what;
        std::int32_t correct, errors, time_cs;
        bool weak;
    };
    // Speeds are cut to whole numbers before they are compared: 100 x 1200 / 6315 is 19 and 100 x
    // 1200 / 5714 is 21. The accuracy cases all run at 100 WPM, so only their errors can make the
    // key weak.
    const Case cases[] = {
        {"19 WPM, one below the threshold", 100, 0, 6315, true},
        {"20 WPM, at the threshold", 100, 0, 6000, false},
        {"21 WPM, one above", 100, 0, 5714, false},
        {"79 % correct", 79, 21, 1200, true},
        {"80 % correct", 80, 20, 1200, false},
        {"81 % correct", 81, 19, 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram fresh;
        SessionContext& p = fresh.program.ctx;
        p.record.key_level = 10;
        p.record.mastery_wpm = {20, 5};
        p.typing.session.sess_key_correct[KEY_E] = c.correct;
        p.typing.session.sess_key_errors[KEY_E] = c.errors;
        p.typing.session.sess_key_time[KEY_E] = c.time_cs;
        EXPECT_EQ(key_weak_in_session(p.record, p.typing.session, KEY_E), c.weak);
    }
}

TEST_F(KeyStatsTest, AKeyNeedsThePracticeLimitOfHistoryOrSessionToBeMastered) {
    struct Case {
        const char* what;
        bool touch_typist;
        std::int32_t history_correct, history_time;
        std::int32_t session_correct;
        bool mastered;
    };
    // The limit is 30 keystrokes, or 15 for a touch typist. The history passes on reaching it, but
    // the session has to go beyond it, so 31 passes and 30 does not. The slow history comes to 0
    // WPM and can't master the key by itself.
    const Case cases[] = {
        {"29 fast keystrokes in the history", false, 29, 100, 0, false},
        {"30 in the history", false, 30, 100, 0, true},
        {"touch typist, 15", true, 15, 100, 0, true},
        {"touch typist, 14", true, 14, 100, 0, false},
        {"slow history, 31 fast in the session", false, 29, 100000, 31, true},
        {"slow history, 30 fast in the session", false, 29, 100000, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram fresh;
        SessionContext& p = fresh.program.ctx;
        p.record.key_level = 10;
        p.record.mastery_wpm = {10, 5};
        p.record.start_level = c.touch_typist ? START_LEVEL_TOUCH_TYPIST : 0;
        // Has to come after start_level is set, which tells a touch typist apart, and before
        // key_mastered, which goes by the limit left in the typing state.
        lower_practice_limit_for_touch_typist(p.record, p.typing);
        p.record.key_correct[KEY_E] = c.history_correct;
        p.record.key_time[KEY_E] = c.history_time;
        p.typing.session.sess_key_correct[KEY_E] = c.session_correct;
        p.typing.session.sess_key_time[KEY_E] = c.session_correct * 5;  // 240 WPM
        EXPECT_EQ(key_mastered(p.record, p.typing, KEY_E), c.mastered);
    }
}

// Every key starts with a history fast and long enough, so each refusal has one other cause. Level
// 10 includes key 10, which is t, but not 11, and 64 is past the last key. The 70 % session runs
// at 120 WPM, so accuracy is what makes e weak.
TEST_F(KeyStatsTest, NoKeyIsMasteredInTheAllKeysTestBeyondTheLevelOrWhileIntroducedOrWeak) {
    record.key_level = 10;
    record.mastery_wpm = {10, 5};
    for (std::size_t k : {0u, 8u, 10u, 11u}) {
        record.key_correct[k] = 100;
        record.key_time[k] = 100;
    }
    EXPECT_TRUE(key_mastered(record, typing, KEY_E));
    EXPECT_TRUE(key_mastered(record, typing, 10));
    EXPECT_FALSE(key_mastered(record, typing, 11)) << "not learnt";
    EXPECT_FALSE(key_mastered(record, typing, 64));
    record.new_key = 't';
    EXPECT_FALSE(key_mastered(record, typing, 10)) << "being introduced";
    EXPECT_TRUE(key_mastered(record, typing, KEY_E));
    session.sess_key_correct[KEY_E] = 7;
    session.sess_key_errors[KEY_E] = 3;  // 70 % this session
    session.sess_key_time[KEY_E] = 100;
    EXPECT_TRUE(key_weak_in_session(record, session, KEY_E));
    EXPECT_FALSE(key_mastered(record, typing, KEY_E)) << "weak in the session";
    program.ctx.typing.activity.test_kind = TestKind::ALL_KEYS;
    EXPECT_FALSE(key_mastered(record, typing, KEY_A));
}

// The threshold is half the average speed, or 40 % at the level with symbols, held to the goal and
// then to a minimum of 10 for group 0 and 5 for group 1. So 10 WPM gives 5, raised to 10, in group
// 0 and 4, raised to 5, in group 1. The 77 set beforehand shows when a group without learnt keys
// is left alone.
TEST_F(KeyStatsTest, MasteryThresholdsFollowTheAverageSpeedWithinGoalAndMinimum) {
    struct Case {
        const char* what;
        int key_level;
        int group;
        std::int32_t speed;  // of every learnt key, half history, half session
        std::uint8_t speed_goal;
        std::uint8_t want;
    };
    const Case cases[] = {
        {"half of 40", 3, 0, 40, 30, 20},
        {"held at the goal", 3, 0, 40, 15, 15},
        {"raised to the minimum", 3, 0, 10, 30, 10},
        {"40 % once symbols are learnt", 31, 0, 50, 30, 20},
        {"group 1 over its own keys", 31, 1, 50, 30, 20},
        {"group 1 minimum", 31, 1, 10, 30, 5},
        {"group 1 waits for its first key", 28, 1, 50, 30, 77},
        {"a damaged goal counts as 10", 3, 0, 40, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram fresh;
        SessionContext& p = fresh.program.ctx;
        p.record.key_level = static_cast<std::uint8_t>(c.key_level);
        p.record.speed_goal = c.speed_goal;
        p.record.mastery_wpm = {77, 77};
        for (std::size_t k = 0; k <= static_cast<std::size_t>(c.key_level); ++k) {
            // History and session each get half the keystrokes in 600 hundredths, so only the two
            // added together give the wanted speed: 20 + 20 in 1200 are 40 WPM.
            p.record.key_correct[k] = c.speed / 2;
            p.record.key_time[k] = 600;
            p.typing.session.sess_key_correct[k] = c.speed - c.speed / 2;
            p.typing.session.sess_key_time[k] = 600;
        }
        update_mastery_wpm(p.record, p.typing.session, c.group);
        EXPECT_EQ(p.record.mastery_wpm[static_cast<std::size_t>(c.group)], c.want);
    }
}

// A high weight marks a key that needs work, so BEST takes the lowest and WORK_ON the highest.
// Ties go in opposite directions, and with few keys learnt fewer are picked, so the two choices
// don't overlap: of five equal keys, j f d are best and a s are to work on. Unused places hold a
// space.
TEST_F(KeyStatsTest, ThreeKeysAreChosenByWeightWithTiesAndTheBeginnerRule) {
    struct Case {
        const char* what;
        int key_level;
        std::vector<std::uint8_t> weights;  // of a s d f j k l ;
        PickMode mode;
        const char* text;
        std::array<char, 3> want;
    };
    const Case cases[] = {
        {"beginner's best keys", 3, {10, 20, 30, 40}, PickMode::BEST, "asdf", {'a', 's', ' '}},
        {"beginner's keys to work on",
         3,
         {10, 20, 30, 40},
         PickMode::WORK_ON,
         "asdf",
         {'f', 'd', ' '}},
        {"equal weights, best: the later first",
         3,
         {128, 128, 128, 128},
         PickMode::BEST,
         "asdf",
         {'f', 'd', ' '}},
        {"equal weights, work on: the earlier first",
         3,
         {128, 128, 128, 128},
         PickMode::WORK_ON,
         "asdf",
         {'a', 's', ' '}},
        {"five keys: three best",
         4,
         {128, 128, 128, 128, 128},
         PickMode::BEST,
         "asdfj",
         {'j', 'f', 'd'}},
        {"five keys: two to work on",
         4,
         {128, 128, 128, 128, 128},
         PickMode::WORK_ON,
         "asdfj",
         {'a', 's', ' '}},
        {"focus keys of a line",
         3,
         {90, 70, 50, 70},
         PickMode::FOCUS,
         "dad sad FAD",
         {'a', 's', 'f'}},
        {"a key listed once", 10, {128, 128}, PickMode::BEST, "asa", {'s', 'a', ' '}},
        {"weight 0 is never a focus", 10, {0, 0, 5}, PickMode::FOCUS, "asd\\", {'d', ' ', ' '}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StudentRecord r;
        r.key_level = static_cast<std::uint8_t>(c.key_level);
        std::copy(c.weights.begin(), c.weights.end(), r.key_weight.begin());
        EXPECT_EQ(pick_three_keys(r, QwertyLayout, c.mode, c.text), c.want);
    }
}

// Levels past the tables, a zero goal and a new key without a key number must not lead to an index
// out of range. With every weight at 1 the letter sum is 26, one for each letter, and the
// thresholds fall to their minimums, as nothing has been typed.
TEST_F(KeyStatsTest, ADamagedRecordIsUsedWithinItsTables) {
    record.key_level = 200;
    record.letter_level = 99;
    record.speed_goal = 0;
    record.new_key = '|';
    record.key_weight.fill(1);
    update_mastery_wpm(record, session, 0);
    update_mastery_wpm(record, session, 1);
    EXPECT_EQ(record.mastery_wpm[0], 10);
    EXPECT_EQ(record.mastery_wpm[1], 5);
    EXPECT_FALSE(key_mastered(record, typing, 63));
    EXPECT_EQ(letter_weight_sum_of(record, QwertyLayout), 26);
    EXPECT_EQ(pick_three_keys(record, QwertyLayout, PickMode::WORK_ON, KeyOrder),
              (std::array<char, 3>{'a', 's', 'd'}));
    EXPECT_EQ(record.key_level, 200) << "nothing is repaired behind the student's back";
}

}  // namespace
}  // namespace kw
