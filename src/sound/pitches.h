// Note frequencies in hundredths of a hertz, equal-tempered from A4 = 440 Hz
// and rounded to the nearest unit, named by pitch and octave (C4 is middle
// C; an S marks a sharp, so FS4 is F sharp 4). Each value is rounded from A4
// on its own: doubling a lower octave would drift by a few hundredths.
// The effect tables in effects.cpp are written in these names.
#pragma once

#include <cstdint>

namespace kw::pitch {

inline constexpr std::uint32_t C2 = 6541, CS2 = 6930, D2 = 7342, DS2 = 7778, E2 = 8241, F2 = 8731;
inline constexpr std::uint32_t FS2 = 9250, G2 = 9800, GS2 = 10383, A2 = 11000, AS2 = 11654, B2 = 12347;
inline constexpr std::uint32_t C3 = 13081, CS3 = 13859, D3 = 14683, DS3 = 15556, E3 = 16481, F3 = 17461;
inline constexpr std::uint32_t FS3 = 18500, G3 = 19600, GS3 = 20765, A3 = 22000, AS3 = 23308, B3 = 24694;
inline constexpr std::uint32_t C4 = 26163, CS4 = 27718, D4 = 29366, DS4 = 31113, E4 = 32963, F4 = 34923;
inline constexpr std::uint32_t FS4 = 36999, G4 = 39200, GS4 = 41530, A4 = 44000, AS4 = 46616, B4 = 49388;
inline constexpr std::uint32_t C5 = 52325, CS5 = 55437, D5 = 58733, DS5 = 62225, E5 = 65926, F5 = 69846;
inline constexpr std::uint32_t FS5 = 73999, G5 = 78399, GS5 = 83061, A5 = 88000, AS5 = 93233, B5 = 98777;
inline constexpr std::uint32_t C6 = 104650, CS6 = 110873, D6 = 117466, DS6 = 124451, E6 = 131851;
inline constexpr std::uint32_t F6 = 139691, FS6 = 147998, G6 = 156798, GS6 = 166122, A6 = 176000;
inline constexpr std::uint32_t AS6 = 186466, B6 = 197553;

}  // namespace kw::pitch
