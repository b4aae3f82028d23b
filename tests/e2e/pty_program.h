// Runs one of the installation's programs on a pseudo-terminal of its own,
// for what tmux cannot show: a terminal that goes away under the program,
// standard streams that are not terminals, and output that must not touch
// the screen. Waits block on the terminal or the process with a deadline.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kw::e2e {

// What the program finds of the hang-up signal when it starts.
enum class HangUpSignal { DEFAULT, IGNORED, BLOCKED };

struct PtyOptions {
    std::string directory = ".";
    std::vector<std::string> args;
    // Variables set ("NAME=value") or, without "=", removed, on top of a
    // UTF-8 locale and TERM=tmux-256color.
    std::vector<std::string> environment;
    bool stdin_from_null = false;
    std::string stdout_file;  // empty: the terminal
    std::string stderr_file;  // empty: the terminal
    HangUpSignal hang_up = HangUpSignal::DEFAULT;
};

struct ProgramEnd {
    int status = -1;         // the exit status, or 128 + the signal
    double seconds = 0;      // from the wait's start to the end
    double cpu_seconds = 0;  // the program's CPU time over its whole run
};

class PtyProgram {
public:
    PtyProgram(const std::string& program, const PtyOptions& options);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // Reads the terminal until its output holds text or timeout_s passes.
    bool read_until(const std::string& text, double timeout_s = 20);
    // Everything the program wrote to the terminal so far.
    const std::string& output() const { return output_; }
    // Reads what is left once the program has ended.
    void drain();
    // The terminal goes away: its master side is closed.
    void close_terminal();
    // The CPU the program has used so far.
    double cpu_seconds() const;
    // Waits for the program to end; nothing when it did not in time (the
    // destructor then kills it).
    std::optional<ProgramEnd> wait_exit(double timeout_s);

private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
};

}  // namespace kw::e2e
