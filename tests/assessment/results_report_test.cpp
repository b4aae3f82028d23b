// The results table as the student and the instructor see it: the layout of
// a progress report, the groups with "* No data *" and the newest disk
// test, the measures of a row with the speed breakdown's adjustment, the
// table after a test, and the summary of one test for every student.
#include <gtest/gtest.h>

#include <string>

#include "assessment/disk_test_summary.h"
#include "assessment/results_report.h"
#include "platform/keys.h"
#include "records/dates.h"
#include "records/history_file.h"
#include "records/history_store.h"
#include "session/menu_keys.h"
#include "support/class_fixture.h"
#include "support/result_entries.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;
using test::trimmed_row;

// The arguments run day, month, year, while the table prints the month first: DEC_20 shows as
// 12-20-26 and DEC_21 as 12-21-26. Where two rows carry different dates, a row that took its date
// from the wrong slot fails.
const std::int32_t DEC_20 = dmy_to_daynum(20, 12, 2026);
const std::int32_t DEC_21 = dmy_to_daynum(21, 12, 2026);

using test::result_entry;
using test::Typed;

// Rows of the table: the frames' sides at columns 1, 38, 55 and 78.
std::string table_row(int col, const std::string& text) {
    // The text goes onto 80 blanks first, one byte to a column, and the frame is added in a second
    // pass, since its glyphs take several bytes each and would shift the byte positions. The text
    // must be ASCII and end by column 79. A character that lands on column 1, 38, 55 or 78 is lost
    // under the frame, so expected rows leave a blank there.
    std::string row(80, ' ');
    row.replace(static_cast<std::size_t>(col), text.size(), text);
    std::string framed;
    for (int c = 0; c < 80; ++c) {
        if (c == 1 || c == 38 || c == 55 || c == 78) {
            framed += "│";
        } else {
            framed += row[static_cast<std::size_t>(c)];
        }
    }
    return framed;
}

// A frame glyph is a string of several bytes, so the fill constructor of std::string, which
// repeats a single char, cannot build a run of it. A count of zero gives an empty string.
std::string repeat(const char* glyph, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += glyph;
    return text;
}

// The runs of 36, 16 and 22 glyphs fill the gaps between the sides that table_row draws: columns
// 2-37, 39-54 and 56-77. With four corner or crossing glyphs and a blank at each end this makes 80
// columns. Changing a side in one of the two functions means changing it in the other.
std::string table_rule(const char* left, const char* line, const char* cross, const char* right) {
    return std::string(" ") + left + repeat(line, 36) + cross + repeat(line, 16) + cross +
           repeat(line, 22) + right + " ";
}

// Each test fills slots of the live record through slot(), calls show() and reads the cells back
// from the console's grid. Slots keep their contents between two calls of show() within a test, so
// a test that loops over cases overwrites or clears them itself.
class ResultsReportTest : public ::testing::Test {
protected:
    ResultsReportTest() {
        record() = blank_student_record();
        record().name = "Ann";
        record().results[RESULT_SLOT_SESSION].date = DEC_21;
    }
    StudentRecord& record() { return t.program.ctx.record; }
    ResultEntry& slot(int s) { return record().results[static_cast<std::size_t>(s)]; }
    const Grid& grid() { return t.console().grid; }
    // The heading is drawn before the table, and the script is set anew on every call, so one test
    // can show several tables. The default "x" is the key that ends the report's wait.
    ResultsShown show(const ResultsView& view, const char* keys = "x") {
        screen_header(t.program.ctx, "Progress Report", "Main Menu");
        t.keys().script(keys);
        return show_results(t.program.ctx, view);
    }
    std::string measures(int row) { return row_text(grid(), row, 39, 36); }

    test::TestProgram t;
};

