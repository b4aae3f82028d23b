// The experience question, the initial test and the placement it decides.
#include "shell/initial_test.h"

#include "base/key_order.h"
#include "base/measures.h"
#include "screen/choice_list.h"
#include "screen/frame.h"
#include "session/session_context.h"
#include "shell/program.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

constexpr const char* ExperienceItems[] = {"Beginner", "Two finger typist", "Touch typist"};
constexpr const char* ExperiencePrompt =
    "Select the background that best describes your experience with finger positioning on the "
    "keyboard";

// What a touch typist must show to skip the letter lessons.
constexpr std::uint32_t PLACEMENT_LETTER_WPM = 25;
constexpr std::uint32_t PLACEMENT_ACCURACY_PCT = 80;
// Faster than these, the digits and then the symbols count as learnt too.
constexpr std::uint32_t PLACEMENT_NUMBER_WPM = 20;
constexpr std::uint32_t PLACEMENT_SYMBOL_WPM = 15;
// The last key of each placement in KeyOrder: the hyphen after the letters
// and punctuation, the 6 after the digits, and the last symbol.
constexpr int LETTERS_KEY_LEVEL = 36;
constexpr int DIGITS_KEY_LEVEL = 46;
constexpr int WEAK_WEIGHT = 255;
// The four first letters, every one weak.
constexpr std::uint16_t WEAK_LETTER_WEIGHT_SUM = FIRST_LETTERS * WEAK_WEIGHT;

std::uint32_t class_speed_wpm(std::int32_t correct, std::int32_t errors, std::int32_t time_cs) {
    return speed_wpm(static_cast<std::uint32_t>(correct), static_cast<std::uint32_t>(errors),
                     static_cast<std::uint32_t>(time_cs));
}

}  // namespace

int initial_speed_goal(const ResultEntry& test) {
    const std::uint32_t wpm = typed_speed_wpm(test.correct, test.errors, test.lines, test.time);
    return static_cast<int>(wpm / 10 * 10 + 20);
}

void place_by_initial_test(StudentRecord& record, TypingState& typing) {
    const ResultEntry& test = record.results[RESULT_SLOT_INITIAL];
    const std::uint32_t letters =
        class_speed_wpm(test.letter_correct, test.letter_errors, test.letter_time);
    const std::uint32_t accuracy = accuracy_pct(static_cast<std::uint32_t>(test.correct),
                                                static_cast<std::uint32_t>(test.errors));
    if (letters < PLACEMENT_LETTER_WPM || accuracy < PLACEMENT_ACCURACY_PCT) {
        record.start_level = 1;
        record.key_weight.fill(WEAK_WEIGHT);
        typing.letter_weight_sum = WEAK_LETTER_WEIGHT_SUM;
        return;
    }
    record.key_level = LETTERS_KEY_LEVEL;
    if (class_speed_wpm(test.number_correct, test.number_errors, test.number_time) >
        PLACEMENT_NUMBER_WPM) {
        record.key_level = DIGITS_KEY_LEVEL;
        if (class_speed_wpm(test.symbol_correct, test.symbol_errors, test.symbol_time) >
            PLACEMENT_SYMBOL_WPM)
            record.key_level = MAX_KEY_LEVEL;
    }
    record.letter_level = MAX_LETTER_LEVEL;
    record.caps_on = 1;
    update_mastery_wpm(record, typing.session, 0);
    update_mastery_wpm(record, typing.session, 1);
    typing.letter_weight_sum = letter_weight_sum_of(record);
}

int student_info_initial_test(Program& program) {
    SessionContext& ctx = program.ctx;
    screen_header(ctx, "Student Information", "Exit Keywright IV");
    const int answer =
        choice_list(ctx.console, ctx.sound, ExperienceItems, 18, 0, 0, ExperiencePrompt);
    if (answer < 0) return -1;
    ctx.record.start_level = static_cast<std::uint8_t>(answer);
    if (answer < START_LEVEL_TOUCH_TYPIST) return 0;
    return 0;
}

}  // namespace kw
