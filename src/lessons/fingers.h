// The names of the hands and fingers, as the introduction screens and the
// fingering drill name them. A home key's finger is counted from the little
// finger: on QWERTY a and ; are 0, s and l 1, d and k 2, f and j 3.
#pragma once

#include <array>
#include <cstddef>

namespace kw {

inline constexpr std::array<const char*, 2> HandNames = {"left", "right"};
inline constexpr std::array<const char*, 4> FingerNames = {"little", "ring", "middle", "index"};

// The home keys are numbers 0-3 (left hand, little finger first: a s d f on
// QWERTY) and 4-7 (right hand, index finger first: j k l ;) of every layout.
inline constexpr int HOME_KEYS = 8;
inline constexpr int LEFT_HAND_KEYS = 4;

inline const char* hand_of_home_key(int k) { return HandNames[k < LEFT_HAND_KEYS ? 0 : 1]; }
inline const char* finger_of_home_key(int k) {
    return FingerNames[static_cast<std::size_t>(k < LEFT_HAND_KEYS ? k : HOME_KEYS - 1 - k)];
}

}  // namespace kw
