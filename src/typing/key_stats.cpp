// The key statistics.
#include "typing/key_stats.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "records/results_table.h"
#include "typing/typing_state.h"

namespace kw {
namespace {

// 2040 / speed is the weight a key earns at that speed: 255 at 8 WPM, 102 at
// 20, 51 at 40.
constexpr int WEIGHT_SPEED_SCALE = 2040;
// The student record keeps a weight in one byte, so new_weight stops at this value and the cast in
// record_keystroke loses nothing.
constexpr int MAX_WEIGHT = 255;
// The floors for mastery_wpm, by key group: entry 0 for group 0, entry 1 for the keys from
// FIRST_GROUP_1_KEY on.
constexpr std::array<std::uint32_t, 2> MIN_MASTERY_WPM = {10, 5};

constexpr std::string_view LetterClassPunctuation = ";.,':\"?!()-";

bool is_letter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

bool valid_key(int k) { return k >= 0 && k < static_cast<int>(KEY_COUNT); }

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// Sums of history and session counters; both may come from a damaged file.
std::uint32_t sum(std::int32_t a, std::int32_t b) {
    // Converting before adding keeps a large sum defined: 2147483647 + 1 gives 2147483648 instead
    // of a signed overflow.
    return static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b);
}

std::uint32_t mastery_threshold(const StudentRecord& record, int k) {
    return record.mastery_wpm[k < FIRST_GROUP_1_KEY ? 0 : 1];
}

bool weak(const StudentRecord& record, int k, std::uint32_t correct, std::uint32_t errors,
          std::uint32_t time_cs) {
    // Failing either measure is enough. With a threshold of 12 WPM, a key at exactly 12 WPM and 80
    // % passes, while one at 30 WPM and 79 % is weak.
    return speed_wpm(correct, errors, time_cs) < mastery_threshold(record, k) ||
           accuracy_pct(correct, errors) < ACCURACY_LIMIT_PCT;
}

// The weight after a keystroke: a correct one moves it three quarters of the
// way to what the key's session speed earns, a wrong one raises it by about
// 3 % and 1.
int new_weight(const SessionKeyCounts& session, int k, int old_weight, bool ok) {
    int w = 0;
    if (ok) {
        auto speed = static_cast<std::uint16_t>(
            speed_wpm(static_cast<std::uint32_t>(session.sess_key_correct[at(k)]),
                      static_cast<std::uint32_t>(session.sess_key_errors[at(k)]),
                      static_cast<std::uint32_t>(session.sess_key_time[at(k)])));
        // A speed of 0 would divide by zero below. Taken as 1 it earns 2040, which the cap brings
        // down to 255.
        if (speed == 0) speed = 1;
        // At 20 WPM with an old weight of 200 this gives (3 * 102 + 200) / 4 = 126.
        w = (3 * (WEIGHT_SPEED_SCALE / speed) + old_weight) / 4;
    } else {
        // old_weight / 32 is 0 for weights below 32, so the added 1 is what lets those rise: 10
        // becomes 11, 64 becomes 67.
        w = old_weight + old_weight / 32 + 1;
    }
    return std::min(w, MAX_WEIGHT);
}

void charge_class(ResultEntry& entry, CharClass char_class, std::int32_t interval_cs, bool ok) {
    // The members of counters refer to the fields of entry for this class, so assigning through
    // them changes entry itself.
    const ClassCounters counters = class_counters(entry, char_class);
    counters.time = add_saturating(counters.time, interval_cs);
    std::int32_t& count = ok ? counters.correct : counters.errors;
    count = add_saturating(count, 1);
}

}  // namespace

CharClass char_class(int ch) {
    if (ch == ' ' || is_letter(ch)) return CharClass::LETTERS;
    if (ch >= '0' && ch <= '9') return CharClass::NUMBERS;
    // The range is checked before the cast to char, so codes from 128 up cannot turn into negative
    // characters and end as SYMBOLS.
    if (ch > 0 && ch < 128 &&
        LetterClassPunctuation.find(static_cast<char>(ch)) != std::string_view::npos)
        return CharClass::LETTERS;
    return CharClass::SYMBOLS;
}

