// The manual pages keywright(1), keywright-install(1) and keywright-export(1),
// made from the help file at build time so that the terminal's usual way to
// ask for help shows the same text as the program's own help screens.
#pragma once

#include <optional>
#include <string>

namespace kw {

class Files;

// The page in roff (man macros), from the help file in files; nothing when
// the help file cannot be read.
std::optional<std::string> keywright_man_page(const Files& files);
std::optional<std::string> install_man_page(const Files& files);
// The exporter's page holds no help topic; it is made by the same step so
// that every command has its page.
std::optional<std::string> export_man_page(const Files& files);

}  // namespace kw
