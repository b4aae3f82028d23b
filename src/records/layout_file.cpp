// Reading and saving the installation's layout file.
#include "records/layout_file.h"

#include <string_view>
#include <vector>

#include "records/history_file.h"

namespace kw {
namespace {

// Longer than any layout's name and its newline: anything longer is damaged.
constexpr std::size_t LAYOUT_FILE_MAX_BYTES = 16;

// Keeps the class's keyboard layout as a one-line text file holding the layout's name and a
// newline. Reading falls back to QWERTY with a notice whenever the content is not exactly that, so
// the caller gets a usable layout from a damaged file too.
std::string damaged_notice() {
    return std::string(LAYOUT_FILE_NAME) + " is damaged, so the class is taught on the QWERTY layout.  " +
           "keywright-install --layout chooses the layout again.";
}

}  // namespace

LayoutChoice read_layout_file(const Files& files) {
    // A file that does not exist is no damage, so it gives the default choice instead of the
    // notice.
    if (!files.exists(LAYOUT_FILE_NAME)) return {};
    const auto contents = files.read_file(LAYOUT_FILE_NAME, LAYOUT_FILE_MAX_BYTES);
    // The sizes differ when the file is longer than the limit, so a name is never taken from a
    // partial read.
    if (!contents || contents->size_bytes != contents->bytes.size()) return {&QwertyLayout, damaged_notice()};
    const std::string_view text(reinterpret_cast<const char*>(contents->bytes.data()), contents->bytes.size());
    // The newline marks the name as complete; a file cut short lacks it.
    if (!text.ends_with('\n')) return {&QwertyLayout, damaged_notice()};
    const Layout* layout = find_layout(text.substr(0, text.size() - 1));
    if (layout == nullptr) return {&QwertyLayout, damaged_notice()};
    return {layout, {}};
}

WriteResult write_layout_file(Files& files, const Layout& layout) {
    std::string text(layout.name);
    text += '\n';
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (files.exists(LAYOUT_FILE_NAME)) return files.replace(LAYOUT_FILE_NAME, bytes);
    return files.append(LAYOUT_FILE_NAME, bytes, HISTORY_FILE_NAME);
}

}  // namespace kw
