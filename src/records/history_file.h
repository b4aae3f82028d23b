// The history file KWJ.HIS: eight student records, a blank template record
// and the settings block, at fixed offsets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kw {

inline constexpr const char* HISTORY_FILE_NAME = "KWJ.HIS";
inline constexpr std::size_t RECORD_BYTES = 1679;
inline constexpr std::size_t HEADER_BYTES = 355;
inline constexpr std::size_t HEADER_OFFSET = 9 * RECORD_BYTES;  // 15111
inline constexpr std::size_t HISTORY_FILE_BYTES = HEADER_OFFSET + HEADER_BYTES;  // 15466

struct HistoryHeader {
    std::array<std::uint8_t, HEADER_BYTES> raw{};
};

struct StudentRecord {
    std::string name;
};

// The bytes of the file a new installation starts with.
std::vector<std::uint8_t> make_installed_history(const std::string& instructor_password);

}  // namespace kw
