// Dealing a round's invaders.
#include "game/round_invaders.h"

#include <array>
#include <cctype>

#include "base/key_order.h"
#include "game/game_charset.h"
#include "game/game_state.h"
#include "session/drill_text.h"
#include "textgen/line_filler.h"
#include "textgen/random.h"

namespace kw {
namespace {

constexpr int GAME_LINE_WIDTH = 40;
// With only the home keys in play, a letter beyond them that the word list
// brings with letter_level 4 (the 'e' of QWERTY) is filtered out by filling
// again. A line from the home-key words has none often enough; the bound
// keeps a student whose weights make that rare from waiting for ever, at the
// price of such a letter now and then.
constexpr int MAX_LINE_FILLS = 200;
constexpr int LAST_HOME_KEY = 7;

using GameLine = std::array<char, GAME_LINE_WIDTH + 1>;

bool holds_letter_beyond(const GameLine& line, const Layout& layout, int key_level) {
    for (const char c : line) {
        if (c == 0) break;
        // The words come in lower case; capitals are the game's own, later.
        if (c >= 'a' && c <= 'z' && key_index(layout, c) > key_level) return true;
    }
    return false;
}

void fill_game_line(SessionContext& ctx, GameLine& line) {
    for (int tries = 0;; ++tries) {
        with_text_gen(ctx, [&](TextGen& gen) {
            return fill_line(ctx.textgen, line, GAME_LINE_WIDTH, generated_token_source(gen));
        });
        if (ctx.record.key_level != LAST_HOME_KEY ||
            !holds_letter_beyond(line, *ctx.layout, LAST_HOME_KEY))
            return;
        if (tries + 1 >= MAX_LINE_FILLS) return;
    }
}

// Past blanks, and past a hyphen that ends a line's last word or stands
// before a blank.
std::size_t skip_between_words(const GameLine& line, std::size_t p) {
    for (;;) {
        if (line[p] == ' ') {
            ++p;
        } else if (line[p] == '-' && (line[p + 1] == ' ' || line[p + 1] == '\0')) {
            ++p;
        } else {
            return p;
        }
    }
}

}  // namespace

void refill_letter_pool(const Layout& layout, const GameState& game, RoundState& round) {
    round.pool_count = 0;
    const std::string_view charset = game_charset(layout);
    for (int i = 0; i <= game.pool_limit && i < static_cast<int>(GAME_CHARSET_SIZE); ++i) {
        const char c = charset[static_cast<std::size_t>(i)];
        if (game_char_excluded_from_pool(c)) continue;
        round.letter_pool[static_cast<std::size_t>(round.pool_count++)] = c;
    }
}

void prepare_round(SessionContext& ctx, const GameState& game, RoundState& round) {
    std::uint16_t& seed = ctx.record.rand_seed;
    round.cooldown = 0;
    round.active = 0;
    round.special = false;
    round.target_typed = 0;
    round.explosion_count = 0;
    round.intact_count = 0;
    const auto& ground = game.ground[static_cast<std::size_t>(game.player)];
    for (int x = 0; x < GROUND_COLS; ++x) {
        if (ground[static_cast<std::size_t>(x)] != 0)
            round.intact_cols[static_cast<std::size_t>(round.intact_count++)] =
                static_cast<std::uint8_t>(x);
    }
    refill_letter_pool(*ctx.layout, game, round);
    for (InvaderSlot& slot : round.slots) {
        slot.kind = InvaderKind::EMPTY;
        slot.missile_row = 0;
    }

    ctx.textgen.sentence_start = true;
    GameLine line{};
    fill_game_line(ctx, line);
    std::size_t p = 0;
    for (int w = 0; w < ROUND_INVADERS; ++w) {
        const auto wi = static_cast<std::size_t>(w);
        auto& word = round.words[wi];
        round.typed[wi] = 0;
        if (round.pool_count == 0) refill_letter_pool(*ctx.layout, game, round);
        if (rand_below(seed, static_cast<std::uint32_t>(game.round + 1)) == 0) {
            const auto i =
                static_cast<int>(rand_below(seed, static_cast<std::uint32_t>(round.pool_count)));
            word[0] = round.letter_pool[static_cast<std::size_t>(i)];
            round.length[wi] = 1;
            for (int j = i; j + 1 < round.pool_count; ++j)
                round.letter_pool[static_cast<std::size_t>(j)] =
                    round.letter_pool[static_cast<std::size_t>(j) + 1];
            --round.pool_count;
            continue;
        }
        p = skip_between_words(line, p);
        while (line[p] == '\0') {
            fill_game_line(ctx, line);
            p = skip_between_words(line, 0);
        }
        int n = 0;
        while (n < MAX_INVADER_CHARS && line[p] != ' ' && line[p] != '\0')
            word[static_cast<std::size_t>(n++)] = line[p++];
        round.length[wi] = static_cast<std::uint8_t>(n);
        if (rand_below(seed, 2) != 0)
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    }
}

}  // namespace kw
