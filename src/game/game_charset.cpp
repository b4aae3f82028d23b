// Positions in the game's character set.
#include "game/game_charset.h"

namespace kw {

int game_char_pos(const Layout& layout, int c) {
    if (c <= 0 || c > 0x7F) return -1;
    const std::size_t pos = game_charset(layout).find(static_cast<char>(c));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

bool game_char_excluded_from_pool(char c) { return c == '\'' || c == ',' || c == '-' || c == '_'; }

}  // namespace kw
