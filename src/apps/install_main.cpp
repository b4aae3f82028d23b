// keywright-install [--layout NAME] [--yes] DIR: makes or completes an
// installation directory and chooses the keyboard layout its class learns.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "apps/install.h"
#include "platform/command_info.h"
#include "platform/environment.h"

namespace {

// Joins the process to run_install, whose exit status becomes the program's own. A request for
// help or the version is answered from this table before anything else is done. Otherwise main
// hands over the arguments, the password from the environment when there is one, and three
// callbacks through which lines are printed and questions asked.
constexpr kw::CommandInfo Info = {
    "keywright-install",
    "usage: keywright-install [--layout qwerty|dvorak|colemak] [--yes] DIRECTORY\n"
    "Makes a class folder for the typing trainer, or puts back the files it lacks;\n"
    "files already there are kept.\n"
    "  DIRECTORY            the class folder, made when missing\n"
    "  --layout NAME        the keyboard layout the class learns: qwerty (what a\n"
    "                       class learns unless told otherwise), dvorak or colemak\n"
    "  --yes                change the layout of a class that has students without\n"
    "                       asking first (their lessons start again from the home\n"
    "                       keys; what they typed on each key is kept)\n"
    "  --help, --version    print this usage or the version and exit\n"
    "The instructor password of a new class is taken from\n"
    "KEYWRIGHT_INSTRUCTOR_PASSWORD (1 to 5 characters), or made up and shown once.\n"
    "See keywright-install(1).\n"};

void print_line(FILE* stream, const std::string& line) {
    std::fprintf(stream, "%s\n", line.c_str());
    // Flushed after each line, so that output and errors keep their order when both streams go to
    // one pipe or file, where standard output would be buffered.
    std::fflush(stream);
}

// A yes or no from a person at the terminal; nothing without one.
std::optional<bool> ask(const std::string& question) {
    if (!kw::standard_input_is_terminal()) return std::nullopt;
    std::fputs(question.c_str(), stdout);
    // Without this a question that does not end in a new line could stay in the buffer while fgets
    // waits.
    std::fflush(stdout);
    char answer[64] = {};
    // End of input counts as a no, unlike a missing terminal, which gives no answer.
    if (std::fgets(answer, sizeof answer, stdin) == nullptr) return false;
    // Only the first character counts: "yes" agrees, an empty line or " y" does not.
    return answer[0] == 'y' || answer[0] == 'Y';
}

}  // namespace

int main(int argc, char** argv) {
    if (kw::answer_help_or_version(argc, argv, Info)) return 0;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const kw::InstallConsole console = {
        [](const std::string& line) { print_line(stdout, line); },
        [](const std::string& line) { print_line(stderr, line); },
        ask,
    };
    return kw::run_install(args, kw::environment_variable(kw::INSTRUCTOR_PASSWORD_VARIABLE), console);
}