TEST_F(ResultsReportTest, ProgressReportStandsInItsFramesWithTheGroupsAndTheirRows) {
    t.console().colour_mode = true;
    // Each triple is time, right and wrong keystrokes. Accuracy is 290 of 300, cut to 96%. The
    // speed takes both kinds less two for each of the 6 lines: 288 * 1200 / 6000 = 57.6, shown as
    // 57. A class loses nothing for lines: letters give 260 * 1200 / 5000 = 62.
    slot(0) = result_entry("Practice", DEC_21, {6000, 290, 10}, 6, {5000, 250, 10}, {600, 20, 0});
    // Index 2 is the count shown under the "30 WPM" heading.
    slot(0).keys_above[2] = 7;
    slot(4) = result_entry("Disk SAMPLE", DEC_20, {12000, 500, 0}, 10, {12000, 500, 0});
    slot(4).keys_above[2] = 12;
    slot(8) = result_entry("This session", DEC_21, {3000, 100, 0}, 2, {3000, 100, 0});
    // The only row here with all three classes: 2600 * 1200 / 50000 = 62, 330 * 1200 / 6000 = 66
    // and 170 * 1200 / 4000 = 51. The whole is (3150 - 120) * 1200 / 60000 = 60.6, shown as 60.
    // Classes lie on both sides of 60, so none is adjusted.
    slot(9) = result_entry("All lessons", DEC_20, {60000, 3000, 150}, 60, {50000, 2500, 100},
                           {6000, 300, 30}, {4000, 150, 20});
    slot(9).keys_above[2] = 20;
    // This session's keys: three at 25 WPM and one at 41, so one key is at
    // or above the goal of 30.
    SessionKeyCounts& session = t.program.ctx.typing.session;
    for (int k : {0, 1, 2}) {
        session.sess_key_correct[static_cast<std::size_t>(k)] = 25;
        session.sess_key_time[static_cast<std::size_t>(k)] = 1200;
    }
    session.sess_key_correct[3] = 41;
    session.sess_key_time[3] = 1200;
    // Any value but the session's slot would do: the report has to set it back, which is checked
    // after the table.
    t.program.ctx.typing.activity.result_slot = 4;

    const ResultsShown shown = show(ResultsView::progress_report());
    EXPECT_EQ(shown.end, ResultsShown::End::KEY);
    EXPECT_EQ(shown.key, 'x');

    const Grid& g = grid();
    EXPECT_EQ(row_text(g, 3), table_rule("╒", "═", "╤", "╕"));
    EXPECT_EQ(row_text(g, 4), table_row(44, "Overall         Speed Breakdown"));
    EXPECT_EQ(row_text(g, 5), table_row(27, "Keys Above"));
    EXPECT_EQ(
        row_text(g, 6),
        table_row(8, "Type         Date    30 WPM     Accuracy Speed   Letter Number Symbol"));
    EXPECT_EQ(row_text(g, 7), table_rule("├", "─", "┼", "┤"));
    EXPECT_EQ(row_text(g, 8), table_row(3, "Test"));
    EXPECT_EQ(row_text(g, 9),
              table_row(5, "Practice      12-21-26     7          96%    57       62     40"));
    EXPECT_EQ(row_text(g, 10),
              table_row(5, "Disk SAMPLE   12-20-26    12         100%    48       48"));
    EXPECT_EQ(row_text(g, 11), table_row(3, "Lesson"));
    EXPECT_EQ(row_text(g, 12),
              table_row(5, "This session  12-21-26     1         100%    38       38"));
    EXPECT_EQ(
        row_text(g, 13),
        table_row(5, "All lessons   12-20-26    20          95%    60       62     66     51"));
    EXPECT_EQ(row_text(g, 14), table_row(0, ""));
    EXPECT_EQ(row_text(g, 15), table_rule("╘", "═", "╧", "╛"));
    EXPECT_EQ(trimmed_row(g, 16), "");
    // The counts were not filled in for slot 8, so they come from the session's keys while the
    // report is made. All four keys reach the level of index 0, and only the one at 41 reaches
    // those of indexes 2 and 3.
    EXPECT_EQ(slot(8).keys_above[0], 4);
    EXPECT_EQ(slot(8).keys_above[2], 1);
    EXPECT_EQ(slot(8).keys_above[3], 1);
    EXPECT_EQ(t.program.ctx.typing.activity.result_slot, RESULT_SLOT_SESSION);
    // One cell each from the top frame, a crossing, a label, a measure and the bottom frame: the
    // whole table has one attribute in colour.
    for (const auto& [row, col] : {std::pair{3, 1}, {7, 38}, {9, 5}, {13, 70}, {15, 78}}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(attr_at(g, row, col), 0x1F);
    }
}

