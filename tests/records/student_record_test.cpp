// The record layouts: every field at its byte offset, little-endian, after
// a round trip; a whole file read and written again unchanged; labels and
// names that fill their fields; damaged lesson fields kept within range.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "records/history_file.h"
#include "records/student_record.h"

namespace kw {
namespace {

// Pairs a stretch of a serialized block with the exact bytes expected there. The layout tests fill
// a record in memory, let the writer put it into a raw block, and hand tables of these to
// expect_bytes; reading the block back then checks the opposite direction.
struct ByteAt {
    const char* field;
    // Counted from the start of the block passed in, not from the start of the history file.
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
};

// Cuts out as many bytes as each case lists and compares the whole slice, so a failure prints the
// found and expected bytes together. A mismatch does not stop the loop. Every offset plus length
// has to lie within the block, since the slice is taken without a check.
void expect_bytes(ConstBytes block, const std::vector<ByteAt>& cases) {
    for (const ByteAt& c : cases) {
        SCOPED_TRACE(c.field);
        const std::vector<std::uint8_t> found(
            block.begin() + static_cast<std::ptrdiff_t>(c.offset),
            block.begin() + static_cast<std::ptrdiff_t>(c.offset + c.bytes.size()));
        EXPECT_EQ(found, c.bytes);
    }
}

// Gives neighbouring fields different values, and wide numbers four different bytes where
// possible, so that swapped fields or a reversed byte order show up in the table.
StudentRecord distinct_record() {
    StudentRecord r;
    r.name = "Ada Lovelace";
    r.first_date = 0x0102'0304;
    r.last_date = 0x1112'1314;
    // A negative value pins the signed encoding: -2 has to appear as FE FF FF FF.
    r.practice_tenths = -2;
    r.rand_seed = 0xBEEF;
    r.password = {1, 2, 3, 4, 5};
    r.sound_on = 0x21;
    r.letter_level = 0x22;
    r.key_level = 0x23;
    r.new_key = 0x24;
    r.mastery_wpm = {0x25, 0x26};
    r.start_level = 0x27;
    r.drills_per_lesson = 0x28;
    r.practice_goal = 0x29;
    r.speed_goal = 0x2A;
    r.caps_pending = 0x2B;
    r.caps_on = 0x2C;
    // Setting the first and last element fixes both the start and the stride of an array: key_time
    // starts at 121, so element 63 must be at 121 + 63 x 4 = 373.
    r.key_weight[0] = 0x30;
    r.key_weight[63] = 0x31;
    r.key_time[0] = 0x4142'4344;
    r.key_time[63] = 0x4546'4748;
    r.key_correct[1] = 0x5152'5354;
    r.key_errors[63] = 0x6162'6364;
    ResultEntry& e = r.results[3];
    e.label = "Practice";
    e.date = 0x7172'7374;
    e.time = 0x0A0B'0C0D;
    e.correct = 1;
    e.errors = 2;
    e.lines = 3;
    e.letter_time = 4;
    e.letter_correct = 5;
    e.letter_errors = 6;
    e.number_time = 7;
    e.number_correct = 8;
    e.number_errors = 9;
    e.symbol_time = 10;
    e.symbol_correct = 11;
    e.symbol_errors = 0x7F00'0000;
    e.keys_above = {90, 0, 0, 0, 0, 0, 0, 0, 0, 99};
    r.results[9].errors = 0x0100;
    return r;
}

TEST(StudentRecordLayout, EveryFieldSitsAtItsOffsetAndReadsBack) {
    const StudentRecord record = distinct_record();
    // The 0xEE filler makes a byte the writer skips visible: the last byte, 1678, must have become
    // 0 although nothing in the record sets it.
    std::vector<std::uint8_t> block(1679, 0xEE);
    write_student_record(record, block, QwertyLayout);
    // results[3] begins at 889 + 3 x 79 = 1126, results[9] at 1600.
    const std::vector<ByteAt> fields = {
        {"name", 0, {'A', 'd', 'a', ' ', 'L', 'o', 'v', 'e', 'l', 'a', 'c', 'e', 0, 0}},
        {"name end", 25, {0}},
        {"first_date", 26, {0x04, 0x03, 0x02, 0x01}},
        {"last_date", 30, {0x14, 0x13, 0x12, 0x11}},
        {"practice_tenths", 34, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"rand_seed", 38, {0xEF, 0xBE}},
        {"password", 40, {1, 2, 3, 4, 5}},
        {"byte settings", 45, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C}},
        {"key_weight[0]", 57, {0x30}},
        {"key_weight[63]", 120, {0x31}},
        {"key_time[0]", 121, {0x44, 0x43, 0x42, 0x41}},
        {"key_time[63]", 373, {0x48, 0x47, 0x46, 0x45}},
        {"key_correct[1]", 381, {0x54, 0x53, 0x52, 0x51}},
        {"key_errors[63]", 885, {0x64, 0x63, 0x62, 0x61}},
        {"results[3].label", 1126, {'P', 'r', 'a', 'c', 't', 'i', 'c', 'e', 0, 0, 0, 0, 0}},
        {"results[3].date", 1139, {0x74, 0x73, 0x72, 0x71}},
        {"results[3].time", 1143, {0x0D, 0x0C, 0x0B, 0x0A}},
        {"results[3].correct..lines", 1147, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
        {"results[3].letter", 1159, {4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}},
        {"results[3].number", 1171, {7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0}},
        {"results[3].symbol", 1183, {10, 0, 0, 0, 11, 0, 0, 0, 0x00, 0x00, 0x00, 0x7F}},
        {"results[3].keys_above", 1195, {90, 0, 0, 0, 0, 0, 0, 0, 0, 99}},
        {"results[9].errors", 1625, {0x00, 0x01, 0x00, 0x00}},
        {"last byte", 1678, {0}},
    };
    expect_bytes(block, fields);
    // Comparing whole records also covers the fields and array elements that the table does not
    // list.
    EXPECT_EQ(read_student_record(block, QwertyLayout), record);
}

TEST(StudentRecordLayout, SettingsBlockFieldsSitAtTheirOffsets) {
    HistoryHeader header;
    header.teacher_password = {9, 8, 7, 6, 5};
    header.top_scores[0][0].name = "Grace";
    header.top_scores[0][0].score = 0x0001'E240;
    header.top_scores[1][4].keys = 44;
    header.top_scores[1][4].date = 2461396;
    // 355 is the 5-byte password plus two tables of five 35-byte entries: 5 + 10 x 35.
    std::vector<std::uint8_t> block(355, 0xEE);
    write_history_header(header, block);
    // Table 1, entry 4 begins at 5 + (5 + 4) x 35 = 320.
    const std::vector<ByteAt> fields = {
        {"teacher_password", 0, {9, 8, 7, 6, 5}},
        {"top_scores[0][0].name", 5, {'G', 'r', 'a', 'c', 'e', 0}},
        {"top_scores[0][0].score", 31, {0x40, 0xE2, 0x01, 0x00}},
        {"top_scores[1][4].keys", 350, {44}},
        {"top_scores[1][4].date", 351, {0xD4, 0x8E, 0x25, 0x00}},
    };
    expect_bytes(block, fields);
    EXPECT_EQ(read_history_header(block), header);
}

// Every byte of the file belongs to some field: a file of arbitrary bytes
// comes back byte for byte, bytes after a text's terminator included.
TEST(StudentRecordLayout, AnyFileReadAndWrittenAgainIsUnchanged) {
    const unsigned seed = 4711;
    std::mt19937 random(seed);
    HistoryImage original{};
    for (auto& b : original) b = static_cast<std::uint8_t>(random());
    HistoryImage copy{};
    // Nine records of 1679 bytes and the 355-byte settings block make 15466 bytes, the full image.
    // A slot left out here would stay zero in the copy and fail the comparison.
    for (int slot = 0; slot < 9; ++slot)
        write_student_record(read_student_record(record_block(original, slot), QwertyLayout),
                             record_block(copy, slot), QwertyLayout);
    write_history_header(read_history_header(header_block(original)), header_block(copy));
    EXPECT_EQ(copy, original) << "seed " << seed;
}

TEST(StudentRecordLayout, TextsThatFillTheirFieldsStopAtTheFieldsEnd) {
    std::vector<std::uint8_t> block(1679, 0);
    for (std::size_t i = 0; i < 26; ++i) block[i] = 'N';
    // With no terminator inside the 26 name bytes, only the field width can stop the reader. If it
    // ran on, this X would turn up in the name. The Y after the 13 label bytes does the same for
    // labels.
    block[26] = 'X';  // first_date's first byte
    for (std::size_t i = 0; i < 13; ++i) block[889 + i] = 'L';
    block[889 + 13] = 'Y';
    const StudentRecord record = read_student_record(block, QwertyLayout);
    EXPECT_EQ(record.name.view(), std::string(26, 'N'));
    EXPECT_EQ(record.results[0].label.view(), std::string(13, 'L'));

    StudentRecord written;
    // Thirty characters are cut to 25 plus a zero. The block still holds the N bytes from above,
    // so the zero at byte 25 must really have been written.
    written.name = std::string(30, 'n');
    written.results[4].label = "Disk ABCDEFGH";
    write_student_record(written, block, QwertyLayout);
    EXPECT_EQ(block[24], 'n');
    EXPECT_EQ(block[25], 0) << "a name keeps its terminator";
    EXPECT_EQ(block[889 + 4 * 79 + 12], 'H') << "a 13-character label fills its field";
}

// The bounded_ helpers limit a value at the moment it is used, while the record keeps the raw
// byte. Limiting in the reader instead would turn a stored 200 into 63 on the next write and break
// the unchanged round trip of arbitrary files.
TEST(StudentRecordLayout, DamagedLessonFieldsAreBoundedWhereUsed) {
    struct Case {
        const char* what;
        std::uint8_t key_level, letter_level, speed_goal, drills, new_key;
        int want_key_level, want_letter_level, want_goal, want_goal_index, want_drills,
            want_new_key;
    };
    // Levels and goals are clamped to the nearest limit, but a drill count that is not accepted
    // becomes 10, so 255 gives 10 and not 20. The goal index is goal / 10 - 1: 40 gives 3, and 9
    // is first raised to 10 and gives 0. A new key is found regardless of case, 'E' being key 8,
    // and is -1 when it is no lesson key.
    const Case cases[] = {
        {"values in range", 20, 9, 40, 15, 'E', 20, 9, 40, 3, 15, 8},
        {"largest values in range", 63, 22, 100, 20, '_', 63, 22, 100, 9, 20, 63},
        {"all too large", 200, 99, 250, 255, '~', 63, 22, 100, 9, 10, -1},
        {"all zero", 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, -1},
        {"goal between steps, new key a space", 5, 1, 9, 7, ' ', 5, 1, 10, 0, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StudentRecord r;
        r.key_level = c.key_level;
        r.letter_level = c.letter_level;
        r.speed_goal = c.speed_goal;
        r.drills_per_lesson = c.drills;
        r.new_key = c.new_key;
        EXPECT_EQ(bounded_key_level(r), c.want_key_level);
        EXPECT_EQ(bounded_letter_level(r), c.want_letter_level);
        EXPECT_EQ(bounded_speed_goal(r), c.want_goal);
        EXPECT_EQ(speed_goal_keys_above_index(r), c.want_goal_index);
        EXPECT_EQ(bounded_drills_per_lesson(r), c.want_drills);
        EXPECT_EQ(new_key_index(r, QwertyLayout), c.want_new_key);
        EXPECT_EQ(r.key_level, c.key_level) << "the record itself is left as it was";
    }
}

// Whatever the layout, the file keeps each key's figures where QWERTY's
// numbering puts that character, and reading with the same layout gives the
// record back.
TEST(StudentRecordLayout, PerKeyArraysStayWithTheirCharacterInTheFile) {
    struct Case {
        const Layout& layout;
        char key;
        std::size_t stored_at;  // the character's QWERTY number
    };
    const Case cases[] = {
        {QwertyLayout, 'e', 8},  {QwertyLayout, 'j', 4},  {DvorakLayout, 'e', 8},
        {DvorakLayout, 'o', 14}, {DvorakLayout, ';', 7},  {DvorakLayout, '_', 63},
        {ColemakLayout, 'r', 13}, {ColemakLayout, 'k', 5}, {ColemakLayout, ',', 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << " key " << c.key);
        StudentRecord r;
        r.name = "Grace";
        // The key of each case has to occur in key_order, because the position found indexes the
        // arrays directly.
        const std::size_t k = c.layout.key_order.find(c.key);
        // Weights 100 to 163 fit in a byte, differ from one another and never equal the marker 7,
        // so a misplaced weight is noticed.
        for (std::size_t i = 0; i < KEY_COUNT; ++i) r.key_weight[i] = static_cast<std::uint8_t>(100 + i);
        r.key_weight[k] = 7;
        r.key_time[k] = 0x0A0B'0C0D;
        r.key_correct[k] = 0x0102'0304;
        r.key_errors[k] = 0x2122'2324;
        std::vector<std::uint8_t> block(STUDENT_RECORD_BYTES);
        write_student_record(r, block, c.layout);
        // For Dvorak ';', number 7, the weight is expected at 57 + 7 = 64 and the time at 121 + 4
        // x 7 = 149, wherever Dvorak itself numbers that key.
        expect_bytes(block, {
                                {"weight", REC_KEY_WEIGHT + c.stored_at, {7}},
                                {"time", REC_KEY_TIME + 4 * c.stored_at, {0x0D, 0x0C, 0x0B, 0x0A}},
                                {"correct", REC_KEY_CORRECT + 4 * c.stored_at, {0x04, 0x03, 0x02, 0x01}},
                                {"errors", REC_KEY_ERRORS + 4 * c.stored_at, {0x24, 0x23, 0x22, 0x21}},
                            });
        // This alone would pass if writer and reader shared the same wrong translation, which is
        // why the stored offsets and the QWERTY reading are checked as well.
        EXPECT_EQ(read_student_record(block, c.layout), r);
        // Read as QWERTY, the same bytes give the figures to the same character.
        const StudentRecord as_qwerty = read_student_record(block, QwertyLayout);
        EXPECT_EQ(as_qwerty.key_weight[c.stored_at], 7);
        EXPECT_EQ(as_qwerty.key_errors[c.stored_at], 0x2122'2324);
    }
}

}  // namespace
}  // namespace kw
