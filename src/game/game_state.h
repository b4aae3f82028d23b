// What one game of Glyph Raiders keeps: the game's own state, from its setup
// to its end, which lives beside the other activities' state and is set
// afresh at every game, and the state of the round in progress (its
// invaders, the 90 playfield slots, the letter pool, missiles and
// explosions), which the round loop makes new for every round.
#pragma once

#include <array>
#include <cstdint>

#include "base/fixed_text.h"
#include "base/key_order.h"
#include "game/game_charset.h"
#include "records/student_record.h"

namespace kw {

inline constexpr int GAME_LEVEL_PRACTICE_KEYS = 0;
inline constexpr int GAME_LEVEL_FULL_KEYBOARD = 1;

inline constexpr int ROUND_INVADERS = 40;
inline constexpr int MAX_INVADER_CHARS = 15;
inline constexpr int GROUND_COLS = 80;
// The playfield is rows 2-21; the ground stands on rows 22-24.
inline constexpr int PLAYFIELD_TOP_ROW = 2;
inline constexpr int GROUND_ROW = 22;
inline constexpr int MISSILE_START_ROW = 21;
inline constexpr int MAX_EXPLOSIONS = 18;
// Above this many invaders on the playfield a launch needs the lucky draw.
inline constexpr int CROWDED_PLAYFIELD = 5;
inline constexpr int START_LAUNCH_CHANCE = 20;
inline constexpr int START_FALL_PERIOD = 12;
inline constexpr int BOOMLET_FALL_PERIOD = 3;
inline constexpr std::size_t PLAYER_NAME_CHARS = 25;

enum class InvaderKind : std::uint8_t { EMPTY, FALLING, BOOMLET, WORD_SHIP };

// One playfield slot, holding at most the invader whose first character
// has the slot's position in the layout's game_charset.
struct InvaderSlot {
    InvaderKind kind = InvaderKind::EMPTY;
    std::uint8_t word = 0;  // index into the round's words
    std::uint8_t row = 0;
    std::int16_t col = 0;          // first character; a word ship's goes negative as it leaves
    std::uint8_t phase = 0;        // the step residue at which it moves
    std::uint8_t missile_row = 0;  // 0: no missile flies at it
};

struct Explosion {
    int row = 0;
    int col = 0;
    int length = 0;
};

// The student's key set as it was before the game changed it.
struct LentKeySet {
    bool lent = false;
    bool weights_saved = false;  // Full Keyboard replaced every key weight
    std::uint8_t key_level = 0;
    std::uint8_t caps_on = 0;
    std::uint8_t letter_level = 0;
    std::array<std::uint8_t, KEY_COUNT> key_weight{};
};

// What lasts the game: the level and the players, scores and grounds, the
// pace that quickens from round to round, the student's key set lent to the
// game, and the last round's hits and misses, which its summary shows.
struct GameState {
    int level = GAME_LEVEL_PRACTICE_KEYS;
    bool two_players = false;
    int player = 0;  // 0 the signed-in student, 1 the second player
    FixedText<PLAYER_NAME_CHARS> player2_name;
    int round = 1;
    std::array<std::int32_t, 2> score{};
    std::array<std::array<std::uint8_t, GROUND_COLS>, 2> ground{};  // 1 intact
    std::array<int, 2> ground_left{};                               // 0: that player's game is over
    std::array<bool, 2> score_entered{};  // the final score went to the top scores
    int launch_chance = START_LAUNCH_CHANCE;
    int fall_period = START_FALL_PERIOD;
    int hits = 0;
    int misses = 0;
    std::uint16_t ground_seed = 0;
    LentKeySet saved_keys;
    int game_key_level = 0;  // key_level as the game set it
    int pool_limit = 0;      // last game_charset position dealt as a lone character
};

// What lasts one round: its invaders, the playfield slots, the letter pool,
// the ground columns still standing, the explosions of the step, the
// round's pace and the invader being typed. A round starts from a new one.
struct RoundState {
    std::array<std::array<char, MAX_INVADER_CHARS>, ROUND_INVADERS> words{};
    std::array<std::uint8_t, ROUND_INVADERS> length{};  // 0 once the invader is gone
    std::array<std::uint8_t, ROUND_INVADERS> typed{};
    std::array<InvaderSlot, GAME_CHARSET_SIZE> slots{};
    std::array<char, GAME_CHARSET_SIZE> letter_pool{};
    int pool_count = 0;
    std::array<std::uint8_t, GROUND_COLS> intact_cols{};
    int intact_count = 0;
    std::array<Explosion, MAX_EXPLOSIONS> explosions{};
    int explosion_count = 0;
    int step = 0;
    int cooldown = 0;
    int active = 0;
    int launched = 0;
    int target_typed = 0;  // 0: no invader is targeted
    int target_word = 0;
    int target_slot = 0;
    // A boomlet or word ship is on the playfield; only one at a time.
    bool special = false;
    // The column of the missile fired at a word ship, which flies straight
    // up while the ship moves on. Kept apart from the flag above, so that a
    // missile aimed at column 0 still counts as a ship on the playfield.
    int ship_missile_col = 0;
};

}  // namespace kw
