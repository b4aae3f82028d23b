// The settings block at the end of the history file: the scrambled
// instructor password and the game's two top-score tables. How entries get
// into the tables belongs to the game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/byte_fields.h"
#include "records/password.h"
#include "records/student_record.h"

namespace kw {

inline constexpr std::size_t HISTORY_HEADER_BYTES = 355;
inline constexpr std::size_t TOP_SCORE_ENTRY_BYTES = 35;
inline constexpr std::size_t TOP_SCORE_TABLES = 2;
inline constexpr std::size_t TOP_SCORES_PER_TABLE = 5;

enum TopScoreEntryOffset : std::size_t {
    TOP_NAME = 0,
    TOP_SCORE = 26,
    TOP_KEYS = 30,
    TOP_DATE = 31,
};
static_assert(TOP_DATE + 4 == TOP_SCORE_ENTRY_BYTES);

enum HistoryHeaderOffset : std::size_t {
    HEADER_TEACHER_PASSWORD = 0,
    HEADER_TOP_SCORES = 5,  // table t, entry i at 5 + (t x 5 + i) x 35
};
static_assert(HEADER_TOP_SCORES + TOP_SCORE_TABLES * TOP_SCORES_PER_TABLE * TOP_SCORE_ENTRY_BYTES ==
              HISTORY_HEADER_BYTES);

struct TopScoreEntry {
    StudentName name;  // empty: an unused entry
    std::int32_t score = 0;
    std::uint8_t keys = 0;
    std::int32_t date = 0;  // day number
    bool operator==(const TopScoreEntry&) const = default;
};

using TopScoreTable = std::array<TopScoreEntry, TOP_SCORES_PER_TABLE>;  // best first

struct HistoryHeader {
    StoredPassword teacher_password{};
    std::array<TopScoreTable, TOP_SCORE_TABLES> top_scores{};
    bool operator==(const HistoryHeader&) const = default;
};

HistoryHeader read_history_header(ConstBytes block);
void write_history_header(const HistoryHeader& header, Bytes block);

}  // namespace kw
