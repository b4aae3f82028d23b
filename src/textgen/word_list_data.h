// The packed drill word list: a block index and a 5-bit code body, generated
// at build time by tools/wordpack from data/words.txt. The word picker next
// door seeks a block through WordListIndex and reads codes from WordListBody;
// nothing else should depend on the packed layout.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kw {

// Byte offset into WordListBody of the block for word group g (0 to 45) at
// letter level L (0 to 22), stored at entry g * 23 + L; blocks are in index order.
extern const std::uint16_t WordListIndex[1058];

// Each block: a 5-bit count, then per entry a 5-bit length and its codes,
// most significant bit first across bytes, starting on a byte boundary.
extern const std::uint8_t WordListBody[];
extern const std::size_t WordListBodySize;

}  // namespace kw
