// The key number of a character.
#include "base/key_order.h"

#include <cctype>

namespace kw {

int key_index(int ch) {
    if (ch < 32 || ch > 126) return NO_KEY;
    if (ch == ' ') return 0;
    const auto folded = static_cast<char>(std::tolower(ch));
    const auto pos = KeyOrder.find(folded);
    return pos == std::string_view::npos ? NO_KEY : static_cast<int>(pos);
}

}  // namespace kw
