// The history file's layout and the content of a new installation.
#include "records/history_file.h"

#include <cassert>

#include "records/password.h"

namespace kw {
namespace {

// What a new student starts with, apart from what the first questions set.
// The lesson progress is a beginner's: the four left-hand home keys learnt.
constexpr std::uint8_t BLANK_KEY_LEVEL = 3;
constexpr std::uint8_t BLANK_LETTER_LEVEL = 0;
constexpr std::uint8_t BLANK_SOUND_ON = 1;
constexpr std::uint8_t BLANK_DRILLS_PER_LESSON = DEFAULT_DRILLS_PER_LESSON;
// The lowest thresholds the mastery rule ever sets; the first lesson
// recomputes them.
constexpr std::array<std::uint8_t, 2> BLANK_MASTERY_WPM = {10, 5};
// The weight a key earns at 16 WPM: every key starts as a middling one, so
// that the first keystrokes move the weights either way.
constexpr std::uint8_t BLANK_KEY_WEIGHT = 128;
constexpr std::uint16_t BLANK_RAND_SEED = 1;
constexpr std::uint8_t BLANK_SPEED_GOAL_WPM = 30;
constexpr std::uint8_t BLANK_PRACTICE_GOAL = 2;
constexpr const char* SESSION_LABEL = "This session";
constexpr const char* HISTORY_LABEL = "All lessons";

std::size_t slot_offset(int slot) {
    assert(slot >= 0 && slot < static_cast<int>(RECORD_SLOTS));
    return static_cast<std::size_t>(slot) * STUDENT_RECORD_BYTES;
}

}  // namespace

Bytes record_block(HistoryImage& image, int slot) {
    return Bytes(image).subspan(slot_offset(slot), STUDENT_RECORD_BYTES);
}

ConstBytes record_block(const HistoryImage& image, int slot) {
    return ConstBytes(image).subspan(slot_offset(slot), STUDENT_RECORD_BYTES);
}

Bytes header_block(HistoryImage& image) {
    return Bytes(image).subspan(HEADER_OFFSET, HISTORY_HEADER_BYTES);
}

ConstBytes header_block(const HistoryImage& image) {
    return ConstBytes(image).subspan(HEADER_OFFSET, HISTORY_HEADER_BYTES);
}

void restart_lessons(Bytes block) {
    write_u8(block, REC_LETTER_LEVEL, BLANK_LETTER_LEVEL);
    write_u8(block, REC_KEY_LEVEL, BLANK_KEY_LEVEL);
    write_u8(block, REC_NEW_KEY, 0);
    write_u8(block, REC_CAPS_PENDING, 0);
    write_u8(block, REC_CAPS_ON, 0);
}

StudentRecord blank_student_record() {
    StudentRecord record;
    record.key_level = BLANK_KEY_LEVEL;
    record.letter_level = BLANK_LETTER_LEVEL;
    record.sound_on = BLANK_SOUND_ON;
    record.drills_per_lesson = BLANK_DRILLS_PER_LESSON;
    record.mastery_wpm = BLANK_MASTERY_WPM;
    record.key_weight.fill(BLANK_KEY_WEIGHT);
    record.rand_seed = BLANK_RAND_SEED;
    record.speed_goal = BLANK_SPEED_GOAL_WPM;
    record.practice_goal = BLANK_PRACTICE_GOAL;
    record.results[RESULT_SLOT_SESSION].label = SESSION_LABEL;
    record.results[RESULT_SLOT_HISTORY].label = HISTORY_LABEL;
    return record;
}

std::vector<std::uint8_t> make_installed_history(const std::string& instructor_password) {
    HistoryImage image{};
    const StudentRecord blank = blank_student_record();
    // Every key of the blank record weighs the same and has no counts, so
    // its bytes are the same whatever the layout.
    for (int slot = 0; slot < static_cast<int>(RECORD_SLOTS); ++slot)
        write_student_record(blank, record_block(image, slot), QwertyLayout);
    HistoryHeader header;
    // The installer checks the password first; one that cannot be stored
    // leaves instructor mode closed rather than open to anyone.
    header.teacher_password = scramble_password(instructor_password).value_or(StoredPassword{});
    write_history_header(header, header_block(image));
    return {image.begin(), image.end()};
}

}  // namespace kw
