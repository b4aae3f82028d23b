// The history file KWJ.HIS as a whole: nine record slots (eight students
// and the blank template) followed by the settings block, 15466 bytes that
// never change size. The file is worked on as one image in memory; the
// operations that read and save it are in history_store.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/byte_fields.h"
#include "records/history_header.h"
#include "records/student_record.h"

namespace kw {

inline constexpr const char* HISTORY_FILE_NAME = "KWJ.HIS";
// Held by the one program that may change the history in a folder.
inline constexpr const char* HISTORY_LOCK_NAME = "KWJ.LCK";
inline constexpr int MAX_STUDENTS = 8;   // slots 0-7
inline constexpr int TEMPLATE_SLOT = 8;  // the blank record, copied down on removal
inline constexpr std::size_t RECORD_SLOTS = 9;
inline constexpr std::size_t HEADER_OFFSET = RECORD_SLOTS * STUDENT_RECORD_BYTES;
inline constexpr std::size_t HISTORY_FILE_BYTES = HEADER_OFFSET + HISTORY_HEADER_BYTES;
static_assert(HEADER_OFFSET == 15111 && HISTORY_FILE_BYTES == 15466);

using HistoryImage = std::array<std::uint8_t, HISTORY_FILE_BYTES>;

// The bytes of slot 0-8 and of the settings block inside an image.
Bytes record_block(HistoryImage& image, int slot);
ConstBytes record_block(const HistoryImage& image, int slot);
Bytes header_block(HistoryImage& image);
ConstBytes header_block(const HistoryImage& image);

// The record every slot of a new installation holds: a beginner who has
// learnt the first four keys (a s d f on QWERTY), with no name, no password
// and nothing typed.
StudentRecord blank_student_record();
// Puts a student's lesson progress in the block back to a new student's
// (key level, letter level, the key being introduced, capitals), for a
// class that changes its keyboard layout: positions in the key order then
// name other keys. Every other byte stays, the per-key history (kept by
// character) and the results among them.
void restart_lessons(Bytes block);
// The bytes of the file a new installation starts with.
std::vector<std::uint8_t> make_installed_history(const std::string& instructor_password);

}  // namespace kw
