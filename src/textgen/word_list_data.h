// The packed drill word lists, one per keyboard layout: a block index and a
// 5-bit code body each, generated at build time by tools/wordpack from
// data/words.txt (and, for each other layout, data/words-<layout>.txt: its
// home-key group and the entries it adds). The word picker next door seeks a
// block through an index and reads codes from its body; nothing else should
// depend on the packed format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kw {

// QWERTY's list. Byte offset into WordListBody of the block for word group g
// (0 to 45) at letter level L (0 to 22), stored at entry g * 23 + L; blocks
// are in index order.
extern const std::uint16_t WordListIndex[1058];

// Each block: a 5-bit count, then per entry a 5-bit length and its codes,
// most significant bit first across bytes, starting on a byte boundary.
extern const std::uint8_t WordListBody[];
extern const std::size_t WordListBodySize;

// The Dvorak and Colemak lists, alike, with the letter levels of their orders.
extern const std::uint16_t DvorakWordListIndex[1058];
extern const std::uint8_t DvorakWordListBody[];
extern const std::size_t DvorakWordListBodySize;

extern const std::uint16_t ColemakWordListIndex[1058];
extern const std::uint8_t ColemakWordListBody[];
extern const std::size_t ColemakWordListBodySize;

}  // namespace kw
