// The 16-bit linear congruential generator behind all drill text.
#include "textgen/random.h"

namespace kw {

std::uint32_t rand_below(std::uint16_t& rand_seed, std::uint32_t n) {
    rand_seed = static_cast<std::uint16_t>(rand_seed * 58613u + 13849u);
    return (static_cast<std::uint32_t>(rand_seed >> 8) * n) >> 8;
}

}  // namespace kw