// The session counters are charged before new_weight reads them, so the speed behind the new
// weight already includes this keystroke.
void record_keystroke(StudentRecord& record, const Layout& layout, TypingState& typing, int ch,
                      int ok) {
    // The first key of a line only starts the clock and is charged to nothing.
    const std::int32_t interval = typing.keystroke_clock.key_interval;
    if (interval == 0) return;
    const bool in_test = typing.activity.result_slot < RESULT_SLOT_SESSION;
    // The space has no key of its own, and a character outside the 64 keys
    // (a backslash in a test file) only counts in its class.
    const int k = ch == ' ' ? NO_KEY : key_index(layout, ch);
    if (k != NO_KEY) {
        SessionKeyCounts& session = typing.session;
        session.sess_key_time[at(k)] = add_saturating(session.sess_key_time[at(k)], interval);
        KeyCounters& sess_count = ok ? session.sess_key_correct : session.sess_key_errors;
        sess_count[at(k)] = add_saturating(sess_count[at(k)], 1);
        if (in_test) {
            TestKeyCounts& test = typing.test_counts;
            test.test_key_time[at(k)] = add_saturating(test.test_key_time[at(k)], interval);
            auto& test_count = ok ? test.test_key_correct : test.test_key_errors;
            ++test_count[at(k)];
        }
    }
    // The session row takes every charged keystroke; during a test the same keystroke is charged
    // to the test's own result as well.
    charge_class(record.results[RESULT_SLOT_SESSION], char_class(ch), interval, ok != 0);
    if (in_test) charge_class(typing.current_result, char_class(ch), interval, ok != 0);
    if (k != NO_KEY) {
        const int old_weight = record.key_weight[at(k)];
        const int w = new_weight(typing.session, k, old_weight, ok != 0);
        // The sum follows the change of this one weight instead of being added up afresh: a sum of
        // 400 becomes 380 when the weight goes from 100 to 80.
        if (is_letter(ch))
            typing.letter_weight_sum =
                static_cast<std::uint16_t>(typing.letter_weight_sum + w - old_weight);
        record.key_weight[at(k)] = static_cast<std::uint8_t>(w);
    }
}

void start_test_result(TypingState& typing, std::int32_t today) {
    ActivityState& activity = typing.activity;
    ResultEntry& result = typing.current_result;
    switch (activity.test_kind) {
        case TestKind::DISK: {
            // The name is cut at its first dot: LESSON1.TXT gives "Disk LESSON1". Without a dot,
            // find returns npos and substr takes the whole name.
            const std::string& file = activity.test_file_name;
            // "Disk " and up to eight characters of the name fill the field.
            result.label = "Disk " + file.substr(0, file.find('.'));
            break;
        }
        case TestKind::PRACTICE:
            result.label = "Practice";
            break;
        case TestKind::ALL_KEYS:
            result.label = "All-keys";
            break;
        case TestKind::INITIAL:
            result.label = "Disk INITIAL";
            break;
        default: result.label.clear(); break;
    }
    // Clearing the kind makes this happen once per test. Left set, it would make type_line call
    // this function at the next keystroke too and wipe the counts gathered so far.
    activity.test_kind = TestKind::NONE;
    clear_result_counts(result);
    result.date = today;
    typing.test_counts = TestKeyCounts{};
}

void store_test_result(StudentRecord& record, TypingState& typing) {
    const int slot = typing.activity.result_slot;
    insert_result(record, slot, typing.current_result);
    note_inserted_result(typing.result_origins, slot);
    const TestKeyCounts& test = typing.test_counts;
    // The test counts are 16 bits wide, so they are copied into KeyCounters to be passed on beside
    // test_key_time, which has that type already.
    KeyCounters correct{};
    KeyCounters errors{};
    std::copy(test.test_key_correct.begin(), test.test_key_correct.end(), correct.begin());
    std::copy(test.test_key_errors.begin(), test.test_key_errors.end(), errors.begin());
    if (slot == RESULT_SLOT_INITIAL || slot == RESULT_SLOT_TOUCH_TYPIST || slot == RESULT_SLOT_DISK)
        fill_keys_above(record, slot, correct, errors, test.test_key_time);
}

