// The word list built into the program (packed at build time from the
// readable list), as the reader takes it.
#pragma once

#include "textgen/word_list.h"
#include "textgen/word_list_data.h"

namespace kw {

inline WordList builtin_word_list() {
    return {std::span<const std::uint16_t, WORD_LIST_INDEX_ENTRIES>(WordListIndex),
            std::span<const std::uint8_t>(WordListBody, WordListBodySize)};
}

}  // namespace kw
