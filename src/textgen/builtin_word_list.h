// The word lists built into the program (packed at build time from the
// readable list), one per keyboard layout, as the reader takes them.
#pragma once

#include "base/layout.h"
#include "textgen/word_list.h"
#include "textgen/word_list_data.h"

namespace kw {

// The list whose letter levels follow the layout's order.
inline WordList builtin_word_list(LayoutId layout) {
    using Index = std::span<const std::uint16_t, WORD_LIST_INDEX_ENTRIES>;
    switch (layout) {
    case LayoutId::DVORAK:
        return {Index(DvorakWordListIndex),
                std::span<const std::uint8_t>(DvorakWordListBody, DvorakWordListBodySize)};
    case LayoutId::COLEMAK:
        return {Index(ColemakWordListIndex),
                std::span<const std::uint8_t>(ColemakWordListBody, ColemakWordListBodySize)};
    case LayoutId::QWERTY:
        break;
    }
    return {Index(WordListIndex), std::span<const std::uint8_t>(WordListBody, WordListBodySize)};
}

}  // namespace kw