// A key with no keystrokes this session is not weak here, since nothing speaks against it;
// key_mastered then leaves the verdict to the history. A number outside the table is also not
// weak, where key_weak_in_history says the opposite.
bool key_weak_in_session(const StudentRecord& record, const SessionKeyCounts& session, int k) {
    if (!valid_key(k)) return false;
    const auto correct = static_cast<std::uint32_t>(session.sess_key_correct[at(k)]);
    const auto errors = static_cast<std::uint32_t>(session.sess_key_errors[at(k)]);
    if (correct + errors == 0) return false;
    return weak(record, k, correct, errors,
                static_cast<std::uint32_t>(session.sess_key_time[at(k)]));
}

bool key_weak_in_history(const StudentRecord& record, const TypingState& typing, int k) {
    if (!valid_key(k)) return true;
    // Speed and accuracy are judged on the stored history alone, but the amount of practice
    // includes this session: with a limit of 30, 20 correct in the history and 10 now are enough.
    const std::uint32_t practised =
        sum(record.key_correct[at(k)], typing.session.sess_key_correct[at(k)]);
    return weak(record, k, static_cast<std::uint32_t>(record.key_correct[at(k)]),
                static_cast<std::uint32_t>(record.key_errors[at(k)]),
                static_cast<std::uint32_t>(record.key_time[at(k)])) ||
           static_cast<std::int32_t>(practised) < typing.practice_limit;
}

// The vetoes come first: a pending all-keys test, a key not yet learnt, a newest key still marked
// new, and a weak session. After them, either a good history or enough correct keystrokes this
// session will do.
bool key_mastered(const StudentRecord& record, const TypingState& typing, int k) {
    if (typing.activity.test_kind == TestKind::ALL_KEYS) return false;
    if (!valid_key(k) || k > bounded_key_level(record)) return false;
    if (k == bounded_key_level(record) && record.new_key != 0) return false;
    if (key_weak_in_session(record, typing.session, k)) return false;
    if (!key_weak_in_history(record, typing, k)) return true;
    // A weak history is outweighed by a session that is not weak, given more correct keystrokes
    // than the limit: with a limit of 30, the 31st one does it.
    return typing.session.sess_key_correct[at(k)] > typing.practice_limit;
}

void update_mastery_wpm(StudentRecord& record, const SessionKeyCounts& session, int group) {
    if (group != 0 && group != 1) return;
    const int level = bounded_key_level(record);
    // Group 1 has no learnt keys below this level. The loop would not run, and the average would
    // divide by zero.
    if (group == 1 && level < FIRST_GROUP_1_KEY) return;
    std::uint16_t total = 0;  // sixteen bits, as the speeds are used
    int keys = 0;
    // Group 0 starts at key 0 and runs up to level, so it takes in the learnt group 1 keys as
    // well; group 1 averages only those from FIRST_GROUP_1_KEY on.
    for (int k = group == 0 ? 0 : FIRST_GROUP_1_KEY; k <= level; ++k, ++keys) {
        const std::size_t i = at(k);
        total = static_cast<std::uint16_t>(
            total + static_cast<std::uint16_t>(
                        speed_wpm(sum(record.key_correct[i], session.sess_key_correct[i]),
                                  sum(record.key_errors[i], session.sess_key_errors[i]),
                                  sum(record.key_time[i], session.sess_key_time[i]))));
    }
    const std::uint32_t average = total / static_cast<std::uint32_t>(keys);
    // Half the average key speed while only letters are learnt, 40 % after.
    std::uint32_t t = level < FIRST_GROUP_1_KEY ? 2 * average / 4 : 2 * average / 5;
    const auto goal = static_cast<std::uint32_t>(bounded_speed_goal(record));
    const std::uint32_t minimum = MIN_MASTERY_WPM[at(group)];
    // An average of 30 gives 15 while only letters are learnt and 12 after. The goal is tested
    // first, so a threshold lowered to the goal is not raised again to the minimum.
    if (t > goal) {
        t = goal;
    } else if (t < minimum) {
        t = minimum;
    }
    record.mastery_wpm[at(group)] = static_cast<std::uint8_t>(t);
}

