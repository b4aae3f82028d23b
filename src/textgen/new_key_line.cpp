// The key groups of a new-key introduction.
#include "textgen/new_key_line.h"

#include <cassert>
#include <cctype>
#include <utility>

#include "base/key_order.h"
#include "base/layout.h"

namespace kw {

// The QWERTY keys' partners, from the finger map of its keyboard picture.
const std::array<char, KEY_COUNT> partner_key_table = partner_keys(QwertyLayout);

void make_new_key_line(TextGen& gen, std::span<char> buf, int width) {
    assert(width >= 0 && buf.size() > static_cast<std::size_t>(width));
    buf[0] = 0;
    const char key = gen.keys.new_key;
    const int k = key_index(gen.keys.layout, key);
    if (k < 0 || key == ' ') return;
    const char partner = partner_key(
        gen.keys.layout, static_cast<char>(std::tolower(static_cast<unsigned char>(key))));
    int end = 0;
    for (int i = 0; i < width - 3; i += 5) {
        char group[4] = {partner, key, partner, key};
        if (gen.state.sentence_start) {
            gen.state.sentence_start = false;  // the first group is shown in order
        } else {
            for (int j = 3; j >= 1; --j) {
                std::swap(group[j], group[gen.keys.rand_below(static_cast<std::uint32_t>(j + 1))]);
            }
        }
        for (int j = 0; j < 4; ++j) buf[static_cast<std::size_t>(i + j)] = group[j];
        buf[static_cast<std::size_t>(i + 4)] = ' ';
        end = i + 4;
    }
    buf[static_cast<std::size_t>(end)] = 0;  // in place of the last space
}

}  // namespace kw
