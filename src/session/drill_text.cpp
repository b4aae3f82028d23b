// The current student as the text generator sees it.
#include "session/drill_text.h"

#include "session/session_context.h"
#include "typing/key_stats.h"

namespace kw {

// Builds the generator's view of the student by asking key_mastered about each key and combining
// the answers with the record's weights, levels and flags. Because with_text_gen calls it on every
// run, a key mastered between two generated lines already counts for the second.
StudentKeys student_keys(SessionContext& ctx) {
    StudentRecord& record = ctx.record;
    std::bitset<KEY_COUNT> mastered;
    for (std::size_t k = 0; k < KEY_COUNT; ++k)
        mastered.set(k, key_mastered(record, ctx.typing, static_cast<int>(k)));
    return StudentKeys{
        .key_weight = record.key_weight,
        .rand_seed = record.rand_seed,
        .letter_weight_sum = ctx.typing.letter_weight_sum,
        .letter_level = static_cast<std::uint8_t>(bounded_letter_level(record)),
        .key_level = static_cast<std::uint8_t>(bounded_key_level(record)),
        .new_key = static_cast<char>(record.new_key),
        .caps_on = record.caps_on != 0,
        .mastered = mastered,
        .layout = *ctx.layout,
    };
}

}  // namespace kw