std::array<char, 3> pick_three_keys(const StudentRecord& record, const Layout& layout,
                                    PickMode mode, std::string_view text) {
    std::array<char, 3> out = {' ', ' ', ' '};
    // The empty places hold the weight that is easiest to beat. BEST compares with >=, so even a
    // weight of 255 gets in; the other modes need more than 0, so a key of weight 0 is not listed.
    const int start_weight = mode == PickMode::BEST ? MAX_WEIGHT : 0;
    std::array<int, 3> weight = {start_weight, start_weight, start_weight};
    for (const char c : text) {
        // Going through unsigned char keeps bytes above 127 from becoming negative, which
        // std::tolower does not accept.
        const int ch = static_cast<unsigned char>(c);
        const int k = ch == ' ' ? NO_KEY : key_index(layout, ch);
        if (k == NO_KEY) continue;
        const auto lower = static_cast<char>(std::tolower(ch));
        // A key already listed is never listed twice, even where a tie
        // among the lightest weights would place it again further up.
        if (std::find(out.begin(), out.end(), lower) != out.end()) continue;
        const int v = record.key_weight[at(k)];
        for (std::size_t j = 0; j < out.size(); ++j) {
            // On a tie, BEST puts the later key of the text in front, while the other modes keep
            // the earlier one ahead.
            const bool take = mode == PickMode::BEST ? weight[j] >= v : weight[j] < v;
            if (!take) continue;
            // Moving from the end backwards copies each entry before it is overwritten. For BEST,
            // a weight of 50 meeting 40, 60, 70 leaves 40, 50, 60, and the 70 drops out.
            for (std::size_t m = out.size() - 1; m > j; --m) {
                out[m] = out[m - 1];
                weight[m] = weight[m - 1];
            }
            out[j] = lower;
            weight[j] = v;
            break;
        }
    }
    // A beginner's lists would share keys: with four keys learnt both lists
    // show two, with five the keys to work on show two.
    const int level = record.key_level;
    // The places then add up to the learnt keys: 2 best and 2 to work on make four, 3 and 2 make
    // five. FOCUS keeps its three.
    if ((level == 3 && mode != PickMode::FOCUS) || (level == 4 && mode == PickMode::WORK_ON))
        out[2] = ' ';
    return out;
}

std::uint16_t weight_of_first_letters(const StudentRecord& record, const Layout& layout,
                                      int letters) {
    int total = 0;
    const std::string_view order = letter_order(layout);
    // A count beyond the layout's letters stops at the end of the order, and one of 0 or less
    // gives a sum of 0.
    for (int i = 0; i < letters && i < static_cast<int>(order.size()); ++i)
        total += record.key_weight[at(key_index(layout, order[at(i)]))];
    return static_cast<std::uint16_t>(total);
}

std::uint16_t letter_weight_sum_of(const StudentRecord& record, const Layout& layout) {
    // Letter level 0 already stands for the first four letters, so level 3 sums seven.
    return weight_of_first_letters(record, layout, bounded_letter_level(record) + FIRST_LETTERS);
}

void lower_practice_limit_for_touch_typist(const StudentRecord& record, TypingState& typing) {
    if (record.start_level == START_LEVEL_TOUCH_TYPIST)
        typing.practice_limit = TOUCH_TYPIST_PRACTICE_LIMIT;
}

}  // namespace kw
