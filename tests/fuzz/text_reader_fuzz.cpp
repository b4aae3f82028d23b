// Fuzz target: an arbitrary test file, plain or in the encrypted form (its
// first byte tells), read through fill_line at width 72 to its end, and the
// same bytes read as a help file with its markers from an offset the last
// byte gives. Every line must fit its width and the reading must end.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "textgen/line_filler.h"
#include "textgen/text_reader.h"

namespace {

constexpr int LINE_WIDTH = 72;
// More lines than any text of the input's size can fill.
constexpr int MAX_LINES = 40000;

void read_through(const kw::Files& files, bool help, std::uint64_t offset) {
    kw::TextReader reader;
    if (!reader.open(files, "fuzz.tst", offset)) return;
    reader.help_markers_on = help;
    kw::TextGenState state;
    kw::FileWords words{reader, state};
    const kw::TokenSource source = kw::file_word_source(words);
    bool ended = false;
    for (int line = 0; line < MAX_LINES && !ended; ++line) {
        char dest[LINE_WIDTH + 8];
        std::memset(dest, 0x7f, sizeof dest);
        ended = kw::fill_line(state, std::span<char>(dest), LINE_WIDTH, source);
        const void* end = std::memchr(dest, 0, sizeof dest);
        KW_FUZZ_CHECK(end != nullptr);
        KW_FUZZ_CHECK(static_cast<const char*>(end) - dest <= LINE_WIDTH);
    }
    KW_FUZZ_CHECK(ended);
    reader.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kw::fuzz::write_scratch_file("fuzz.tst", std::span<const std::uint8_t>(data, size));
    const kw::Files files(kw::fuzz::scratch_folder());
    read_through(files, false, 0);
    read_through(files, true, size > 0 ? data[size - 1] % (size + 1) : 0);
    return 0;
}
