// A game on the test machine for the playfield's tests: a student with the
// home row learnt, a seeded generator, one player with the whole ground,
// and invaders put straight onto the playfield.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_attributes.h"
#include "game/game_charset.h"
#include "game/game_state.h"
#include "records/history_file.h"
#include "support/screen_helpers.h"
#include "typing/key_stats.h"

namespace kw::test {

struct GameDesk {
    static constexpr int HELD_LAUNCHES = 1'000'000;

    explicit GameDesk(std::uint16_t seed = 1) {
        ctx.console.colour_mode = true;
        set_normal_colours(ctx.console);
        StudentRecord& record = ctx.record;
        record = blank_student_record();
        record.name = "Ann";
        record.rand_seed = seed;
        ctx.typing.letter_weight_sum = letter_weight_sum_of(record, QwertyLayout);
        game.ground[0].fill(1);
        game.ground_left[0] = GROUND_COLS;
        game.pool_limit = game_char_pos(QwertyLayout, ';');
        game.game_key_level = 7;
        // Nothing is launched unless a test asks for it.
        round.cooldown = HELD_LAUNCHES;
    }

    // Puts word on the playfield as the round's next invader, drawn where
    // it stands; returns its slot.
    int place(std::string_view word, InvaderKind kind, int row, int col, int phase = 0) {
        const int w = round.launched++;
        const auto wi = static_cast<std::size_t>(w);
        for (std::size_t i = 0; i < word.size(); ++i) round.words[wi][i] = word[i];
        round.length[wi] = static_cast<std::uint8_t>(word.size());
        round.typed[wi] = 0;
        const int s = game_char_pos(QwertyLayout, static_cast<unsigned char>(word[0]));
        InvaderSlot& slot = round.slots[static_cast<std::size_t>(s)];
        slot = InvaderSlot{kind,
                           static_cast<std::uint8_t>(w),
                           static_cast<std::uint8_t>(row),
                           static_cast<std::int16_t>(col),
                           static_cast<std::uint8_t>(phase),
                           0};
        round.active += 1;
        if (kind == InvaderKind::BOOMLET || kind == InvaderKind::WORD_SHIP) round.special = true;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const int c = col + static_cast<int>(i);
            if (c < 0 || c >= SCREEN_COLS) continue;
            ctx.console.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] =
                Cell{static_cast<std::uint8_t>(word[i]),
                     kind == InvaderKind::FALLING ? ATTR_GAME_NORMAL : ATTR_GAME_SPECIAL};
        }
        return s;
    }
    const InvaderSlot& slot(int s) const { return round.slots[static_cast<std::size_t>(s)]; }
    const Grid& grid() const { return ctx.console.grid; }
    std::int32_t score() const { return game.score[0]; }

    TestProgram t;
    SessionContext& ctx = t.program.ctx;
    GameState game;
    RoundState round;
};

}  // namespace kw::test
