// Movement, missiles, explosions and launches.
#include "game/playfield.h"

#include <algorithm>

#include "game/game_screen.h"
#include "game/game_state.h"
#include "session/session_context.h"
#include "textgen/random.h"

namespace kw {
namespace {

// Advances a round by one step, keeping the round's state, the player's score and ground, and the
// screen in agreement. game_step visits the slots in order, moves the invader, then its missile,
// and checks for a hit after each move; explode settles hits and ground contact alike. An invader
// is kept in two places, its characters in words and length and its position in a slot, and both
// must be cleared when it ends. Launching follows the loop, so a new invader first moves in a
// later step. Recorded explosions stay on screen until erase_explosions blanks them.
constexpr int GLYPH_MISSILE = 0x18;
constexpr int GLYPH_H_LINE = 0xC4;
constexpr int GLYPH_V_LINE = 0xB3;
constexpr int GLYPH_CROSS = 0xC5;
constexpr int WORD_SHIP_START_COL = 78;
constexpr int WORD_SHIP_FIRST_ROW = 3;
// With the first row this gives ship rows 3 to 20, all above row 21 where a missile starts.
constexpr int WORD_SHIP_ROWS = 18;
// One in this many lone characters is a boomlet, and one in this many
// words a word ship, once the round allows them.
constexpr std::uint32_t SPECIAL_ODDS = 5;
constexpr int MISSED_GROUND_POINTS = 10;
constexpr int LONE_CHAR_POINTS = 10;
constexpr int BOOMLET_POINTS = 50;
// A falling word scores this for its first character, twice this for its
// second, three times for its third and so on; a word ship twice as much.
constexpr int CHARACTER_STEP_POINTS = 10;
// A word ship's missile is aimed ahead of it by half the rows between them
// (the missile climbs a row every step, the ship moves a column every
// second step), counted from two rows below the missile's first row, which
// puts the aim one column further ahead.
constexpr int SHIP_AIM_FROM_ROW = MISSILE_START_ROW + 2;

InvaderSlot& slot_at(RoundState& round, int s) { return round.slots[static_cast<std::size_t>(s)]; }

std::int32_t& current_score(GameState& game) {
    return game.score[static_cast<std::size_t>(game.player)];
}

// A negative position counts as taken, so a launch whose first character has no slot looks for a
// substitute and the array is not indexed below zero.
bool slot_taken(const RoundState& round, int s) {
    return s < 0 || round.slots[static_cast<std::size_t>(s)].kind != InvaderKind::EMPTY;
}

bool special_kind(InvaderKind kind) {
    return kind == InvaderKind::BOOMLET || kind == InvaderKind::WORD_SHIP;
}

// The colours of character i of an invader: typed, special, or normal.
void invader_char_colours(Console& con, const RoundState& round, const InvaderSlot& slot, int i) {
    // typed counts from the front: with typed at 2, characters 0 and 1 show as typed. This test
    // comes first so that progress also shows on a word ship.
    if (i < round.typed[slot.word]) {
        set_typed_colours(con);
    } else if (special_kind(slot.kind)) {
        set_special_colours(con);
    } else {
        set_normal_colours(con);
    }
}

bool movement_due(const GameState& game, const InvaderSlot& slot, int n) {
    switch (slot.kind) {
        case InvaderKind::FALLING:
            // The phase is the launch step modulo the period, so the first move comes one full
            // period after the launch. Launched at step 30 with period 12, an invader has phase 6
            // and moves at steps 42, 54 and so on.
            return n % game.fall_period == slot.phase;
        case InvaderKind::BOOMLET:
            return n % BOOMLET_FALL_PERIOD == slot.phase;
        case InvaderKind::WORD_SHIP:
            return n % 2 == 1;
        case InvaderKind::EMPTY:
            return false;
    }
    return false;
}

void move_invader(SessionContext& ctx, RoundState& round, InvaderSlot& slot) {
    Console& con = ctx.console;
    const auto& word = round.words[slot.word];
    const bool ship = slot.kind == InvaderKind::WORD_SHIP;
    // Going left to right matters for a ship: character i is drawn into the cell where character i
    // - 1 has just been blanked. In the other direction the blanking would wipe the character
    // drawn before.
    for (int i = 0; i < round.length[slot.word]; ++i) {
        set_normal_colours(con);
        game_put(con, slot.row, slot.col + i, ' ');
        invader_char_colours(con, round, slot, i);
        const int c = static_cast<unsigned char>(word[static_cast<std::size_t>(i)]);
        if (ship) {
            game_put(con, slot.row, slot.col + i - 1, c);
        } else {
            game_put(con, slot.row + 1, slot.col + i, c);
        }
    }
    set_normal_colours(con);
    if (ship) {
        slot.col = static_cast<std::int16_t>(slot.col - 1);
    } else {
        slot.row = static_cast<std::uint8_t>(slot.row + 1);
    }
}

// Ends a ship that got away, with no change to score or ground. The caller has checked that no
// missile is in flight, so missile_row is already 0 for the slot's next invader.
void ship_leaves(SessionContext& ctx, RoundState& round, int s) {
    InvaderSlot& slot = slot_at(round, s);
    round.typed[slot.word] = 0;
    round.length[slot.word] = 0;
    slot.kind = InvaderKind::EMPTY;
    // The slot can be filled again in this same step, so a target left pointing at it would stand
    // for another invader.
    if (round.target_typed > 0 && round.target_slot == s) round.target_typed = 0;
    round.active -= 1;
    sound_stop(ctx.sound, ctx.platform.speaker);
    round.special = false;
}

// For falling invaders and boomlets the column can be worked out at each call, because column and
// length stay fixed during the fall. A ship moves sideways, so its missile needs the column stored
// by fire_missile; otherwise the old glyph would be blanked in the wrong cell.
int missile_col(const RoundState& round, const InvaderSlot& slot) {
    if (slot.kind == InvaderKind::WORD_SHIP) return round.ship_missile_col;
    return slot.col + round.length[slot.word] / 2;
}

void move_missile(Console& con, const RoundState& round, InvaderSlot& slot) {
    const int m = missile_col(round, slot);
    set_normal_colours(con);
    game_put(con, slot.missile_row, m, ' ');
    // The invader is on row 2 or below, so the two meet before this reaches 0, the value that
    // means no missile.
    slot.missile_row = static_cast<std::uint8_t>(slot.missile_row - 1);
    set_missile_colours(con);
    game_put(con, slot.missile_row, m, GLYPH_MISSILE);
    set_normal_colours(con);
}

// Covers the cells of draw_explosion, from two columns left of the invader to two right of it on
// three rows; a change to one shape needs the same change in the other.
void blank_explosion(Console& con, const Explosion& e) {
    set_normal_colours(con);
    const int r = e.row;
    const int c = e.col;
    const int end = c + e.length;
    game_put(con, r - 1, c - 1, ' ');
    game_put(con, r, c - 1, ' ');
    game_put(con, r, c - 2, ' ');
    game_put(con, r + 1, c - 1, ' ');
    for (int x = c; x < end; ++x) {
        game_put(con, r - 1, x, ' ');
        game_put(con, r, x, ' ');
        game_put(con, r + 1, x, ' ');
    }
    game_put(con, r - 1, end, ' ');
    game_put(con, r, end, ' ');
    game_put(con, r, end + 1, ' ');
    game_put(con, r + 1, end, ' ');
}

void draw_explosion(Console& con, const Explosion& e, bool destroyed) {
    const int r = e.row;
    const int c = e.col;
    const int end = c + e.length;
    set_colours(con, false, RED, BROWN);
    game_put(con, r - 1, c - 1, '\\');
    game_put(con, r, c - 1, GLYPH_H_LINE);
    game_put(con, r, c - 2, GLYPH_H_LINE);
    game_put(con, r + 1, c - 1, '/');
    for (int x = c; x < end; ++x) {
        game_put(con, r - 1, x, GLYPH_V_LINE);
        // At the ground the explosion's middle and lower rows are 22 and 23, outside game_put's
        // reach, so just the upper row gets lines over the invader.
        if (destroyed) {
            game_put(con, r, x, GLYPH_CROSS);
            game_put(con, r + 1, x, GLYPH_V_LINE);
        }
    }
    game_put(con, r - 1, end, '/');
    game_put(con, r, end, GLYPH_H_LINE);
    game_put(con, r, end + 1, GLYPH_H_LINE);
    game_put(con, r + 1, end, '\\');
    set_normal_colours(con);
}

// The ground under an invader that reached it is wiped on screen, below
// the playfield where game_put does not reach.
void wipe_ground(Console& con, int r, int c, int n) {
    set_normal_colours(con);
    for (int x = std::max(c, 0); x < c + n && x < SCREEN_COLS; ++x) {
        for (int row = r; row <= r + 2 && row < SCREEN_ROWS; ++row) {
            screen_move(con, row, x);
            screen_put_char(con, ' ');
        }
    }
}

std::int32_t destroyed_points(InvaderKind kind, int n) {
    const bool plain = kind == InvaderKind::FALLING;
    // A special invader of one character is a boomlet, since launch makes word ships from longer
    // words.
    if (n == 1) return plain ? LONE_CHAR_POINTS : BOOMLET_POINTS;
    // This is 10 times the sum of 1 to n: three characters give 10 * 3 * 4 / 2 = 60 points, or 120
    // on a word ship.
    const std::int32_t word_points = CHARACTER_STEP_POINTS * n * (n + 1) / 2;
    return plain ? word_points : 2 * word_points;
}

void damage_ground(GameState& game, int c, int n) {
    auto& ground = game.ground[static_cast<std::size_t>(game.player)];
    int& left = game.ground_left[static_cast<std::size_t>(game.player)];
    for (int x = std::max(c, 0); x < c + n && x < GROUND_COLS; ++x) {
        std::uint8_t& cell = ground[static_cast<std::size_t>(x)];
        // Cells already gone are not counted again, which keeps ground_left equal to the number of
        // intact cells; at 0 launch_allowed refuses further launches.
        if (cell == 0) continue;
        cell = 0;
        --left;
    }
}

void launch(SessionContext& ctx, const GameState& game, RoundState& round, int n) {
    Console& con = ctx.console;
    std::uint16_t& seed = ctx.record.rand_seed;
    const int w = round.launched;
    const auto wi = static_cast<std::size_t>(w);
    auto& word = round.words[wi];
    int s = game_char_pos(*ctx.layout, static_cast<unsigned char>(word[0]));
    if (slot_taken(round, s)) {
        // The slot of its first character is taken: a free lone character
        // comes instead, if ten draws find one.
        for (int tries = 0; tries < 10; ++tries) {
            // The character drawn is the one whose slot has its position.
            const auto cs =
                static_cast<int>(rand_below(seed, static_cast<std::uint32_t>(game.pool_limit + 1)));
            const char c = game_charset(*ctx.layout)[static_cast<std::size_t>(cs)];
            if (slot_taken(round, cs) || game_char_excluded_from_pool(c)) continue;
            // The substitute overwrites the word in the round's list, so the rest of that word is
            // dropped.
            word[0] = c;
            round.length[wi] = 1;
            s = cs;
            break;
        }
        // After ten failed draws s is still the taken slot. Returning here leaves launched and
        // cooldown as they were, so the same invader is tried again at a later step.
        if (slot_taken(round, s)) return;
    }
    InvaderSlot& slot = slot_at(round, s);
    slot.word = static_cast<std::uint8_t>(w);
    slot.kind = InvaderKind::FALLING;
    slot.row = PLAYFIELD_TOP_ROW;
    const int length = round.length[wi];
    if (length == 1) {
        // The draw stands first here, so a lone character uses up a random number even when no
        // boomlet is possible; for words it stands last. Reordering either test changes the random
        // numbers that follow.
        if (rand_below(seed, SPECIAL_ODDS) == 0 && !round.special && game.round > 1) {
            slot.kind = InvaderKind::BOOMLET;
            round.special = true;
            play_effect(ctx.sound, Effect::EFFECT_SWEEP);
        }
    } else if (!round.special && game.round > 2 && rand_below(seed, SPECIAL_ODDS) == 0) {
        round.special = true;
        slot.kind = InvaderKind::WORD_SHIP;
        slot.row =
            static_cast<std::uint8_t>(WORD_SHIP_FIRST_ROW + rand_below(seed, WORD_SHIP_ROWS));
        slot.col = WORD_SHIP_START_COL;
        play_effect(ctx.sound, Effect::EFFECT_FANFARE);
    }
    if (slot.kind != InvaderKind::WORD_SHIP) {
        const int max_col = SCREEN_COLS - length;
        int col = 0;
        // About half the drops aim at a column from intact_cols; the others, and all drops when
        // that list is empty, take a random column.
        if (rand_below(seed, 2) != 0 || round.intact_count == 0) {
            col = static_cast<int>(rand_below(seed, static_cast<std::uint32_t>(max_col)));
        } else {
            col = round.intact_cols[rand_below(seed, static_cast<std::uint32_t>(round.intact_count))];
            // On 80 columns a word of 5 has max_col 75, so a start drawn at column 78 moves back
            // to 75 and the word ends at column 79.
            col = std::min(col, max_col);
        }
        slot.col = static_cast<std::int16_t>(col);
    }
    if (special_kind(slot.kind)) {
        set_special_colours(con);
    } else {
        set_normal_colours(con);
    }
    for (int i = 0; i < length; ++i)
        game_put(con, slot.row, slot.col + i,
                 static_cast<unsigned char>(word[static_cast<std::size_t>(i)]));
    set_normal_colours(con);
    const int period = slot.kind == InvaderKind::BOOMLET ? BOOMLET_FALL_PERIOD : game.fall_period;
    slot.phase = static_cast<std::uint8_t>(n % period);
    // The extra 1 lets the previous falling invader leave the top row first. With period 12 an
    // invader launched at step n moves at n + 12, and the cooldown of 13, lowered at the end of
    // each step from n on, allows the next launch at n + 13.
    round.cooldown = game.fall_period + 1;
    round.active += 1;
    round.launched += 1;
}

// Draws random numbers before looking at the fixed conditions, so the seed is used even at steps
// when no launch is possible. Without the lucky draw, fewer than five invaders must be active and
// a coin toss must succeed.
bool launch_allowed(SessionContext& ctx, const GameState& game, const RoundState& round) {
    std::uint16_t& seed = ctx.record.rand_seed;
    // A lucky draw launches however crowded the playfield is.
    if (rand_below(seed, static_cast<std::uint32_t>(game.launch_chance)) != 0) {
        if (round.active >= CROWDED_PLAYFIELD || rand_below(seed, 2) == 0) return false;
    }
    // These conditions bind the lucky draw too; the first keeps launched a valid index into the
    // round's words.
    return round.launched < ROUND_INVADERS && round.cooldown <= 0 &&
           game.ground_left[static_cast<std::size_t>(game.player)] > 0;
}

}  // namespace

void fire_missile(SessionContext& ctx, RoundState& round, int s) {
    Console& con = ctx.console;
    InvaderSlot& slot = slot_at(round, s);
    const int length = round.length[slot.word];
    int m = slot.col + length / 2;
    if (slot.kind == InvaderKind::WORD_SHIP) {
        // A ship of 6 characters at row 9, column 50 gives 50 - 14 / 2 + 3 = 46. The missile needs
        // 12 steps to climb to row 9, in which the ship moves 6 columns to 44 and covers 44 to 49.
        m = slot.col - (SHIP_AIM_FROM_ROW - slot.row) / 2 + length / 2;
        round.ship_missile_col = m;
    }
    set_missile_colours(con);
    game_put(con, MISSILE_START_ROW, m, GLYPH_MISSILE);
    slot.missile_row = MISSILE_START_ROW;
    set_normal_colours(con);
}

// Drawing and scoring read the slot's kind, missile row and word length, so these are cleared
// after both. The ground is damaged from the copy in e.
void explode(SessionContext& ctx, GameState& game, RoundState& round, bool destroyed, int s, int n) {
    Console& con = ctx.console;
    InvaderSlot& slot = slot_at(round, s);
    const Explosion e{slot.row, slot.col, n};
    if (slot.missile_row != 0) {
        // A missile aimed ahead of a word ship may meet it beside the
        // explosion; it ends with its target.
        set_normal_colours(con);
        game_put(con, slot.missile_row, missile_col(round, slot), ' ');
    }
    const bool recorded = round.explosion_count < MAX_EXPLOSIONS;
    if (recorded) {
        draw_explosion(con, e, destroyed);
        round.explosions[static_cast<std::size_t>(round.explosion_count++)] = e;
    }
    if (!destroyed) wipe_ground(con, e.row, e.col, n);
    // Past the list's end an explosion is drawn and erased at once.
    if (!recorded) blank_explosion(con, e);

    std::int32_t& score = current_score(game);
    if (destroyed) {
        score += destroyed_points(slot.kind, n);
    } else {
        score = std::max<std::int32_t>(0, score - MISSED_GROUND_POINTS);
        if (round.target_typed > 0 && round.target_slot == s) round.target_typed = 0;
    }
    if (special_kind(slot.kind)) {
        round.special = false;
        // Stops the sound before the effects below are played; done after them, it could cut them
        // off.
        sound_stop(ctx.sound, ctx.platform.speaker);
    }
    round.length[slot.word] = 0;
    round.typed[slot.word] = 0;
    slot.kind = InvaderKind::EMPTY;
    slot.missile_row = 0;
    if (destroyed) {
        play_effect(ctx.sound, Effect::EFFECT_FALL);
    } else {
        play_effect(ctx.sound, Effect::EFFECT_LOW);
        damage_ground(game, e.col, n);
    }
    draw_score_field(ctx, game);
    round.active -= 1;
}

void erase_explosions(SessionContext& ctx, RoundState& round) {
    for (int i = 0; i < round.explosion_count; ++i)
        blank_explosion(ctx.console, round.explosions[static_cast<std::size_t>(i)]);
    round.explosion_count = 0;
    set_normal_colours(ctx.console);
}

void game_step(SessionContext& ctx, GameState& game, RoundState& round) {
    const int n = round.step;
    for (int s = 0; s < static_cast<int>(GAME_CHARSET_SIZE); ++s) {
        InvaderSlot& slot = slot_at(round, s);
        if (slot.kind == InvaderKind::EMPTY) continue;
        const int length = round.length[slot.word];
        if (movement_due(game, slot, n)) {
            move_invader(ctx, round, slot);
            // A hit is judged by rows alone, as the missile belongs to this invader. Using >= also
            // catches the two passing each other.
            if (slot.missile_row != 0 && slot.row >= slot.missile_row) {
                explode(ctx, game, round, true, s, length);
                // explode has emptied the slot; going on could end the same invader twice and
                // lower active twice.
                continue;
            }
        }
        // A ship with a missile on its way is kept, even off screen, until the missile reaches its
        // row. Otherwise a ship of 5 characters leaves at column -6.
        if (slot.kind == InvaderKind::WORD_SHIP && slot.missile_row == 0 && slot.col + length < 0) {
            ship_leaves(ctx, round, s);
            continue;
        }
        if (slot.missile_row != 0) {
            move_missile(ctx.console, round, slot);
            if (slot.row >= slot.missile_row) {
                explode(ctx, game, round, true, s, length);
                continue;
            }
        }
        // Hits are tested first, so a missile wins over the ground: an invader moving from row 21
        // to 22 while its missile is at 21 has already been destroyed.
        if (slot.row >= GROUND_ROW) explode(ctx, game, round, false, s, length);
    }
    if (launch_allowed(ctx, game, round)) launch(ctx, game, round, n);
    if (round.cooldown > 0) round.cooldown -= 1;
    round.step += 1;
}

}  // namespace kw
