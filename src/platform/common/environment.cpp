// Environment variables, system randomness and directory creation.
#include "platform/environment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

namespace kw {

// An unset variable gives nullopt; one set to nothing gives an empty string.
std::optional<std::string> environment_variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::string random_text(std::size_t n, const std::string& alphabet) {
    std::string text;
    while (text.size() < n) {
        unsigned char byte = 0;
        // getentropy, not getrandom: the browser build's C library has only the former.
        if (::getentropy(&byte, 1) != 0) {
            std::random_device device;
            byte = static_cast<unsigned char>(device());
        }
        // Reject the top of the byte range so every character is equally likely.
        const auto limit = static_cast<unsigned>(256 - 256 % alphabet.size());
        if (byte < limit) text += alphabet[byte % alphabet.size()];
    }
    return text;
}

bool standard_input_is_terminal() { return ::isatty(STDIN_FILENO) != 0; }

bool make_directories(const std::string& path) {
    std::string partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || (path[i] == '/' && i > 0)) {
            partial = path.substr(0, i);
            // What the umask allows, as every program makes them, so that a
            // class folder made with umask 002 is the group's too.
            if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kw
