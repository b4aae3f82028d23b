// A one-player game of Glyph Raiders in the real program: a script reads
// the falling words off the screen and types them for a whole round, sees
// the round summary, leaves at the next round's prompt with Esc, and saves;
// the score is then in the Practice Keys table of KWJ.HIS's settings block.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

constexpr std::size_t SETTINGS_OFFSET = 15111;
constexpr std::size_t FIRST_TOP_SCORE = SETTINGS_OFFSET + 5;

struct Word {
    int col;
    std::string text;
    int row = 0;
};

// The runs of ASCII characters on a row of the pane, with their columns;
// every other character (box glyphs, the missile's arrow) counts as one
// column and ends a run.
std::vector<Word> words_on(const std::string& row) {
    std::vector<Word> words;
    int col = 0;
    Word current{-1, "", 0};
    for (std::size_t i = 0; i < row.size(); ++col) {
        const auto byte = static_cast<unsigned char>(row[i]);
        const bool ascii = byte < 0x80;
        std::size_t length = 1;
        if (!ascii) length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (ascii && byte != ' ') {
            if (current.col < 0) current.col = col;
            current.text += static_cast<char>(byte);
        } else if (current.col >= 0) {
            words.push_back(current);
            current = {-1, "", 0};
        }
        i += length;
    }
    if (current.col >= 0) words.push_back(current);
    return words;
}

// The invaders on the playfield, lowest first, leaving out a word that runs
// into the right edge (a word ship coming in).
std::vector<Word> invaders(const PaneState& s) {
    std::vector<Word> seen;
    if (s.rows[0].find(" Round 1 ") == std::string::npos) return seen;
    for (int r = 21; r >= 2; --r) {
        for (Word w : words_on(s.rows[static_cast<std::size_t>(r)])) {
            w.row = r;
            if (w.col + static_cast<int>(w.text.size()) < 80) seen.push_back(w);
        }
    }
    return seen;
}

// Words typed whose invader is still in sight, by first character: the game
// keeps one invader per first character on the playfield.
using InFlight = std::map<char, Word>;

std::optional<Word> next_word(const PaneState& s, const InFlight& in_flight) {
    for (const Word& w : invaders(s)) {
        if (in_flight.count(w.text[0]) == 0) return w;
    }
    return std::nullopt;
}

// An invader hit makes room for the next one, which may start with the same
// character within one look at the pane: the word typed is gone when no
// invader with its first character is in sight, or when the one in sight is
// another word or stands higher than the typed one did (none ever climbs).
void forget_gone(const PaneState& s, InFlight& in_flight) {
    std::map<char, Word> in_sight;
    for (const Word& w : invaders(s)) in_sight.emplace(w.text[0], w);
    std::erase_if(in_flight, [&](const auto& typed) {
        const auto seen = in_sight.find(typed.first);
        return seen == in_sight.end() || seen->second.text != typed.second.text ||
               seen->second.row < typed.second.row;
    });
}

bool round_summary(const PaneState& s) { return s.rows[4].find("Hits: ") != std::string::npos; }

std::string score_in_header(const PaneState& s) {
    const auto at = s.rows[0].find("Score: ");
    if (at == std::string::npos) return "";
    const auto start = at + 7;
    return s.rows[0].substr(start, s.rows[0].find(' ', start) - start);
}

TEST(GameEndToEnd, OnePlayerTypesTheFallingWordsAndTheScoreIsSaved) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    std::string score;
    {
        TmuxSession tmux;
        tmux.start(dir.path(), shell_quote(KW_PROGRAM));
        PaneState s = sign_in_new(tmux, "Zoe");
        ASSERT_TRUE(has_row(s, "Lessons  Tests")) << dump(s);
        tmux.type("G");
        tmux.wait_for_text("Play  Scores  Help");
        tmux.type("P");
        tmux.wait_for_text("Choose a level of play");
        tmux.send({"Enter"});
        tmux.wait_for_text("Choose the number of players");
        tmux.send({"Enter"});
        s = tmux.wait_for_text("..Press Enter to begin Round 1.");
        ASSERT_TRUE(has_row(s, "Nihilistic letters are attacking")) << dump(s);
        tmux.send({"Enter"});

        InFlight in_flight;
        int typed = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (std::chrono::steady_clock::now() < deadline) {
            s = tmux.wait_for(
                [&](const PaneState& p) { return round_summary(p) || next_word(p, in_flight); }, 5);
            if (round_summary(s) || s.dead) break;
            forget_gone(s, in_flight);
            const std::optional<Word> word = next_word(s, in_flight);
            if (!word) continue;
            tmux.type(word->text);
            in_flight.emplace(word->text[0], *word);
            ++typed;
        }
        ASSERT_TRUE(round_summary(s)) << dump(s);
        EXPECT_GT(typed, 10);
        s = tmux.wait_for_text("..Press Enter to begin Round 2.");
        ASSERT_TRUE(has_row(s, "Watch out in round 2!")) << dump(s);
        EXPECT_NE(s.rows[5].find("Misses: "), std::string::npos) << dump(s);
        EXPECT_NE(s.rows[6].find("Accuracy: "), std::string::npos) << dump(s);
        score = score_in_header(s);
        ASSERT_FALSE(score.empty()) << dump(s);
        ASSERT_NE(score, "0") << dump(s);

        tmux.send({"Escape"});
        s = tmux.wait_for(
            [](const PaneState& p) { return p.rows[0].find("Main Menu") != std::string::npos; });
        ASSERT_TRUE(has_row(s, "Lessons  Tests")) << dump(s);
        // Nothing was typed into the lessons: no progress report, only the
        // question, which the new top score brings.
        tmux.type("Q");
        s = tmux.wait_for_text("Would you like to save");
        ASSERT_TRUE(has_row(s, "Yes, save session to history")) << dump(s);
        tmux.send({"Enter"});
        tmux.expect_exit(0);
    }

    const std::string history = read_file(dir.path() + "/KWJ.HIS");
    ASSERT_EQ(history.size(), 15466u);
    EXPECT_EQ(history.substr(FIRST_TOP_SCORE, 4), std::string("Zoe\0", 4));
    EXPECT_EQ(std::to_string(field32(history, FIRST_TOP_SCORE + 26)), score);
    EXPECT_EQ(history[FIRST_TOP_SCORE + 30], 8);  // the home row and ';'
    EXPECT_EQ(field32(history, FIRST_TOP_SCORE + 31), today_daynum());
    EXPECT_EQ(history[FIRST_TOP_SCORE + 35], '\0');  // nobody second
}

}  // namespace
}  // namespace kw::e2e
