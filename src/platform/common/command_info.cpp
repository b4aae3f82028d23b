// --help and --version, shared by the program, the installer and the
// sample printer so that all three answer alike.
#include "platform/command_info.h"

#include <cstdio>
#include <cstring>

namespace kw {

bool answer_help_or_version(int argc, const char* const* argv, const CommandInfo& info,
                            const std::function<std::string()>& more_usage) {
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(info.usage, stdout);
        if (more_usage) std::fputs(more_usage().c_str(), stdout);
    } else if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s (Keywright IV) %s\n", info.name, KW_VERSION);
    } else {
        return false;
    }
    std::fflush(stdout);
    return true;
}

}  // namespace kw
