// Lending the student's key set to a game and giving it back.
#include "game/game_key_set.h"

#include <cctype>

#include "base/key_order.h"
#include "game/game_state.h"
#include "session/session_context.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

// The home keys: the smallest key set the game plays with.
constexpr int MIN_GAME_KEY_LEVEL = 7;
// Lending counts letters as the letter level plus 3, so level 4 stands for seven letters, the
// number QWERTY has among its home keys.
constexpr int MIN_GAME_LETTER_LEVEL = 4;
constexpr std::uint8_t EVEN_KEY_WEIGHT = 100;
// 26 × 100 = 2,600, the sum of a table filled with the even weight. It saves a recount but has to
// change along with EVEN_KEY_WEIGHT.
constexpr std::uint16_t EVEN_LETTER_WEIGHT_SUM = 26 * EVEN_KEY_WEIGHT;

// The letters among the layout's keys up to last_key (the home keys: seven
// letters and ';' on QWERTY).
int letters_up_to(const Layout& layout, int last_key) {
    int letters = 0;
    // last_key is an index and is itself included, so 7 looks at eight keys. The second test stops
    // at the end of the key order.
    for (int k = 0; k <= last_key && k < static_cast<int>(layout.key_order.size()); ++k) {
        const char key = layout.key_order[static_cast<std::size_t>(k)];
        if (key >= 'a' && key <= 'z') ++letters;
    }
    return letters;
}

bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// The record is edited in place, so each lend needs its return_game_key_set before the record
// counts as the student's own again. A second lend without a return would save the lent set over
// the student's.
void lend_game_key_set(SessionContext& ctx, GameState& game) {
    StudentRecord& record = ctx.record;
    const Layout& layout = *ctx.layout;
    LentKeySet& saved = game.saved_keys;
    saved.lent = true;
    saved.key_level = record.key_level;
    saved.caps_on = record.caps_on;
    saved.letter_level = record.letter_level;
    saved.weights_saved = false;
    record.caps_on = 1;

    // Only the game plays with the bounded levels; the copies saved above keep the record's values
    // as they were.
    record.key_level = static_cast<std::uint8_t>(bounded_key_level(record));
    record.letter_level = static_cast<std::uint8_t>(bounded_letter_level(record));
    const bool introducing = record.new_key != 0;
    if (game.level == GAME_LEVEL_FULL_KEYBOARD) {
        record.key_level = MAX_KEY_LEVEL;
        record.letter_level = MAX_LETTER_LEVEL;
        // Sum and weight table change together, as the sum must match the weights in the record.
        ctx.typing.letter_weight_sum = EVEN_LETTER_WEIGHT_SUM;
        saved.key_weight = record.key_weight;
        saved.weights_saved = true;
        record.key_weight.fill(EVEN_KEY_WEIGHT);
    } else if (record.key_level < MIN_GAME_KEY_LEVEL) {
        record.letter_level = MIN_GAME_LETTER_LEVEL;
        ctx.typing.letter_weight_sum =
            weight_of_first_letters(record, layout, letters_up_to(layout, MIN_GAME_KEY_LEVEL));
        record.key_level = MIN_GAME_KEY_LEVEL;
    } else if (introducing) {
        // The key being introduced is not the student's yet.
        record.key_level -= 1;
        // A new key that is no letter leaves the letters alone. For a letter, level 6 becomes 5
        // and the sum covers the first 8 letters.
        if (is_letter(record.new_key) && record.letter_level > 0) {
            record.letter_level -= 1;
            ctx.typing.letter_weight_sum =
                weight_of_first_letters(record, layout, record.letter_level + 3);
        }
    }

    const int last_key =
        introducing && record.key_level < MAX_KEY_LEVEL ? record.key_level - 1 : record.key_level;
    const char last_char = layout.key_order[static_cast<std::size_t>(last_key)];
    // In the game's character set a capital follows its small letter, so the capital's position
    // takes in both. Other characters pass through toupper unchanged.
    game.pool_limit = game_char_pos(layout, std::toupper(static_cast<unsigned char>(last_char)));
    game.game_key_level = record.key_level;
}

void return_game_key_set(SessionContext& ctx, GameState& game) {
    LentKeySet& saved = game.saved_keys;
    if (!saved.lent) return;
    StudentRecord& record = ctx.record;
    record.key_level = saved.key_level;
    record.caps_on = saved.caps_on;
    record.letter_level = saved.letter_level;
    if (saved.weights_saved) record.key_weight = saved.key_weight;
    // Computed from the record, so it has to follow the restored levels and weights.
    ctx.typing.letter_weight_sum = letter_weight_sum_of(record, *ctx.layout);
    // Clears lent as well, which makes a second call do nothing.
    saved = LentKeySet{};
}

}  // namespace kw
