// The numbered effects: the tables of the short figures and the three long
// pieces, and play_effect, which queues them. The pieces are written as
// their motifs and phrases, joined when the program is built.
#include <algorithm>
#include <array>
#include <cstddef>

#include "sound/pitches.h"
#include "sound/sound_queue.h"

namespace kw {
namespace {

using namespace pitch;

// Holds the notes of the effects and queues them on request. Short motifs are joined into longer
// constant arrays, the Effects table refers to these by span, and play_effect uses the effect's
// number as the index into that table. The arrays last as long as the program, so the spans stay
// valid.
template <std::size_t N>
using Notes = std::array<Note, N>;

// The result's length is the sum of the parts' lengths: FanfareP gets 3 + 3 + 3 + 2 = 11 notes. At
// least one part is needed, as the sum has no value for none.
template <std::size_t... N>
constexpr Notes<(N + ...)> join(const Notes<N>&... parts) {
    Notes<(N + ...)> out{};
    auto at = out.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return out;
}

// A chromatic run from B6 down to C6, played again an octave lower five
// times: each value divided by 1, 2, 4 ... 32.
constexpr Notes<72> make_sweep() {
    constexpr std::array<std::uint32_t, 12> TopOctave = {B6, AS6, A6, GS6, G6, FS6, F6, E6, DS6, D6, CS6, C6};
    Notes<72> out{};
    std::size_t i = 0;
    // Six passes of twelve notes fill the 72 places exactly; a seventh would run past the end and
    // stop the build. The division drops fractions.
    for (std::uint32_t divide_by = 1; divide_by <= 32; divide_by *= 2) {
        for (std::uint32_t freq : TopOctave) out[i++] = Note{freq / divide_by, 83, 0};
    }
    return out;
}

constexpr Notes<72> Sweep = make_sweep();

constexpr Notes<3> FanfareA = {{{B3, 50, 16}, {B3, 50, 16}, {B3, 101, 32}}};
constexpr Notes<3> FanfareB = {{{B3, 50, 16}, {B3, 50, 16}, {E4, 101, 32}}};
constexpr auto FanfareP = join(FanfareA, FanfareA, FanfareB, Notes<2>{{{FS4, 101, 32}, {GS4, 101, 32}}});
// The same figures as FanfareA and FanfareB, two octaves higher.
constexpr Notes<3> FanfareHighA = {{{B5, 50, 16}, {B5, 50, 16}, {B5, 101, 32}}};
constexpr Notes<3> FanfareHighB = {{{B5, 50, 16}, {B5, 50, 16}, {E6, 101, 32}}};
constexpr auto FanfareHighP =
    join(FanfareHighA, FanfareHighA, FanfareHighB, Notes<2>{{{FS6, 101, 32}, {GS6, 101, 32}}});

constexpr auto Fanfare = join(
    FanfareP, FanfareA, FanfareB,
    Notes<5>{{{GS4, 50, 16}, {GS4, 50, 16}, {FS4, 101, 32}, {DS4, 101, 32}, {B3, 101, 32}}},
    FanfareP,
    Notes<10>{{{E4, 50, 16}, {GS4, 50, 16}, {B4, 266, 0}, {B4, 66, 0}, {A4, 50, 16}, {GS4, 50, 16},
               {FS4, 50, 16}, {E4, 101, 32}, {GS4, 101, 32}, {E4, 101, 32}}},
    FanfareHighP, FanfareHighA, FanfareHighB,
    Notes<4>{{{GS6, 50, 16}, {GS6, 50, 16}, {FS6, 101, 32}, {DS6, 101, 32}}},
    FanfareHighP,
    Notes<10>{{{E6, 66, 0}, {GS6, 66, 0}, {B6, 266, 0}, {B6, 66, 0}, {A6, 66, 0}, {GS6, 66, 0},
               {FS6, 66, 0}, {E6, 101, 32}, {GS6, 101, 32}, {E6, 101, 32}}});
// 43 notes up to the first FanfareHighP and 42 from there on.
static_assert(Fanfare.size() == 85);

constexpr Notes<25> MinuetM = {{
    {D4, 329, 46}, {G3, 146, 20}, {A3, 146, 20}, {B3, 146, 20}, {C4, 146, 20},
    {D4, 329, 46}, {G3, 146, 186}, {G3, 146, 186}, {E4, 329, 46}, {C4, 146, 20},
    {D4, 146, 20}, {E4, 146, 20}, {FS4, 146, 20}, {G4, 329, 46}, {G3, 146, 186},
    {G3, 146, 186}, {C4, 329, 46}, {D4, 146, 20}, {C4, 146, 20}, {B3, 146, 20},
    {A3, 146, 20}, {B3, 329, 46}, {C4, 146, 20}, {B3, 146, 20}, {A3, 146, 20},
}};

// The same 25 notes open both halves; the seven that follow lead to A3 the first time and to G3
// the second.
constexpr auto Minuet = join(
    MinuetM,
    Notes<7>{{{G3, 146, 20}, {FS3, 329, 46}, {G3, 146, 20}, {A3, 146, 20}, {B3, 146, 20}, {G3, 146, 20},
              {A3, 141, 1019}}},
    MinuetM,
    Notes<7>{{{G3, 146, 20}, {A3, 329, 46}, {B3, 146, 20}, {A3, 146, 20}, {G3, 146, 20}, {FS3, 146, 20},
              {G3, 141, 686}}});
static_assert(Minuet.size() == 64);

constexpr Notes<3> Low = {{{C2, 80, 0}, {D2, 80, 0}, {E2, 80, 0}}};
constexpr Notes<3> Fall = {{{E5, 80, 0}, {D5, 80, 0}, {C5, 80, 0}}};
constexpr Notes<1> Click = {{{C5, 7, 0}}};
constexpr Notes<1> Beep = {{{C6, 62, 0}}};

struct EffectTune {
    std::span<const Note> notes;
    // The short figures must not pile up behind a tune or behind each other.
    bool only_when_empty = false;
};

// The order must follow the values of Effect. The entry without notes keeps index 6 occupied, so
// that Minuet stays at 7.
constexpr std::array<EffectTune, 8> Effects = {{
    {Sweep, false},
    {Fanfare, false},
    {Low, true},
    {Fall, true},
    {Click, true},
    {Beep, true},
    {},
    {Minuet, false},
}};

}  // namespace

void play_effect(SoundQueue& queue, Effect effect) {
    const auto id = static_cast<std::size_t>(effect);
    // A number outside the table is ignored; a negative one becomes a huge unsigned value and is
    // caught as well.
    if (id >= Effects.size()) return;
    const EffectTune& chosen = Effects[id];
    // A click asked for while the minuet is still queued is dropped, whereas the long pieces are
    // queued regardless.
    if (chosen.only_when_empty && sound_queue_use(queue).used != 0) return;
    sound_notes(queue, chosen.notes);
}

}  // namespace kw
