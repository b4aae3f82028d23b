// keywright-export: the class's results as comma-separated values on the
// standard output, for a spreadsheet. It reads the history file of the
// installation in DIR (the current directory by default) and writes nothing
// else anywhere.
#include <cstdio>
#include <string>
#include <string_view>

#include "apps/class_export.h"
#include "platform/command_info.h"
#include "platform/files.h"

namespace {

constexpr int EXIT_FAULT =
    1;  // the history file cannot be read or is damaged, or the output failed
constexpr int EXIT_USAGE = 2;

constexpr kw::CommandInfo Info = {
    "keywright-export",
    "usage: keywright-export [--keys | --log | --html] [DIR]\n"
    "Writes the results of every student in the class folder DIR as CSV on standard\n"
    "output; it only reads the class's files, never writes them.\n"
    "  DIR                  the class folder (by default the current directory)\n"
    "  --keys               add each student's per-key speed and accuracy\n"
    "  --log                write the session log KWJ.LOG instead, a row per saved\n"
    "                       session and test, damaged lines left out\n"
    "  --html               write the class report instead, one web page with the\n"
    "                       class's progress over time, for a browser or to print\n"
    "  --help, --version    print this usage or the version and exit\n"
    "See keywright-export(1).\n"};

}  // namespace

int main(int argc, char** argv) {
    if (kw::answer_help_or_version(argc, argv, Info)) return 0;
    bool per_key = false;
    bool session_log = false;
    bool html = false;
    std::string directory = ".";
    bool directory_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--keys") {
            per_key = true;
        } else if (arg == "--log") {
            session_log = true;
        } else if (arg == "--html") {
            html = true;
        } else if (arg.starts_with("-") || directory_given) {
            std::fputs(Info.usage, stderr);
            return EXIT_USAGE;
        } else {
            directory = arg;
            directory_given = true;
        }
    }
    if (int{per_key} + int{session_log} + int{html} > 1) {
        std::fputs(Info.usage, stderr);
        return EXIT_USAGE;
    }
    const kw::Files files(directory);
    std::string note;
    const kw::ClassExport result = html          ? kw::export_report(files, note)
                                   : session_log ? kw::export_log(files, note)
                                                 : kw::export_class(files, per_key);
    if (!result.ok) {
        std::fprintf(stderr, "keywright-export: %s\n", result.error.c_str());
        return EXIT_FAULT;
    }
    if (!note.empty()) std::fprintf(stderr, "keywright-export: %s\n", note.c_str());
    // A full disk or a closed pipe must not pass for a complete export.
    if (std::fwrite(result.csv.data(), 1, result.csv.size(), stdout) != result.csv.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "keywright-export: the output could not be written.\n");
        return EXIT_FAULT;
    }
    return 0;
}
