// The three tests driven by the scripted student: the practice test leaving
// out the key being introduced, the all-keys test of a beginner, the slots
// results go to, the disk test over two screens (finished, left with Esc,
// and encrypted), and test files that are no proper test at all.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assessment/typing_tests.h"
#include "support/scripted_student.h"
#include "shell/menu_table.h"
#include "support/browser_build.h"
#include "support/class_fixture.h"
#include "support/file_words.h"

namespace kw {
namespace {

using test::row_text;
using test::screen_has;
using test::trimmed_row;

// Line j of a test screen shows its model text on row 4 + 3 * j, so the six lines sit on rows 4,
// 7, 10, 13, 16 and 19. The text starts at column 3 and is read 72 columns wide.
constexpr int FIRST_MODEL_ROW = 4;
constexpr int LINE_COL = 3;

// The model text of every line the student typed, in order.
std::vector<std::string> typed_lines(const test::ScriptedStudent& student) {
    std::vector<std::string> lines;
    for (std::size_t j = 0; j < student.line_screens.size(); ++j) {
        const int row = FIRST_MODEL_ROW + 3 * static_cast<int>(j % 6);
        std::string text = row_text(student.line_screens[j], row, LINE_COL, 72);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
        // is erased and an empty line is kept. Spaces the model itself has at the end of a line
        // are lost with the padding.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    return lines;
}

// The newline after each line keeps the last word of one line apart from the first word of the
// next. Checks on the joined text must therefore allow for a newline the program never showed.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// A student learning n: key_level 12 and letter_level 7 with n still new.
void introduce_n(StudentRecord& record, TypingState& typing) {
    // The weight sum is derived from the record, so the levels and the new key must be set before
    // it is computed.
    record.key_level = 12;
    record.letter_level = 7;
    record.new_key = 'n';
    typing.letter_weight_sum = letter_weight_sum_of(record, QwertyLayout);
}

TEST(PracticeTest, LeavesOutTheKeyBeingIntroducedAndPutsTheLevelsBack) {
    test::StudentAtLesson s;
    introduce_n(s.program.ctx.record, s.program.ctx.typing);
    // The test runs to its end inside the call below, so the student's answers have to be queued
    // first.
    s.student.answer("Enter");
    practice_test(s.program.ctx);

    ASSERT_EQ(s.student.lines_started(), 6);
    // The header is 79 columns wide with the name at its right end: 14 for the title, 62 spaces
    // and 3 for the name. The longer results title below takes 25, which leaves 51 spaces.
    EXPECT_EQ(trimmed_row(s.student.line_screens[0], 0),
              " Practice Test" + std::string(62, ' ') + "Ann");
    EXPECT_EQ(trimmed_row(s.student.line_screens[0], 24),
              std::string(32, ' ') + "Esc -> Main Menu");
    const std::string text = joined(typed_lines(s.student));
    SCOPED_TRACE(text);
    // Searches all six lines at once, for the capital as well as the small letter.
    EXPECT_EQ(text.find_first_of("nN"), std::string::npos);
    // The keys just before n are there.
    EXPECT_NE(text.find_first_of("t"), std::string::npos);

    const StudentRecord& record = s.program.ctx.record;
    EXPECT_EQ(record.key_level, 12);
    EXPECT_EQ(record.letter_level, 7);
    EXPECT_EQ(record.new_key, 'n');
    // Restoring the levels alone is not enough: a sum left over from the lowered levels would
    // differ from one computed afresh from the record.
    EXPECT_EQ(s.program.ctx.typing.letter_weight_sum, letter_weight_sum_of(record, QwertyLayout));
    EXPECT_EQ(record.results[0].label.str(), "Practice");
    EXPECT_EQ(record.results[0].lines, 6);

    ASSERT_EQ(s.student.answer_screens.size(), 1u);
    const Grid& results = s.student.answer_screens[0];
    EXPECT_EQ(trimmed_row(results, 0), " Results of Practice Test" + std::string(51, ' ') + "Ann");
    EXPECT_EQ(trimmed_row(results, 24), std::string(28, ' ') + "Esc -> Exit Keywright IV");
    EXPECT_TRUE(screen_has(results, "Choose next activity"));
    // Enter on the first choice of the results screen leaves a carriage return for the menu to
    // read next. The tests below pick other choices and find other keys here.
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\r");
    EXPECT_EQ(s.program.ctx.typing.activity.test_done, 0);
}

// At the first level the key being introduced is one of the only keys
// there are: nothing is left out, and the text keeps to the home keys.
TEST(PracticeTest, AtTheFirstLevelLeavesNothingOut) {
    test::StudentAtLesson s;
    StudentRecord& record = s.program.ctx.record;
    record.key_level = 0;
    record.letter_level = 0;
    record.new_key = 'a';
    // The levels were changed by hand, so the sum has to be brought into step with them before the
    // test starts.
    s.program.ctx.typing.letter_weight_sum = letter_weight_sum_of(record, QwertyLayout);
    s.student.answer("Enter");
    practice_test(s.program.ctx);

    ASSERT_EQ(s.student.lines_started(), 6);
    const std::string text = joined(typed_lines(s.student));
    SCOPED_TRACE(text);
    // Space separates the words and the newline comes from joined(); any other character outside
    // the four home keys fails. The check after it makes sure that the new key itself was
    // practised.
    EXPECT_EQ(text.find_first_not_of("asdf \n"), std::string::npos);
    EXPECT_NE(text.find('a'), std::string::npos);
    EXPECT_EQ(record.key_level, 0);
    EXPECT_EQ(record.letter_level, 0);
}

TEST(PracticeTest, EscPutsTheLevelsBackAndStoresNothing) {
    test::StudentAtLesson s;
    introduce_n(s.program.ctx.record, s.program.ctx.typing);
    // Taken before the run, so that the sum is compared with its old value and not merely with the
    // record as the test left it.
    const std::uint16_t weight_sum = s.program.ctx.typing.letter_weight_sum;
    // Lines count from 0, so Esc comes on the very first line, before any screen has been
    // finished.
    s.student.esc_lines = {0};
    practice_test(s.program.ctx);
    const StudentRecord& record = s.program.ctx.record;
    EXPECT_EQ(record.key_level, 12);
    EXPECT_EQ(record.letter_level, 7);
    EXPECT_EQ(s.program.ctx.typing.letter_weight_sum, weight_sum);
    EXPECT_TRUE(result_is_empty(record.results[0]));
    EXPECT_TRUE(record.results[0].label.str().empty());
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
    // No results screen asks for a next activity after Esc, which is why no answer is queued in
    // this test.
    EXPECT_TRUE(s.student.answer_screens.empty());
}

TEST(AllKeysTest, ABeginnerGetsDigitsSymbolsAndCapitalsAndKeepsTheirLevels) {
    test::StudentAtLesson s;
    StudentRecord& record = s.program.ctx.record;
    // These two conditions give the checks below their meaning: with a low level and capitals off,
    // the wide range of keys in the text must come from the test itself and not from the student's
    // record.
    ASSERT_EQ(record.key_level, 3);
    ASSERT_EQ(record.caps_on, 0);
    s.student.answer("Down Enter");
    all_keys_test(s.program.ctx);

    ASSERT_EQ(s.student.lines_started(), 6);
    EXPECT_EQ(trimmed_row(s.student.line_screens[0], 0).substr(0, 14), " All-keys Test");
    const std::string text = joined(typed_lines(s.student));
    SCOPED_TRACE(text);
    EXPECT_NE(text.find_first_of("0123456789"), std::string::npos);
    EXPECT_NE(text.find_first_of("'\":?!()-=$+%&*#@<>/[]{}^_"), std::string::npos);
    EXPECT_NE(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    // These four are among the last letters of the key order, far beyond a student at level 3.
    EXPECT_NE(text.find_first_of("qxzv"), std::string::npos);

    EXPECT_EQ(record.key_level, 3);
    EXPECT_EQ(record.letter_level, 0);
    EXPECT_EQ(record.caps_on, 0);
    EXPECT_EQ(s.program.ctx.typing.letter_weight_sum, letter_weight_sum_of(record, QwertyLayout));
    EXPECT_EQ(record.results[0].label.str(), "All-keys");
    // A screen is kept for each answer key, Down and Enter, so the results screen as first shown
    // is number 0.
    ASSERT_EQ(s.student.answer_screens.size(), 2u);
    EXPECT_EQ(trimmed_row(s.student.answer_screens[0], 0).substr(0, 25),
              " Results of All-keys Test");
    // The second choice queues three keys, Esc, L and Enter, where the first choice queued Enter
    // alone.
    EXPECT_EQ(s.program.ctx.menu_keys_pending,
              "\x1b"
              "L\r");
}

// A beginner's new result goes in at slot 0 and pushes the initial test to slot 1. With start
// level 2 the initial test keeps slot 0 and the new result goes to slot 1. Both generated tests
// must follow the same rule.
TEST(GeneratedTests, ATouchTypistsResultsStartAtSlotOneABeginnersAtSlotZero) {
    struct Case {
        const char* name;
        std::uint8_t start_level;
        bool all_keys;
        int new_slot;
        int initial_slot;  // where the initial test is found afterwards
    };
    const Case cases[] = {
        {"beginner, practice", 0, false, 0, 1},
        {"beginner, all keys", 0, true, 0, 1},
        {"touch typist, practice", 2, false, 1, 0},
        {"touch typist, all keys", 2, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s;
        StudentRecord& record = s.program.ctx.record;
        record.start_level = c.start_level;
        record.results[0].label = "Disk INITIAL";
        // A recognisable count, so that the check afterwards shows the entry's figures staying
        // with its label when it changes slot.
        record.results[0].correct = 700;
        s.student.answer("Up Enter");
        if (c.all_keys) {
            all_keys_test(s.program.ctx);
        } else {
            practice_test(s.program.ctx);
        }
        EXPECT_EQ(record.results[static_cast<std::size_t>(c.new_slot)].label.str(),
                  c.all_keys ? "All-keys" : "Practice");
        EXPECT_EQ(record.results[static_cast<std::size_t>(c.initial_slot)].label.str(),
                  "Disk INITIAL");
        EXPECT_EQ(record.results[static_cast<std::size_t>(c.initial_slot)].correct, 700);
        EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
    }
}

// 130 words over ten lines of 72, with two spaces after every seventh word
// and a line end after every eleventh.
std::string two_screen_text() {
    std::ostringstream text;
    for (int i = 1; i <= 130; ++i) {
        text << 'w' << (i < 100 ? "0" : "") << (i < 10 ? "0" : "") << i;
        // The line end is tested first, so word 77, a multiple of both 7 and 11, gets a line end
        // and not two spaces. That leaves 17 double spaces; with each line end counted as one
        // space the text is 520 + 130 + 17 = 667 characters, which needs ten lines of 72.
        text << (i % 11 == 0 ? "\r\n" : i % 7 == 0 ? "  " : " ");
    }
    return text.str();
}

TEST(DiskTest, TwoScreensFinishedLeftWithEscOrEncrypted) {
    struct Case {
        const char* name;
        bool encrypted;
        std::set<int> esc_lines;
        bool stored;
        int lines_shown;
        int session_lines;  // of the screens typed to their end
    };
    const Case cases[] = {
        {"typed to its end", false, {}, true, 10, 10},
        {"left with Esc on the second screen", false, {7}, false, 8, 6},
        // Esc is a wrong key while an encrypted file is read.
        {"encrypted, Esc typed on the second screen", true, {7}, true, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s;
        s.dir.write("two.tst",
                    c.encrypted ? test::encrypted_text(two_screen_text()) : two_screen_text());
        s.student.esc_lines = c.esc_lines;
        // The first Enter picks the file. The second answers the results screen, which a test left
        // with Esc never reaches.
        s.student.answer(c.stored ? "Enter Enter" : "Enter");
        disk_test(s.program.ctx, "Tests Menu");
        EXPECT_TRUE(s.student.answers_done());
        // This must stop the test on failure, because screen 6, the first of the second page, is
        // read below. Both expected counts, 8 and 10, reach that far.
        ASSERT_EQ(s.student.lines_started(), c.lines_shown);

        // The text flows on from screen to screen, every word once, with the
        // file's spacing.
        const std::vector<std::string> lines = typed_lines(s.student);
        std::istringstream words(joined(lines));
        std::string word;
        int n = 0;
        while (words >> word) {
            ++n;
            std::ostringstream expected;
            expected << 'w' << (n < 100 ? "0" : "") << (n < 10 ? "0" : "") << n;
            ASSERT_EQ(word, expected.str());
        }
        // A run left with Esc ends partway through the words, so there only their order is checked
        // and not their number.
        if (c.lines_shown == 10) {
            EXPECT_EQ(n, 130);
        }
        // Seven words with their spaces take 35 columns, the extra space one and w008 four, 40 in
        // all. Splitting into words above cannot notice a lost second space, so this line does.
        EXPECT_EQ(lines[0].substr(0, 40), "w001 w002 w003 w004 w005 w006 w007  w008");
        for (const std::string& line : lines) EXPECT_LE(line.size(), 72u);

        const Grid& first = s.student.line_screens[0];
        const Grid& second = s.student.line_screens[6];
        EXPECT_EQ(trimmed_row(first, 0).substr(0, 18), " two.tst Disk Test");
        EXPECT_EQ(trimmed_row(second, 0).substr(0, 18), " two.tst Disk Test");
        // From the second screen on the prompt names the menu passed to disk_test, while the first
        // screen still says Main Menu. Both are centred on 80 columns: 17 characters start at
        // column 31 and 16 at column 32. An encrypted test shows no prompt on either screen.
        const std::string prompt = c.encrypted ? "" : std::string(31, ' ') + "Esc -> Tests Menu";
        EXPECT_EQ(trimmed_row(first, 24),
                  c.encrypted ? "" : std::string(32, ' ') + "Esc -> Main Menu");
        EXPECT_EQ(trimmed_row(second, 24), prompt);
        // The second screen was drawn on a cleared body: its last four
        // lines' rows hold nothing of the first screen.
        EXPECT_EQ(row_text(second, 4 + 3 * 4, LINE_COL, 72), std::string(72, ' '));

        const StudentRecord& record = s.program.ctx.record;
        const ResultEntry& result = record.results[RESULT_SLOT_DISK];
        EXPECT_EQ(record.results[RESULT_SLOT_SESSION].lines, c.session_lines);
        // Checked in all three cases, since a flag left set by an encrypted test would carry over
        // into the next activity.
        EXPECT_FALSE(s.program.ctx.typing.activity.test_file_encrypted);
        EXPECT_EQ(s.program.ctx.typing.letter_weight_sum, letter_weight_sum_of(record, QwertyLayout));
        if (!c.stored) {
            EXPECT_TRUE(result_is_empty(result));
            EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
            continue;
        }
        EXPECT_EQ(result.label.str(), "Disk two");
        EXPECT_EQ(result.lines, 10);
        std::int32_t positions = 0;
        // Each line counts one position more than its characters, for the key that ends it.
        for (const std::string& line : lines)
            positions += static_cast<std::int32_t>(line.size()) + 1;
        EXPECT_EQ(result.correct + result.errors, positions);
        // The Esc typed in the encrypted test counts as the one error. Since correct and errors
        // still add up to the positions, it takes the place of a correct key and adds no position.
        EXPECT_EQ(result.errors, c.encrypted ? 1 : 0);
        EXPECT_TRUE(result_is_empty(record.results[RESULT_SLOT_DISK + 1]));
        // The first answer screen is the file picker and the second is the results.
        ASSERT_EQ(s.student.answer_screens.size(), 2u);
        const Grid& results = s.student.answer_screens[1];
        EXPECT_EQ(trimmed_row(results, 0).substr(0, 29), " Results of two.tst Disk Test");
        EXPECT_EQ(trimmed_row(results, 24), std::string(28, ' ') + "Esc -> Exit Keywright IV");
        EXPECT_EQ(s.program.ctx.menu_keys_pending, "\r");
    }
}

std::string binary_bytes(unsigned seed, char first) {
    // A fixed seed makes this generator give the same numbers on every platform, so a failing case
    // can be repeated.
    std::mt19937 random(seed);
    std::string bytes(3000, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random() % 256);
        // No random byte is left as 0x1a, so the outcome cannot depend on how a reader treats that
        // value.
        if (b == '\x1a') b = 'z';
    }
    // Set after the loop, which would otherwise overwrite the chosen first byte.
    bytes[0] = first;
    return bytes;
}

TEST(DiskTest, FilesThatAreNoProperTestNeitherCrashNorHang) {
    struct Case {
        const char* name;
        std::string bytes;
        bool stored;
        // For a stored case 0 means that no fixed count is expected, as with random bytes; the
        // count is then only compared with the lines the student started.
        int lines;
        // Both defaults serve the ordinary cases, which leave them out. A size here extends the
        // file after it is written: 1 << 40 is a terabyte and 1 << 21 is two megabytes, both above
        // the 1 MiB limit.
        std::uint64_t sparse_bytes = 0;  // the file made this long with nothing
        const char* says = "bad.tst has no text to type.";
    };
    constexpr const char* TooLarge = "bad.tst is larger than 1 MiB, too large for a test.";
    const Case cases[] = {
        {"a binary file", binary_bytes(7, 'A'), true, 0},
        {"a binary file that starts like an encrypted one", binary_bytes(8, '\x01'), true, 0},
        {"only whitespace", std::string(100000, ' ') + "\r\n\t\n", false, 0},
        {"one word of 10,000 characters", std::string(10000, 'q'), true, 1},
        {"encrypted with a count past its end", std::string("\x01\xff\x7f\x0b\x08\x40\x4c", 7),
         true, 1},
        {"empty", "", false, 0},
        {"a terabyte of nothing", "", false, 0, std::uint64_t{1} << 40, TooLarge},
        {"a text and then a megabyte of nothing", "Some words.\r\n", false, 0, std::uint64_t{1} << 21,
         TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The browser build's file system holds no file of 4 GiB or more.
        if (IN_BROWSER_BUILD && c.sparse_bytes >> 32 != 0) continue;
        test::StudentAtLesson s;
        s.dir.write("bad.tst", c.bytes);
        if (c.sparse_bytes != 0) {
            const std::string path = s.dir.path() + "/bad.tst";
            // Growing a file this way keeps the bytes already written and reads as zeros after
            // them, so the large cases need not write their whole length.
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.sparse_bytes)), 0);
        }
        // The file is chosen; then the next activity, or the key that
        // closes the message.
        s.student.answer("Enter Enter");
        disk_test(s.program.ctx, "Tests Menu");
        EXPECT_TRUE(s.student.answers_done());
        const ResultEntry& result = s.program.ctx.record.results[RESULT_SLOT_DISK];
        EXPECT_EQ(!result_is_empty(result), c.stored);
        if (!c.stored) {
            EXPECT_EQ(s.student.lines_started(), 0);
            ASSERT_EQ(s.student.answer_screens.size(), 2u);
            EXPECT_TRUE(screen_has(s.student.answer_screens[1], c.says));
            // Closing the message queues nothing, unlike leaving the picker or a test with Esc.
            EXPECT_EQ(s.program.ctx.menu_keys_pending, "");
            continue;
        }
        if (c.lines != 0) {
            EXPECT_EQ(result.lines, c.lines);
        }
        // Holds for all stored cases: no line may be counted that was never shown, nor one shown
        // and left out.
        EXPECT_EQ(result.lines, s.student.lines_started());
        EXPECT_EQ(result.label.str(), "Disk bad");
    }
}

// Without files the single key closes the message and nothing is queued; with a file present Esc
// leaves the picker and is passed on to the menu. In neither case does a line start.
TEST(DiskTest, NoTestFilesAndEscInThePicker) {
    struct Case {
        const char* name;
        bool with_file;
        const char* keys;
        const char* queued;
        bool says_no_files;
    };
    const Case cases[] = {
        {"no test files", false, "Enter", "", true},
        {"Esc in the picker", true, "Esc", "\x1b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s;
        if (c.with_file) s.dir.write("one.tst", "some words");
        s.student.answer(c.keys);
        disk_test(s.program.ctx, "Tests Menu");
        EXPECT_TRUE(s.student.answers_done());
        EXPECT_EQ(s.program.ctx.menu_keys_pending, c.queued);
        EXPECT_EQ(screen_has(s.grid(), "There are no test files."), c.says_no_files);
        EXPECT_EQ(s.student.lines_started(), 0);
    }
}

TEST(TestsMenu, ItsItemsRunTheTests) {
    struct Case {
        ActionNumber action;
        const char* header;
    };
    const Case cases[] = {
        {ACTION_PRACTICE_TEST, " Practice Test"},
        {ACTION_ALL_KEYS_TEST, " All-keys Test"},
        {ACTION_DISK_TEST, " one.tst Disk Test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        test::StudentAtLesson s;
        s.dir.write("one.tst", "some words");
        // Esc on the first line ends each test at once, so exactly one line is started and an Esc
        // is left for the menu.
        s.student.esc_lines = {0};
        // Only the disk test uses this Enter, to pick its file. The other two never ask for an
        // answer here, so the test does not require the queue to be used up.
        s.student.answer("Enter");
        MenuActions[c.action].run(s.program, "Tests Menu");
        ASSERT_EQ(s.student.lines_started(), 1);
        // Only as much of the row as the expected title is compared, because the student's name
        // follows further right.
        EXPECT_EQ(trimmed_row(s.student.line_screens[0], 0).substr(0, std::string(c.header).size()),
                  c.header);
        EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
    }
}

}  // namespace
}  // namespace kw
