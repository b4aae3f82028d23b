// keywright-install DIR: makes or completes an installation directory.
#include <cstdio>
#include <string>

#include "apps/install.h"
#include "platform/command_info.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace {

constexpr kw::CommandInfo Info = {
    "keywright-install",
    "usage: keywright-install DIRECTORY\n"
    "Makes a class folder for the typing trainer, or puts back the files it lacks;\n"
    "files already there are kept.\n"
    "  DIRECTORY            the class folder, made when missing\n"
    "  --help, --version    print this usage or the version and exit\n"
    "The instructor password of a new class is taken from\n"
    "KEYWRIGHT_INSTRUCTOR_PASSWORD (1 to 5 characters), or made up and shown once.\n"
    "See keywright-install(1).\n"};

}  // namespace

int main(int argc, char** argv) {
    if (kw::answer_help_or_version(argc, argv, Info)) return 0;
    if (argc != 2) {
        std::fprintf(stderr, "usage: keywright-install DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    if (!kw::make_directories(directory)) {
        std::fprintf(stderr, "keywright-install: cannot make the directory %s\n", directory.c_str());
        return 1;
    }
    kw::Files files(directory);
    const kw::InstallReport report =
        kw::install_into(files, kw::environment_variable(kw::INSTRUCTOR_PASSWORD_VARIABLE));
    // Files kept as they were are not worth a line on every start.
    for (const std::string& line : report.lines) {
        if (line.find("kept as it was") == std::string::npos)
            std::printf("%s: %s\n", directory.c_str(), line.c_str());
    }
    if (report.generated_password) {
        std::printf("The instructor password of this installation is %s\n"
                    "Write it down: it is not shown again.\n",
                    report.generated_password->c_str());
    }
    return report.ok ? 0 : 1;
}
