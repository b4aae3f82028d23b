// The history file's layout.
#include "records/history_file.h"

namespace kw {

std::vector<std::uint8_t> make_installed_history(const std::string&) {
    return std::vector<std::uint8_t>(HISTORY_FILE_BYTES, 0);
}

}  // namespace kw
