// A player at the keyboard of the test machine for whole games: during play
// it reads the playfield from the screen last shown and types the lowest
// invader it sees, one a tick; on every other screen it answers from a list
// of keys. Time passes only while the game sleeps, as on the real clock.
// Beside it, a program with that player at its keyboard and a student Ann
// whose key weights are all different.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_attributes.h"
#include "game/game_state.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "records/history_file.h"
#include "shell/program.h"
#include "support/screen_helpers.h"
#include "typing/key_stats.h"

namespace kw::test {

class GamePlayer final : public Keyboard {
public:
    GamePlayer(FakeTerminal& screen, FakeClock& clock) : screen_(screen), clock_(clock) {}

    // Keys for the screens outside play, in the key-script names.
    void answer(std::string_view steps) {
        for (int key : script_keys(steps)) answers_.push_back(key);
    }
    bool answers_done() const { return answers_.empty(); }

    // Words to type before pressing Esc in play (forfeiting the game); -1
    // types on for ever.
    int esc_after_words = -1;
    // Words begun with a wrong key first (counted from 0).
    int wrong_first_key_at = -1;
    int words_typed = 0;
    // Screens as they stood when each answer was asked for.
    std::vector<Grid> answer_screens;

    int read() override {
        if (!typing_.empty()) {
            const int key = typing_.front();
            typing_.pop_front();
            return key;
        }
        answer_screens.push_back(screen_.shown);
        if (answers_.empty()) {
            ADD_FAILURE() << "the player was asked for a key with no answer left";
            return KEY_ESC;
        }
        const int key = answers_.front();
        answers_.pop_front();
        return key;
    }
    // The game looks for keys only while a round runs.
    int peek() override {
        if (typing_.empty()) choose_next_word();
        return typing_.empty() ? KEY_NONE : typing_.front();
    }
    bool wait(std::int32_t timeout_cs, bool) override {
        clock_.advance_ms(static_cast<std::int64_t>(timeout_cs) * 10);
        return peek() != KEY_NONE;
    }

private:
    // A round is running: its header is up and no prompt stands below.
    bool in_play() const {
        const Grid& g = screen_.shown;
        std::string header;
        for (int c = 0; c < 6; ++c)
            header += static_cast<char>(g[0][static_cast<std::size_t>(c)].glyph);
        for (const Cell& cell : g[24]) {
            if (cell.glyph == '>') return false;
        }
        return header == " Round";
    }

    void choose_next_word() {
        const std::int32_t tick = clock_.ticks_since_midnight();
        if (tick == last_tick_ || !in_play()) return;
        if (esc_after_words >= 0 && words_typed >= esc_after_words) {
            typing_.push_back(KEY_ESC);
            last_tick_ = tick;
            return;
        }
        const Grid& g = screen_.shown;
        for (int r = GROUND_ROW - 1; r >= PLAYFIELD_TOP_ROW; --r) {
            const auto& line = g[static_cast<std::size_t>(r)];
            for (int c = 0; c < SCREEN_COLS; ++c) {
                const Cell first = line[static_cast<std::size_t>(c)];
                if (first.glyph == ' ' ||
                    (first.attr != ATTR_GAME_NORMAL && first.attr != ATTR_GAME_SPECIAL))
                    continue;
                if (c > 0 && line[static_cast<std::size_t>(c) - 1].glyph != ' ') continue;
                int end = c;
                while (end < SCREEN_COLS && line[static_cast<std::size_t>(end)].glyph != ' ') ++end;
                // A word ship still coming in or already half gone is left alone.
                if (end == SCREEN_COLS || (c == 0 && first.attr == ATTR_GAME_SPECIAL)) {
                    c = end;
                    continue;
                }
                if (words_typed == wrong_first_key_at) typing_.push_back('|');
                for (int i = c; i < end; ++i)
                    typing_.push_back(line[static_cast<std::size_t>(i)].glyph);
                ++words_typed;
                last_tick_ = tick;
                return;
            }
        }
    }

    FakeTerminal& screen_;
    FakeClock& clock_;
    std::deque<int> answers_;
    std::deque<int> typing_;
    std::int32_t last_tick_ = -1;
};

struct GameAtTheMenu {
    explicit GameAtTheMenu(std::uint16_t seed = 1234) {
        ctx.console.colour_mode = true;
        StudentRecord& record = ctx.record;
        record = blank_student_record();
        record.name = "Ann";
        record.rand_seed = seed;
        for (std::size_t k = 0; k < KEY_COUNT; ++k)
            record.key_weight[k] = static_cast<std::uint8_t>(k + 1);
        ctx.typing.letter_weight_sum = letter_weight_sum_of(record, QwertyLayout);
        program.menus.first_menu_help = false;
    }

    FakeMachine machine;
    GamePlayer player{machine.terminal, machine.clock};
    TempDir dir;
    Files files{dir.path()};
    Program program{Platform{machine.terminal, player, machine.clock, machine.calendar,
                             machine.speaker, machine.process},
                    files};
    SessionContext& ctx = program.ctx;
};

}  // namespace kw::test
