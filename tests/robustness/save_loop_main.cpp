// Saves the history file in DIR over and over until it is killed, each save
// a new generation written into every student's record and the settings
// block, so that a torn file shows as fields of two generations. Writes one
// byte to standard output once the first save has been made. With
// --no-copy every other save is tried as in a classroom folder where only
// the file may be written: refused, and the file checked to be byte for
// byte what it was; the saves between them go through, so that a kill can
// land in either.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "records/history_store.h"

namespace {

kw::WriteResult save_next_generation(kw::Files& files) {
    return kw::edit_history(files, [](kw::HistoryImage& image) {
        const std::int32_t next =
            kw::read_i32(kw::record_block(image, 0), kw::REC_PRACTICE_TENTHS) + 1;
        for (int slot = 0; slot < kw::MAX_STUDENTS; ++slot) {
            const kw::Bytes block = kw::record_block(image, slot);
            kw::write_i32(block, kw::REC_PRACTICE_TENTHS, next);
            for (std::size_t k = 0; k < kw::KEY_COUNT; ++k)
                kw::write_i32(block, kw::REC_KEY_CORRECT + 4 * k, next);
        }
        kw::write_i32(kw::header_block(image), std::size_t{kw::HEADER_TOP_SCORES} + kw::TOP_SCORE,
                      next);
        return kw::WriteResult{};
    });
}

std::vector<std::uint8_t> history_bytes(const kw::Files& files) {
    const auto contents = files.read_file(kw::HISTORY_FILE_NAME, kw::HISTORY_FILE_BYTES);
    return contents ? contents->bytes : std::vector<std::uint8_t>{};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [--no-copy]\n", argv[0]);
        return 2;
    }
    kw::Files files(argv[1]);
    const bool no_copy = argc > 2 && std::strcmp(argv[2], "--no-copy") == 0;
    for (bool told = false;;) {
        if (no_copy) {
            const std::vector<std::uint8_t> before = history_bytes(files);
            files.faults.create_error = EACCES;
            const kw::WriteResult refused = save_next_generation(files);
            files.faults = {};
            if (refused.status != kw::WriteStatus::NO_SAFE_COPY || history_bytes(files) != before) {
                std::fprintf(stderr, "a save without room for a copy changed the file: %s\n",
                             refused.message.c_str());
                return 1;
            }
        }
        const kw::WriteResult result = save_next_generation(files);
        if (!result.ok()) {
            std::fprintf(stderr, "unexpected save result: %s\n", result.message.c_str());
            return 1;
        }
        if (!told && ::write(1, "s", 1) != 1) return 1;
        told = true;
    }
}
