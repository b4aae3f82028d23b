// The help file and the test files a new installation starts with, built
// into the installer from the data directory.
#pragma once

#include <cstddef>
#include <span>

namespace kw {

struct InstalledFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
    bool encrypt;  // a test file installed in the encrypted form
};

std::span<const InstalledFile> installed_files();

}  // namespace kw
