// Deciding on the next key, and the letter level that comes with a letter.
#include "lessons/new_key_decision.h"

#include <cctype>

#include "lessons/fingers.h"
#include "lessons/introduction_screens.h"
#include "lessons/lesson_screen.h"
#include "lessons/lesson_state.h"
#include "session/session_context.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

constexpr int LAST_HOME_KEY = HOME_KEYS - 1;

// Counts from key 0 up to and including the current level, so the key learnt last weighs as much
// as the first.
int weak_learnt_keys(const SessionContext& ctx) {
    int weak = 0;
    for (int k = 0; k <= bounded_key_level(ctx.record); ++k) {
        if (!key_mastered(ctx.record, ctx.typing, k)) ++weak;
    }
    return weak;
}

}  // namespace

int decide_new_key(SessionContext& ctx, LessonState& lessons) {
    StudentRecord& record = ctx.record;
    if (record.new_key != 0) return record.new_key;
    if (record.caps_pending != 0) {
        capitals_introduction(ctx);
        draw_lesson_screen(ctx, lessons, LESSON_ROW, LESSON_COL);
        record.caps_pending = 0;
        record.caps_on = 1;
        ctx.textgen.sentence_start = true;
        lessons.lesson_screen_drawn = true;
        return 0;
    }
    if (bounded_key_level(record) >= MAX_KEY_LEVEL) return 0;
    if (weak_learnt_keys(ctx) >= weak_key_limit) return 0;

    record.key_level = static_cast<std::uint8_t>(bounded_key_level(record) + 1);
    const int level = record.key_level;
    const Layout& layout = *ctx.layout;
    const char key = layout.key_order[static_cast<std::size_t>(level)];
    if (level < HOME_KEYS) home_key_screen(ctx, lessons, key);
    // The last home key is a letter on some layouts (';' on QWERTY): it
    // counts among the letters before the capitals are announced.
    if (std::isalpha(static_cast<unsigned char>(key)) != 0 && record.letter_level < MAX_LETTER_LEVEL) {
        ++record.letter_level;
        const char letter =
            letter_order(layout)[static_cast<std::size_t>(record.letter_level) + FIRST_LETTERS - 1];
        ctx.typing.letter_weight_sum = static_cast<std::uint16_t>(
            ctx.typing.letter_weight_sum +
            record.key_weight[static_cast<std::size_t>(key_index(layout, letter))]);
    }
    if (level == LAST_HOME_KEY) {
        record.caps_pending = 1;
        return key;
    }
    // The first key beyond the home keys starts its text afresh.
    if (level == HOME_KEYS) ctx.textgen.sentence_start = true;
    return key;
}

}  // namespace kw
