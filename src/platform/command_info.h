// The answers every command of the installation gives to --help and
// --version: printed on standard output, before anything else happens and
// without touching the screen.
#pragma once

#include <functional>
#include <string>

namespace kw {

struct CommandInfo {
    const char* name;   // the command's name, as it is typed
    const char* usage;  // the usage lines, ending in a newline
};

// When the first argument is --help or --version, prints the usage or the
// version and returns true; the command then ends with status 0.
// more_usage, when given, adds lines after the usage, found only when asked
// for (the trainer's says which layout the class in the folder learns).
bool answer_help_or_version(int argc, const char* const* argv, const CommandInfo& info,
                            const std::function<std::string()>& more_usage = {});

}  // namespace kw
