// The program's entry: builds the real machine, reads the command line and
// runs the program in the working directory.
#include <cstring>
#include <string>
#include <vector>

#include "platform/term/real_machine.h"
#include "shell/program.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    // The instructor password is blanked in the process's arguments as soon
    // as it has been read, so that other users cannot see it in a process list.
    const int password_arg = argc > 1 && argv[1][0] == '-' ? 2 : 1;
    if (password_arg < argc) std::memset(argv[password_arg], 0, std::strlen(argv[password_arg]));
    auto machine = kw::make_real_machine();
    kw::Files files(".");
    kw::Program program(machine->platform(), files);
    machine->on_signal([&program](int) { kw::restore_screen(program); });
    kw::run_program(program, kw::parse_command_line(args));
}
