// The installation's keyboard layout, kept in a small file beside the
// history file (whose records have no room for it): the layout's name and a
// newline. No file means QWERTY, as every installation made before there
// was a choice; a damaged one means QWERTY too, with a notice to show once.
#pragma once

#include <string>

#include "base/layout.h"
#include "platform/files.h"

namespace kw {

inline constexpr const char* LAYOUT_FILE_NAME = "KWJ.LAY";

struct LayoutChoice {
    const Layout* layout = &QwertyLayout;
    std::string notice;  // for the user when the file could not be used; else empty
};

LayoutChoice read_layout_file(const Files& files);
// Saves the choice the way the history file is saved: a complete copy put
// in place of the old file, or a new file with the history file's mode and
// group.
WriteResult write_layout_file(Files& files, const Layout& layout);

}  // namespace kw
