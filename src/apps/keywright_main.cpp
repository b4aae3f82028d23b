// The program's entry: answers --help and --version, makes sure the terminal
// can be used, builds the real machine, reads the command line and runs the
// program in the working directory.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command_info.h"
#include "platform/term/real_machine.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {

constexpr kw::CommandInfo Info = {
    "keywright",
    "usage: keywright [-B] [-i] [INSTRUCTOR-PASSWORD]\n"
    "The typing trainer, run in the class's folder (the one holding KWJ.HIS and\n"
    "KW.HLP, which keywright-install DIR makes).\n"
    "  -B                   a black-and-white screen\n"
    "  -i                   instructor mode, the password asked for on the screen\n"
    "                       (-Bi for both)\n"
    "  INSTRUCTOR-PASSWORD  instructor mode with this password; other users can\n"
    "                       see it in the process list for a moment, -i is safer\n"
    "  --help, --version    print this usage or the version and exit\n"
    "Environment: NO_COLOR (black and white), ESCDELAY (milliseconds Esc waits for\n"
    "the rest of a key's sequence, 100 by default), KW_AUDIO_DEVICE (the ALSA device\n"
    "for the speaker), KEYWRIGHT_STDERR_LOG (a file for standard error while the\n"
    "screen is up). See keywright(1).\n"};

}  // namespace

int main(int argc, char** argv) {
    if (kw::answer_help_or_version(argc, argv, Info, [] { return kw::layout_usage(kw::Files(".")); })) return 0;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    // The instructor password is blanked in the process's arguments as soon
    // as it has been read, so that other users cannot see it in a process list.
    const int password_arg = argc > 1 && argv[1][0] == '-' ? 2 : 1;
    if (password_arg < argc) std::memset(argv[password_arg], 0, std::strlen(argv[password_arg]));
    // Without a terminal there is nothing to show and nothing to read: say
    // so rather than draw into a file or wait on the end of one.
    if (const auto refusal = kw::terminal_refusal(Info.name)) {
        std::fprintf(stderr, "%s\n", refusal->c_str());
        return 1;
    }
    auto machine = kw::make_real_machine();
    kw::Files files(".");
    kw::Program program(machine->platform(), files);
    machine->on_signal([&program](int) { kw::restore_screen(program); });
    kw::run_program(program, kw::parse_command_line(args));
}
