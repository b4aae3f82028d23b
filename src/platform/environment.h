// What the program reads from its environment besides files: variables and
// random bytes from the operating system.
#pragma once

#include <optional>
#include <string>

namespace kw {

std::optional<std::string> environment_variable(const char* name);
// A text of n characters drawn from alphabet with the system's random source.
std::string random_text(std::size_t n, const std::string& alphabet);
// Whether standard input is a terminal a person can answer a question on.
bool standard_input_is_terminal();
// Creates a directory and its parents; false when it cannot be made.
bool make_directories(const std::string& path);

}  // namespace kw
