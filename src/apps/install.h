// Making an installation directory: the history file with nine blank
// records and a settings block, the help file, the initial test and the
// sample tests, some of them encrypted. An existing file is never replaced.
// Choosing the class's keyboard layout, which a class with students answers
// with their lessons starting again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kw {

class Files;
struct Layout;

struct InstallReport {
    bool ok = true;
    std::vector<std::string> lines;  // what was made or kept, and why a step failed
    std::optional<std::string> generated_password;  // shown once, when one was made up
};

inline constexpr const char* INSTRUCTOR_PASSWORD_VARIABLE = "KEYWRIGHT_INSTRUCTOR_PASSWORD";

// Installs into dir. The instructor password of a new history file is
// password when given, else a generated one.
InstallReport install_into(Files& dir, const std::optional<std::string>& password);

// What choosing a layout for the installation in dir would do.
struct LayoutPlan {
    const Layout* current = nullptr;  // what the class is taught on now
    bool write_file = false;          // the layout file gets the choice
    // The registered students, whose lessons start again when the layout
    // changes; none when it stays.
    int students_to_restart = 0;
    // Why the layout cannot be changed (a history file that cannot be
    // read whole); empty when it can.
    std::string refusal;
};
LayoutPlan plan_layout(const Files& dir, const Layout& chosen);

// Holds the installation, so that no trainer starts on it (or saves into
// it) while its layout changes; the reason for the user when it cannot.
std::optional<std::string> hold_installation(Files& dir);
// Carries out plan: first every registered student's lessons start again
// (saved as the trainer saves the history file), then the layout file gets
// chosen. A crash between the two leaves lessons restarted on the old
// layout, which teaches nothing wrong.
InstallReport change_layout(Files& dir, const Layout& chosen, const LayoutPlan& plan);


// Where keywright-install talks to the person running it.
struct InstallConsole {
    std::function<void(const std::string&)> out;    // a line for standard output
    std::function<void(const std::string&)> error;  // a line for standard error
    // Asks a question to be answered yes or no; nothing when no one can
    // answer it (standard input is no terminal).
    std::function<std::optional<bool>(const std::string&)> ask;
};

// keywright-install [--layout NAME] [--yes] DIRECTORY, with args after the
// command's name; the exit status: 0 done, 1 failed, refused or answered
// no, 2 a wrong argument.
int run_install(const std::vector<std::string>& args, const std::optional<std::string>& password,
                const InstallConsole& console);

}  // namespace kw
