// Reading and writing the settings block field by field.
#include "records/history_header.h"

#include <cassert>

namespace kw {
namespace {

// All of table 0 lies before table 1. Table 1, entry 4 starts at 5 + (1 x 5 + 4) x 35 = 320 and
// ends at 355, the end of the block.
std::size_t top_score_offset(std::size_t table, std::size_t entry) {
    return HEADER_TOP_SCORES + (table * TOP_SCORES_PER_TABLE + entry) * TOP_SCORE_ENTRY_BYTES;
}

}  // namespace

HistoryHeader read_history_header(ConstBytes block) {
    // The caller must pass all 355 bytes, since the reads below use fixed offsets without checking
    // them.
    assert(block.size() >= HISTORY_HEADER_BYTES);
    HistoryHeader header;
    read_bytes(block, HEADER_TEACHER_PASSWORD, header.teacher_password);
    for (std::size_t t = 0; t < TOP_SCORE_TABLES; ++t) {
        for (std::size_t i = 0; i < TOP_SCORES_PER_TABLE; ++i) {
            // Each entry gets its own view, so the TOP_ offsets count from the entry's start and
            // serve both tables.
            const ConstBytes entry = block.subspan(top_score_offset(t, i), TOP_SCORE_ENTRY_BYTES);
            TopScoreEntry& top = header.top_scores[t][i];
            read_bytes(entry, TOP_NAME, top.name.bytes);
            top.score = read_i32(entry, TOP_SCORE);
            top.keys = read_u8(entry, TOP_KEYS);
            top.date = read_i32(entry, TOP_DATE);
        }
    }
    return header;
}

// Uses the same offsets as read_history_header; a field moved in one must move in the other, or
// saved files read back wrongly.
void write_history_header(const HistoryHeader& header, Bytes block) {
    assert(block.size() >= HISTORY_HEADER_BYTES);
    write_bytes(block, HEADER_TEACHER_PASSWORD, header.teacher_password);
    for (std::size_t t = 0; t < TOP_SCORE_TABLES; ++t) {
        for (std::size_t i = 0; i < TOP_SCORES_PER_TABLE; ++i) {
            const Bytes entry = block.subspan(top_score_offset(t, i), TOP_SCORE_ENTRY_BYTES);
            const TopScoreEntry& top = header.top_scores[t][i];
            write_bytes(entry, TOP_NAME, top.name.bytes);
            write_i32(entry, TOP_SCORE, top.score);
            write_u8(entry, TOP_KEYS, top.keys);
            write_i32(entry, TOP_DATE, top.date);
        }
    }
}

}  // namespace kw
