// Quoting for the shell and running a command line through popen.
#include "shell_command.h"

#include <cstdio>

namespace kw::tmux {

// Builds shell words and collects a command's output; when popen fails, run_command returns an
// empty string, the same as for a command that prints nothing.
std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            // Single quotes allow no escapes inside, so the quote closes, an escaped one follows
            // and a new quote opens: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string run_command(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

}  // namespace kw::tmux
