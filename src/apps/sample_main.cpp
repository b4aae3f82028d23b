// keywright-sample: prints generated drill lines for a model student of a
// keyboard layout, so that its word list and the templates can be read and
// judged as text.
//   keywright-sample --layout NAME --key-level N --width W --lines K --seed S
// The same arguments always print the same lines.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/command_info.h"
#include "textgen/builtin_word_list.h"
#include "textgen/sample_student.h"

namespace {

// Prints practice text for a chosen layout and level, driven by the command line. main answers
// help and version requests first, then parse overwrites the defaults in Options, taking the
// numeric settings through the Flags table. The chosen layout also selects the word list handed to
// the generator. When parse refuses the arguments, the usage goes to stderr and the exit code is
// 2.
struct Options {
    const kw::Layout* layout = &kw::QwertyLayout;
    int key_level = 63;
    int width = 72;
    int lines = 10;
    int seed = 1;
};

struct Flag {
    const char* name;
    int Options::*field;
    int low;
    int high;
};

// Both bounds are inclusive. The top seed, 65535, is the largest that main's cast to 16 bits keeps
// intact. The usage text repeats these ranges, so the two change together.
constexpr Flag Flags[] = {
    {"--key-level", &Options::key_level, 0, 63},
    {"--width", &Options::width, 8, 160},
    {"--lines", &Options::lines, 1, 10000},
    {"--seed", &Options::seed, 0, 65535},
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--layout") == 0 && i + 1 < argc) {
            options.layout = kw::find_layout(argv[i + 1]);
            if (options.layout == nullptr) {
                std::fprintf(stderr, "keywright-sample: unknown layout \"%s\"; the layouts are %s\n", argv[i + 1],
                             kw::layout_names().c_str());
                return false;
            }
            continue;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags) {
            if (std::strcmp(argv[i], f.name) == 0) flag = &f;
        }
        // A trailing --layout without a name fails the test above, matches no row here and is
        // refused like an unknown flag.
        if (flag == nullptr || i + 1 >= argc) return false;
        const std::string_view text = argv[i + 1];
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The end check refuses trailing characters: "72x" parses as 72 but stops at the x. An
        // empty value or one too large for int sets error instead.
        if (error != std::errc{} || end != text.data() + text.size() || value < flag->low || value > flag->high) {
            return false;
        }
        options.*(flag->field) = value;
    }
    return true;
}

constexpr kw::CommandInfo Info = {
    "keywright-sample",
    "usage: keywright-sample [--layout NAME] [--key-level N] [--width W] [--lines K]\n"
    "                        [--seed S]\n"
    "Prints drill lines generated for a model student at key level N (0-63, default\n"
    "63): K lines (default 10) of W columns (8-160, default 72) from the random seed\n"
    "S (0-65535, default 1). The same arguments always print the same lines.\n"
    "  --layout NAME        the keyboard layout learnt: qwerty (the default), dvorak\n"
    "                       or colemak; its order numbers the keys\n"
    "  --help, --version    print this usage or the version and exit\n"};

}  // namespace

int main(int argc, char** argv) {
    if (kw::answer_help_or_version(argc, argv, Info)) return 0;
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(Info.usage, stderr);
        return 2;
    }
    // The layout is not null here, since parse returns false for an unknown name.
    const auto lines = kw::sample_lines(*options.layout, kw::builtin_word_list(options.layout->id), options.key_level,
                                        options.width, options.lines, static_cast<std::uint16_t>(options.seed));
    for (const std::string& line : lines) std::puts(line.c_str());
    return 0;
}