TEST_F(ResultsReportTest, GroupsShowTheirNonEmptySlotsOrNoData) {
    struct Case {
        const char* name;
        std::vector<int> filled;
        std::vector<std::string> rows;  // from row 8, text from column 3
    };
    const Case cases[] = {
        {"no tests at all",
         {8, 9},
         {"Test", "   * No data *", "Lesson", "  This session", "  All lessons"}},
        {"nothing typed ever", {}, {"Test", "   * No data *", "Lesson", "   * No data *"}},
        {"only a disk test", {4, 9}, {"Test", "  Disk 4", "Lesson", "  All lessons"}},
        {"a touch typist's tests from slot 1 on",
         {1, 2},
         {"Test", "  Test 1", "  Test 2", "Lesson", "   * No data *"}},
        {"every slot",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {"Test", "  Test 0", "  Test 1", "  Test 2", "  Test 3", "  Disk 4", "  Disk 5",
          "  Disk 6", "  Disk 7", "Lesson", "  This session", "  All lessons"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing all ten slots removes the previous case's rows and also the session date that
        // the fixture's constructor set, which the case with nothing typed depends on.
        for (int s = 0; s < 10; ++s) slot(s) = ResultEntry{};
        for (int s : c.filled) {
            // The label carries the slot's number, so the text of a row tells which slot it came
            // from and a wrong order shows.
            const std::string label = s == 8   ? "This session"
                                      : s == 9 ? "All lessons"
                                               : (s < 4 ? "Test " : "Disk ") + std::to_string(s);
            slot(s) = result_entry(label.c_str(), DEC_21, {6000, 100, 0}, 1, {6000, 100, 0});
        }
        show(ResultsView::progress_report());
        int row = 8;
        for (const std::string& text : c.rows) {
            SCOPED_TRACE(row);
            // Only as many cells as the expected text has are compared, because date and measures
            // follow the label on the same row.
            EXPECT_EQ(row_text(grid(), row, 3, static_cast<int>(text.size())), text);
            ++row;
        }
        // The frame closes on the row after the last row of the table; twelve
        // rows end on row 21, above the prompt line.
        EXPECT_EQ(row_text(grid(), row, 1, 1), "│");
        EXPECT_EQ(row_text(grid(), row + 1, 1, 1), "╘");
        EXPECT_EQ(trimmed_row(grid(), row + 2), "");
    }
}

TEST_F(ResultsReportTest, MeasuresOfARowWithTheSpeedBreakdownAdjusted) {
    // One minute of typing in each class at the given speed, one line, and
    // the overall speed two keystrokes a line below the count.
    struct Case {
        const char* name;
        int letters, numbers, symbols, overall;
        std::string shown;  // columns 39-74
    };
    // When the typed classes all lie on one side of the overall speed, the first typed one is
    // shown at the overall speed, since a whole cannot be slower or faster than all its parts.
    // With 30 and 35 against 25, the 30 becomes 25; with 20, 18 and 22 against 25, the 20 becomes
    // 25, although 22 is nearer. A class on each side, or one equal to the whole, leaves the
    // figures as typed.
    const Case cases[] = {
        {"all classes above the overall speed", 30, 35, 0, 25,
         "   100%    25       25     35       "},
        {"one class above and one below", 20, 35, 0, 25, "   100%    25       20     35       "},
        {"all classes below the overall speed", 20, 18, 22, 25,
         "   100%    25       25     18     22"},
        {"the first class typed is the one adjusted", 0, 30, 40, 25,
         "   100%    25              25     40"},
        {"a class as fast as the whole is left alone", 25, 30, 0, 25,
         "   100%    25       25     30       "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A class that was not typed needs zero time as well as zero keystrokes; its cell then
        // stays blank and it takes no part in the adjustment.
        auto cls = [](int wpm) { return Typed{wpm == 0 ? 0 : 1200, wpm, 0}; };
        // One line costs two keystrokes, so the count is two above the wanted speed: (27 - 2) *
        // 1200 / 1200 = 25.
        slot(0) = result_entry("Practice", DEC_21, {1200, c.overall + 2, 0}, 1, cls(c.letters),
                               cls(c.numbers), cls(c.symbols));
        show(ResultsView::result(0));
        // Column 55 holds the frame, so the row is read in two pieces, 39-54 and 56-74, and
        // character 16 of the expected text is skipped.
        EXPECT_EQ(row_text(grid(), 8, 39, 16) + row_text(grid(), 8, 56, 19),
                  c.shown.substr(0, 16) + c.shown.substr(17));
    }
}

TEST_F(ResultsReportTest, RowWithoutTypingTimeShowsOnlyItsAccuracy) {
    // With a time of zero there is no speed to work out, and the speed cells stay blank instead of
    // dividing by zero. Accuracy needs no time: 45 of 50 is 90%.
    slot(4) = result_entry("Disk SHORT", DEC_21, {0, 45, 5}, 1, {0, 45, 5});
    show(ResultsView::result(4));
    EXPECT_EQ(row_text(grid(), 8, 5, 51), "Disk SHORT    12-21-26     0     │    90%         │");
}

TEST_F(ResultsReportTest, AfterATestTheTableReturnsAtOnceAndAReportWaitsForAKey) {
    slot(0) = result_entry("Practice", DEC_21, {6000, 100, 0}, 1, {6000, 100, 0});
    t.program.ctx.typing.activity.test_done = 1;
    // From here on, a wait for a key after the script has run out throws ScriptEnded. The empty
    // script in the next call therefore proves that no key was asked for.
    t.keys().stop_at_end = true;
    EXPECT_EQ(show(ResultsView::result(0), "").end, ResultsShown::End::AT_ONCE);
    EXPECT_EQ(row_text(grid(), 8, 5, 8), "Practice");
    EXPECT_EQ(row_text(grid(), 10, 1, 1), "╘");

    t.program.ctx.typing.activity.test_done = 0;
    const ResultsShown shown = show(ResultsView::result(0), "Esc");
    EXPECT_EQ(shown.end, ResultsShown::End::KEY);
    EXPECT_EQ(shown.key, KEY_ESC);
    // The same call without a finished test does wait, which shows that test_done alone made the
    // first one return.
    EXPECT_THROW(show(ResultsView::result(0), ""), ScriptEnded);
}

TEST_F(ResultsReportTest, MonochromeTableIsInNormalVideo) {
    slot(9) = result_entry("All lessons", DEC_21, {6000, 100, 0}, 1, {6000, 100, 0});
    show(ResultsView::progress_report());
    // Colour mode is left as the fixture gives it. With no tests the groups take rows 8 to 10, so
    // the "All lessons" row is row 11.
    for (const auto& [row, col] : {std::pair{3, 1}, {6, 8}, {11, 5}, {11, 45}}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(attr_at(grid(), row, col), 0x07);
    }
}

// The instructor's summary, driven through its picker.
class ClassSummaryTest : public ::testing::Test {
protected:
    // Builds a history file with Ann, Bob and Cy in records 0 to 2, a free record 3 and a name in
    // record 4. A record read from the image is a separate object, so each change reaches the file
    // only through write_student_record.
    void SetUp() override {
        test::install_class(t, {{"Ann"}, {"Bob"}, {"Cy"}});
        const WriteResult saved = edit_history(t.files, [](HistoryImage& image) {
            StudentRecord ann = read_student_record(record_block(image, 0), QwertyLayout);
            ann.results[4] = result_entry("Disk OTHER", DEC_21, {6000, 200, 0}, 4, {6000, 200, 0});
            // Ann's matching result is in slot 5, behind another disk test in slot 4, and Cy's is
            // in slot 4: the summary has to search by label, not by position.
            ann.results[5] =
                result_entry("Disk SAMPLE", DEC_20, {6000, 300, 20}, 4, {6000, 300, 20});
            ann.results[9] =
                result_entry("All lessons", DEC_21, {60000, 3000, 150}, 60, {60000, 3000, 150});
            write_student_record(ann, record_block(image, 0), QwertyLayout);
            // Bob saved a session of changed settings and nothing typed.
            StudentRecord bob = read_student_record(record_block(image, 1), QwertyLayout);
            bob.results[9].date = DEC_20;
            write_student_record(bob, record_block(image, 1), QwertyLayout);
            StudentRecord cy = read_student_record(record_block(image, 2), QwertyLayout);
            cy.results[4] =
                result_entry("Disk SAMPLE", DEC_21, {12000, 500, 0}, 10, {12000, 500, 0});
            write_student_record(cy, record_block(image, 2), QwertyLayout);
            // A name after the free slot 3 is not part of the class.
            StudentRecord stray = read_student_record(record_block(image, 4), QwertyLayout);
            stray.name = "Stray";
            write_student_record(stray, record_block(image, 4), QwertyLayout);
            return WriteResult{};
        });
        ASSERT_TRUE(saved.ok());
        // The test files that came with the class are removed, so the picker lists exactly
        // other.tst, sample.tst and HISTORY, in that order. The key scripts below count on it.
        for (const std::string& installed : t.files.list_with_suffix(".tst"))
            ASSERT_TRUE(t.dir.remove(installed));
        t.dir.write("sample.tst", "some words\n");
        t.dir.write("other.tst", "more words\n");
        t.program.ctx.record.name = "Instructor";
    }
    const Grid& grid() { return t.console().grid; }

    test::TestProgram t;
};

TEST_F(ClassSummaryTest, TestFileSummaryListsEveryStudentUpToTheFirstFreeSlot) {
    // One Down moves from other.tst to sample.tst, Enter picks it and x ends the summary.
    t.keys().script("Down Enter x");
    ASSERT_TRUE(disk_test_summary(t.program.ctx));
    // Ann's and Cy's results are labelled "Disk SAMPLE": a name's case
    // does not matter.
    const Grid& g = grid();
    EXPECT_EQ(row_text(g, 0, 0, 40), " Summary of sample.tst for all Students ");
    EXPECT_EQ(row_text(g, 0, 68, 12), " Instructor ");
    EXPECT_EQ(row_text(g, 24, 26, 28), " Press any key to continue. ");
    // The place where the progress report has "Keys Above" must be blank, as a summary has no such
    // column.
    EXPECT_EQ(row_text(g, 5, 27, 10), "          ");
    EXPECT_EQ(
        row_text(g, 6),
        table_row(8, "Name                   Date     Accuracy Speed   Letter Number Symbol"));
    // 300 of 320 is 93%, and (320 - 8) * 1200 / 6000 = 62.4 gives 62. The letters alone would give
    // 64, but as the only class they are shown at the overall speed.
    EXPECT_EQ(row_text(g, 8),
              table_row(2, "Ann                        12-20-26      93%    62       62"));
    // The words stand whole: the frame between the groups gives way on
    // that row alone.
    EXPECT_EQ(row_text(g, 9, 0, 56),
              " │Bob                        No record of the test.    │");
    EXPECT_EQ(row_text(g, 9, 56, 24), "                      │ ");
    EXPECT_EQ(row_text(g, 10),
              table_row(2, "Cy                         12-21-26     100%    48       48"));
    EXPECT_EQ(row_text(g, 11), table_row(0, ""));
    EXPECT_EQ(row_text(g, 12), table_rule("╘", "═", "╧", "╛"));
    // The summary goes through the students' records, yet the instructor's own name must still be
    // in the program's record afterwards.
    EXPECT_EQ(t.program.ctx.record.name.str(), "Instructor");
    EXPECT_EQ(t.program.ctx.typing.activity.test_file_name, "sample.tst");
    EXPECT_EQ(t.program.ctx.menu_keys_pending, MENU_KEYS_BACK);
    EXPECT_TRUE(t.keys().script_done());
}

TEST_F(ClassSummaryTest, HistorySummaryShowsEachStudentsLessonTotals) {
    t.keys().script("Down Down Enter x");
    ASSERT_TRUE(disk_test_summary(t.program.ctx));
    const Grid& g = grid();
    EXPECT_EQ(row_text(g, 0, 0, 42), " Summary of HISTORY for all Students      ");
    EXPECT_EQ(row_text(g, 8),
              table_row(2, "Ann                        12-21-26      95%    60       60"));
    // Bob and Cy have typed nothing that was saved.
    EXPECT_EQ(row_text(g, 9), table_row(2, "Bob                        12-20-26"));
    EXPECT_EQ(row_text(g, 10, 2, 2), "Cy");
    EXPECT_EQ(row_text(g, 12, 1, 1), "╘");
}

TEST(ClassSummary, AFullClassOfEightFitsAboveThePromptLine) {
    test::TestProgram t;
    test::install_class(t, {{"S1"}, {"S2"}, {"S3"}, {"S4"}, {"S5"}, {"S6"}, {"S7"}, {"S8"}});
    t.program.ctx.record.name = "Instructor";
    t.keys().script("x");
    // The view is asked for directly, without the picker. With eight students there is no free
    // record to end the list, so it has to end at the last one: rows 8 to 15, then a blank row and
    // the closing frame.
    const ResultsShown shown =
        show_results(t.program.ctx, ResultsView::class_summary(SUMMARY_HISTORY));
    ASSERT_EQ(shown.end, ResultsShown::End::KEY);
    ASSERT_EQ(shown.key, 'x');
    const Grid& g = t.console().grid;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row_text(g, 8 + i, 2, 2), "S" + std::to_string(i + 1));
    }
    EXPECT_EQ(row_text(g, 16), table_row(0, ""));
    EXPECT_EQ(row_text(g, 17), table_rule("╘", "═", "╧", "╛"));
    EXPECT_EQ(trimmed_row(g, 18), "");
}

TEST_F(ClassSummaryTest, PickerOffersEveryTestFileAndHistoryAndEscGoesBack) {
    // With no keys scripted, the picker's first wait throws and leaves its screen standing, so
    // what the terminal was showing at that moment can be read.
    t.keys().stop_at_end = true;
    EXPECT_THROW(static_cast<void>(disk_test_summary(t.program.ctx)), ScriptEnded);
    EXPECT_EQ(row_text(t.machine.terminal.shown, 0, 0, 38),
              " Summary of disk test for all students");
    EXPECT_TRUE(test::screen_has(t.machine.terminal.shown, " other.tst"));
    EXPECT_TRUE(test::screen_has(t.machine.terminal.shown, " sample.tst"));
    EXPECT_TRUE(test::screen_has(t.machine.terminal.shown, " HISTORY"));
    EXPECT_TRUE(test::screen_has(t.machine.terminal.shown, "Esc -> Main Menu"));

    t.keys().stop_at_end = false;
    t.keys().script("Esc");
    // Leaving by Esc counts as success; false is kept for a history file that cannot be read, as
    // in the next test.
    EXPECT_TRUE(disk_test_summary(t.program.ctx));
    EXPECT_EQ(t.program.ctx.menu_keys_pending, MENU_KEYS_BACK);
}

TEST_F(ClassSummaryTest, MissingHistoryFileIsReportedToTheCaller) {
    t.keys().script("Down Enter x");
    // The file goes after the set-up has written it. The test files are still there, so the picker
    // works and the failure comes only once a summary is chosen.
    ASSERT_TRUE(t.dir.remove(HISTORY_FILE_NAME));
    EXPECT_FALSE(disk_test_summary(t.program.ctx));
}

}  // namespace
}  // namespace kw
