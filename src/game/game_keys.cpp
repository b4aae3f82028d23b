// Targeting, typing and missing.
#include "game/game_keys.h"

#include <algorithm>

#include "game/game_screen.h"
#include "game/game_state.h"
#include "game/playfield.h"
#include "platform/keys.h"
#include "session/session_context.h"
#include "typing/keystroke_clock.h"

namespace kw {
namespace {

// Points taken off for each miss, as far as the score has them.
constexpr std::int32_t MISS_POINTS = 10;

// Takes the key as the next character of the targeted word. A match advances both the word's typed
// count and target_typed; a mismatch drops the whole target.
void continue_target(SessionContext& ctx, GameState& game, RoundState& round, int key) {
    Console& con = ctx.console;
    const int w = round.target_word;
    const int s = round.target_slot;
    const InvaderSlot& slot = round.slots[static_cast<std::size_t>(s)];
    const auto& word = round.words[static_cast<std::size_t>(w)];
    auto& typed = round.typed[static_cast<std::size_t>(w)];
    if (key == static_cast<unsigned char>(word[static_cast<std::size_t>(round.target_typed)])) {
        set_typed_colours(con);
        game_put(con, slot.row, slot.col + round.target_typed, key);
        round.target_typed += 1;
        game.hits += 1;
        typed += 1;
        // With target_typed back at 0 the next key is free to pick another invader.
        if (typed == round.length[static_cast<std::size_t>(w)]) {
            fire_missile(ctx, round, s);
            round.target_typed = 0;
        }
        set_normal_colours(con);
        return;
    }
    set_normal_colours(con);
    // The typed part is redrawn in normal colours before typed is cleared, as the loop needs the
    // count. With "cat" typed as c, a, x, the c and a are redrawn and one miss is counted, while
    // the two hits stay. The x is not tried as the start of another invader.
    for (int i = 0; i < typed; ++i)
        game_put(con, slot.row, slot.col + i,
                 static_cast<unsigned char>(word[static_cast<std::size_t>(i)]));
    round.target_typed = 0;
    typed = 0;
    game_miss(ctx, game);
}

void start_target(SessionContext& ctx, GameState& game, RoundState& round, int key) {
    Console& con = ctx.console;
    // A key outside the game's characters never begins an invader.
    const int s = game_char_pos(*ctx.layout, key);
    if (s < 0) {
        game_miss(ctx, game);
        return;
    }
    const InvaderSlot& slot = round.slots[static_cast<std::size_t>(s)];
    // An invader that already has a missile under way cannot be targeted again, so its character
    // counts as a miss until then.
    if (slot.kind == InvaderKind::EMPTY || slot.missile_row != 0) {
        game_miss(ctx, game);
        return;
    }
    const int w = slot.word;
    round.typed[static_cast<std::size_t>(w)] = 1;
    game.hits += 1;
    set_typed_colours(con);
    game_put(con, slot.row, slot.col, key);
    // A single character is already the whole word: it fires at once and target_typed stays 0, so
    // no target is left open.
    if (round.length[static_cast<std::size_t>(w)] > 1) {
        round.target_word = w;
        round.target_slot = s;
        round.target_typed = 1;
    } else {
        fire_missile(ctx, round, s);
    }
    set_normal_colours(con);
}

}  // namespace

void game_miss(SessionContext& ctx, GameState& game) {
    play_effect(ctx.sound, Effect::EFFECT_BEEP);
    set_keyboard_lock(ctx.console, LOCK_CAPS, false);
    game.misses += 1;
    std::int32_t& score = game.score[static_cast<std::size_t>(game.player)];
    // The score stops at zero: 5 points become 0, not -5.
    score = std::max<std::int32_t>(0, score - MISS_POINTS);
    draw_score_field(ctx, game);
}

int game_keys(SessionContext& ctx, GameState& game, RoundState& round) {
    Console& con = ctx.console;
    while (key_peek(con) != KEY_NONE) {
        const int key = key_read(con);
        // Values of zero or below are skipped and count neither as hit nor as miss.
        if (key <= 0) continue;
        // Between words Enter and Space cost nothing; inside a word they are judged like other
        // keys.
        if ((key == KEY_ENTER || key == KEY_SPACE) && round.target_typed == 0) continue;
        // Returning here leaves the remaining keys waiting in the console.
        if (key == KEY_ESC || game.ground_left[static_cast<std::size_t>(game.player)] == 0)
            return -1;
        if (round.target_typed > 0) {
            continue_target(ctx, game, round, key);
        } else {
            start_target(ctx, game, round, key);
        }
    }
    return 0;
}

}  // namespace kw
