// The fuzz targets' scratch folder, invariant check and keys.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/keys.h"

namespace kw::fuzz {

// Standard error is unbuffered, so the message is out before abort, which flushes no streams and
// runs no exit handlers.
void check_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

const std::string& scratch_folder() {
    static const std::string folder = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kwfuzz-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so pattern holds the real path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        // atexit takes a plain function pointer, so the handler can't capture the path. Being
        // constructed before the handler is registered, this static is destroyed only after it has
        // run.
        static const std::string removed_at_exit = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed_at_exit, ignored);
        });
        return pattern;
    }();
    return folder;
}

void write_scratch_file(const std::string& name, std::span<const std::uint8_t> bytes) {
    // Truncating keeps a shorter input from ending in the tail of a longer one written before it.
    std::ofstream out(scratch_folder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int key_from_byte(std::uint8_t byte) {
    static constexpr int Special[] = {KEY_ENTER, KEY_ESC,  KEY_BACKSPACE, KEY_UP,   KEY_DOWN,
                                      KEY_LEFT,  KEY_RIGHT, KEY_CTRL_2,   KEY_F1,   KEY_F10,
                                      KEY_HOME,  KEY_END,   KEY_PGUP,     KEY_PGDN, KEY_TAB,
                                      KEY_DEL};
    constexpr int SPECIAL_COUNT = static_cast<int>(sizeof Special / sizeof Special[0]);
    // The 16 bytes 0x80 to 0x8F index the table: 0x80 gives KEY_ENTER, 0x8F KEY_DEL. Others, such
    // as 'a' or 0x90, pass unchanged.
    if (byte >= 0x80 && byte < 0x80 + SPECIAL_COUNT) return Special[byte - 0x80];
    return byte;
}

}  // namespace kw::fuzz
