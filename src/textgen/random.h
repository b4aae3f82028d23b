// The one random source of drill text, template choice and the game: a 16-bit
// linear congruential generator whose state is the student's rand_seed, so a
// student's drill text goes on from one session to the next.
#pragma once

#include <cstdint>

namespace kw {

// 0 to n - 1 (0 for n = 0); advances rand_seed. Only the top byte of the new
// state is used, so the result is exact for n up to 2^24.
std::uint32_t rand_below(std::uint16_t& rand_seed, std::uint32_t n);

}  // namespace kw
