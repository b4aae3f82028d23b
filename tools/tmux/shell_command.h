// Shell command lines for the tools that drive the real program from
// outside: quoting a word so that the shell passes it through unchanged,
// and running a command line to read what it prints.
#pragma once

#include <string>

namespace kw::tmux {

// The text as one single-quoted shell word.
std::string shell_quote(const std::string& text);
// Runs a shell command line and returns what it printed on standard output.
std::string run_command(const std::string& command);

}  // namespace kw::tmux
