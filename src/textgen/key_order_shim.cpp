// The key number of a character; a stand-in for the key statistics' own
// version (see key_order_shim.h).
#include "textgen/key_order_shim.h"

namespace kw {

int key_index(int ch) {
    if (ch == ' ') return 0;
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    if (ch < 33 || ch > 126) return -1;
    const auto at = KeyOrder.find(static_cast<char>(ch));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace kw
