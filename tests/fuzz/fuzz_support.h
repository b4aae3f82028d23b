// What the fuzz targets share: a scratch folder for the files an input
// becomes (in memory where the machine has /dev/shm, so that the saves'
// flushes cost nothing), a check that stops the run on a broken invariant,
// and keys taken from the input's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kw::fuzz {

// Ends the run as a crash, which the fuzzer keeps as a finding.
#define KW_FUZZ_CHECK(condition)                                                          \
    do {                                                                                  \
        if (!(condition)) ::kw::fuzz::check_failed(#condition, __FILE__, __LINE__);       \
    } while (false)
[[noreturn]] void check_failed(const char* condition, const char* file, int line);

// One folder for the whole run, removed at its end.
const std::string& scratch_folder();
void write_scratch_file(const std::string& name, std::span<const std::uint8_t> bytes);

// A key the program may get from the keyboard, for one byte of input:
// weighted toward the keys that steer every screen.
int key_from_byte(std::uint8_t byte);

}  // namespace kw::fuzz
