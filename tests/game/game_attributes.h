// The colour attributes the game draws in on a colour screen, named once
// for the game's tests.
#pragma once

#include <cstdint>

namespace kw::test {

inline constexpr std::uint8_t ATTR_GAME_NORMAL = 0x1F;
inline constexpr std::uint8_t ATTR_GAME_TYPED = 0x1A;
inline constexpr std::uint8_t ATTR_GAME_SPECIAL = 0x1E;
inline constexpr std::uint8_t ATTR_GAME_MISSILE = 0x1C;
inline constexpr std::uint8_t ATTR_GAME_EXPLOSION = 0x4E;
inline constexpr std::uint8_t ATTR_GAME_SCORE = 0x5E;
inline constexpr std::uint8_t ATTR_GAME_GROUND = 0x1B;

}  // namespace kw::test
