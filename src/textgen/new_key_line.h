// The line of four-character key groups shown when a key is introduced: the
// new key paired with its partner, the home key of the finger that strikes it
// (or, for a home key, its mirror on the other hand).
#pragma once

#include <array>
#include <span>

#include "textgen/text_gen.h"

namespace kw {

// QWERTY's partners by its key numbers; a drill pairs a new key with the
// partner_key of the class's layout.
extern const std::array<char, KEY_COUNT> partner_key_table;

// Fills buf (at least width + 1 characters) with groups of partner and new_key,
// shuffled except for the first group of a fresh activity, separated by
// single spaces, whole groups only and no trailing space.
void make_new_key_line(TextGen& gen, std::span<char> buf, int width);

}  // namespace kw
