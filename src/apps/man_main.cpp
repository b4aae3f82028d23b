// keywright-man DATA_DIR OUT_DIR: writes the manual pages keywright.1,
// keywright-install.1 and keywright-export.1 into OUT_DIR from the help file
// in DATA_DIR; run by the build.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "apps/man_page.h"
#include "platform/files.h"

namespace {

bool write_page(const std::string& path, const std::optional<std::string>& page) {
    if (!page) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *page;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: keywright-man DATA_DIRECTORY OUTPUT_DIRECTORY\n");
        return 2;
    }
    const kw::Files data(argv[1]);
    const std::string out = argv[2];
    if (!write_page(out + "/keywright.1", kw::keywright_man_page(data)) ||
        !write_page(out + "/keywright-install.1", kw::install_man_page(data)) ||
        !write_page(out + "/keywright-export.1", kw::export_man_page(data))) {
        std::fprintf(stderr, "keywright-man: cannot make the pages from %s/KW.HLP into %s\n",
                     argv[1], argv[2]);
        return 1;
    }
    return 0;
}
