// Making an installation directory: the history file with nine blank
// records and a settings block, the help file, the initial test and the
// sample tests, some of them encrypted. An existing file is never replaced.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kw {

class Files;

struct InstallReport {
    bool ok = true;
    std::vector<std::string> lines;  // what was made or kept, and why a step failed
    std::optional<std::string> generated_password;  // shown once, when one was made up
};

inline constexpr const char* INSTRUCTOR_PASSWORD_VARIABLE = "KEYWRIGHT_INSTRUCTOR_PASSWORD";

// Installs into dir. The instructor password of a new history file is
// password when given, else a generated one.
InstallReport install_into(Files& dir, const std::optional<std::string>& password);

}  // namespace kw
