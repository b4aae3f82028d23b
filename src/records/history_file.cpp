// The history file's layout.
#include "records/history_file.h"

#include <algorithm>

#include "records/password.h"

namespace kw {

std::vector<std::uint8_t> make_installed_history(const std::string& instructor_password) {
    std::vector<std::uint8_t> bytes(HISTORY_FILE_BYTES, 0);
    if (const auto stored = scramble_password(instructor_password))
        std::copy(stored->begin(), stored->end(), bytes.begin() + HEADER_OFFSET);
    return bytes;
}

}  // namespace kw
