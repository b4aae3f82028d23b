// The class export: a class of two students against a CSV written out by
// hand, quoting of a name with a comma and quotes, the per-key rows, and a
// clear refusal of a missing, short or damaged history file.
#include <gtest/gtest.h>

#include <string>

#include "apps/class_export.h"
#include "records/dates.h"
#include "records/history_file.h"
#include "records/history_store.h"
#include "support/class_fixture.h"
#include "support/result_entries.h"

namespace kw {
namespace {

// Ann and O'Neil, "Jo" with results; a stray record after a free slot.
struct ExportedClass {
    // Must return void, because a failing ASSERT leaves just the function it stands in. Called
    // from SetUp, that failure also keeps the test body from running; called straight from a test,
    // the test goes on after it.
    void install() {
        test::install_class(t, {{"Ann"}, {"O'Neil, \"Jo\""}});
        const WriteResult saved = edit_history(t.files, [](HistoryImage& image) {
            StudentRecord ann = read_student_record(record_block(image, 0), QwertyLayout);
            ann.speed_goal = 30;
            ResultEntry& practice = ann.results[0];
            // The arguments are the totals as time in hundredths of a second, correct and wrong
            // keys, then the lines, then the same three figures for letters, numbers and symbols.
            // Symbols are left out here, which gives the empty symbol_wpm cell in the expected
            // row. The parts need not add up to the totals: letters and numbers hold 270 of the
            // 290 correct keys.
            practice = test::result_entry("Practice", dmy_to_daynum(21, 12, 2026), {6000, 290, 10},
                                          6, {5000, 250, 10}, {600, 20, 0});
            // Which of these counts is exported depends on the student's speed goal: Ann's goal of
            // 30 picks index 2, so her row ends in 7, while O'Neil's goal of 50 picks index 4.
            // Four different values make a wrong index show.
            practice.keys_above = {9, 8, 7, 1};
            ResultEntry& lessons = ann.results[9];
            lessons =
                test::result_entry("All lessons", dmy_to_daynum(20, 12, 2026), {60000, 3000, 150},
                                   60, {50000, 2500, 100}, {6000, 300, 30}, {4000, 150, 20});
            lessons.keys_above[2] = 20;
            ann.key_correct[0] = 50;
            ann.key_errors[0] = 2;
            ann.key_time[0] = 1300;
            write_student_record(ann, record_block(image, 0), QwertyLayout);

            StudentRecord jo = read_student_record(record_block(image, 1), QwertyLayout);
            jo.speed_goal = 50;
            ResultEntry& disk = jo.results[4];
            disk = test::result_entry("Disk SAMPLE", dmy_to_daynum(19, 12, 2026), {4500, 150, 0}, 3,
                                      {4500, 150, 0});
            disk.keys_above[4] = 3;
            // Saved once with nothing typed: a date and no counts.
            jo.results[9].date = dmy_to_daynum(19, 12, 2026);
            write_student_record(jo, record_block(image, 1), QwertyLayout);

            // Beyond the first free slot nobody belongs to the class.
            StudentRecord stray = read_student_record(record_block(image, 3), QwertyLayout);
            stray.name = "Stray";
            // practice still refers to ann.results[0], so the stray holds a full result that would
            // add a row if the export read on past free slot 2.
            stray.results[0] = practice;
            write_student_record(stray, record_block(image, 3), QwertyLayout);
            return WriteResult{};
        });
        ASSERT_TRUE(saved.ok()) << saved.message;
    }
    // The file's bytes with some of them changed.
    void damage(std::size_t offset, const std::string& bytes) {
        // Replaces as many bytes as it puts in, so the file keeps its length and the export gets
        // past its length check to the check under test. The offset must lie within the file, or
        // replace throws.
        std::string history = t.dir.read(HISTORY_FILE_NAME);
        history.replace(offset, bytes.size(), bytes);
        t.dir.write(HISTORY_FILE_NAME, history);
    }

    test::TestProgram t;
};

// The class data is a base of its own, so that a test can also build further ExportedClass
// objects, each with its own folder, without a test fixture around them.
class ClassExportTest : public ::testing::Test, public ExportedClass {
protected:
    void SetUp() override { install(); }
};

TEST_F(ClassExportTest, EveryStoredResultOfEveryStudentIsARow) {
    const std::string before = t.dir.read(HISTORY_FILE_NAME);
    const ClassExport out = export_class(t.files, false);
    ASSERT_TRUE(out.ok) << out.error;
    // The letter, number and symbol speeds fit correct plus wrong keys, five to a word, per
    // minute, cut to a whole number: Ann's 260 letter keys in 50 seconds are 62.4, so 62. The
    // overall speed is lower than that sum gives, 57 and not 60 for 300 keys in a minute. Accuracy
    // is cut too, 290 of 300 being 96. O'Neil's slot 9 has a date but no counts and gets no row.
    EXPECT_EQ(out.csv,
              "name,slot,label,date,minutes,correct,errors,lines,wpm,accuracy_pct,letter_wpm,"
              "number_wpm,symbol_wpm,"
              "keys_above_goal\r\n"
              "Ann,0,Practice,2026-12-21,1.00,290,10,6,57,96,62,40,,7\r\n"
              "Ann,9,All lessons,2026-12-20,10.00,3000,150,60,60,95,62,66,51,20\r\n"
              "\"O'Neil, \"\"Jo\"\"\",4,Disk SAMPLE,2026-12-19,0.75,150,0,3,38,100,40,,,3\r\n");
    // Exporting only reads: the history must be byte for byte what it was.
    EXPECT_EQ(t.dir.read(HISTORY_FILE_NAME), before);
}

TEST_F(ClassExportTest, PerKeyRowsFollowEachStudentsResults) {
    const ClassExport out = export_class(t.files, true);
    ASSERT_TRUE(out.ok) << out.error;
    std::vector<std::string> rows;
    // Splitting at CR LF is enough here because no field of this class contains one. The assertion
    // must stop the loop when no line end is found, since npos + 2 wraps round to 1 and the loop
    // would start over.
    for (std::size_t start = 0; start < out.csv.size();) {
        const std::size_t end = out.csv.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        rows.push_back(out.csv.substr(start, end - start));
        start = end + 2;
    }
    // The header, Ann's two results and 64 keys, then O'Neil's one result and 64 keys. So Ann's
    // keys are rows 3 to 66 and O'Neil's result is row 67.
    ASSERT_EQ(rows.size(), 1u + 2 + 64 + 1 + 64);
    EXPECT_EQ(rows[2].substr(0, 6), "Ann,9,");
    // The word key stands in the slot column and the key itself in the label column. 1300
    // hundredths are 13 seconds, or 0.22 minutes; 52 presses are 10.4 words, which in 13 seconds
    // is 48 a minute; 50 of 52 correct is 96 percent.
    EXPECT_EQ(rows[3], "Ann,key,a,,0.22,50,2,,48,96,,,,");
    // A key with no presses still gets its row, with zero time and counts but empty speed and
    // accuracy, as there is nothing to divide by.
    EXPECT_EQ(rows[4], "Ann,key,s,,0.00,0,0,,,,,,,");
    // Key 15 is the comma, key 31 the double quote.
    EXPECT_EQ(rows[3 + 15], "Ann,key,\",\",,0.00,0,0,,,,,,,");
    // The quote is doubled and then enclosed in quotes, which makes four in a row.
    EXPECT_EQ(rows[3 + 31], "Ann,key,\"\"\"\",,0.00,0,0,,,,,,,");
    EXPECT_EQ(rows[3 + 63], "Ann,key,_,,0.00,0,0,,,,,,,");
    EXPECT_EQ(rows[67],
              "\"O'Neil, \"\"Jo\"\"\",4,Disk SAMPLE,2026-12-19,0.75,150,0,3,38,100,40,,,3");
    EXPECT_EQ(rows[68], "\"O'Neil, \"\"Jo\"\"\",key,a,,0.00,0,0,,,,,,,");
}

TEST_F(ClassExportTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A comma, a double quote, or a lone LF or CR each calls for quotes. A space does not, and an
    // empty text stays an empty field without quotes.
    const Case cases[] = {
        {"Ann Lee", "Ann Lee"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csv_field(c.text), c.field);
    }
}

// A hand-edited name such as "=HYPERLINK(...)" would run as a formula in a
// spreadsheet; a "'" before it keeps it text, as does one before a key.
TEST_F(ClassExportTest, TextThatASpreadsheetWouldRunAsAFormulaStaysText) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Only the first character decides, so a=b is left alone. A text that already starts with an
    // apostrophe does not get a second one.
    const Case cases[] = {
        {"=1+2", "'=1+2"}, {"+1", "'+1"},  {"-x", "'-x"}, {"@SUM(A1)", "'@SUM(A1)"},
        {"Ann", "Ann"},    {"a=b", "a=b"}, {"", ""},      {"'=", "'="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(spreadsheet_text(c.text), c.field);
    }
    const WriteResult renamed = edit_history(t.files, [](HistoryImage& image) {
        StudentRecord ann = read_student_record(record_block(image, 0), QwertyLayout);
        ann.name = "=cmd|' /C calc'!A0";
        write_student_record(ann, record_block(image, 0), QwertyLayout);
        return WriteResult{};
    });
    ASSERT_TRUE(renamed.ok()) << renamed.message;
    const ClassExport out = export_class(t.files, true);
    ASSERT_TRUE(out.ok) << out.error;
    std::vector<std::string> rows;
    for (std::size_t at = 0, end; (end = out.csv.find("\r\n", at)) != std::string::npos; at = end + 2)
        rows.push_back(out.csv.substr(at, end - at));
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[1], "'=cmd|' /C calc'!A0,0,Practice,2026-12-21,1.00,290,10,6,57,96,62,40,,7");
    // Row 3 is Ann's first key row, after the header and her two results. The 25 characters run
    // from the added apostrophe to the key a, showing that key rows guard the name as result rows
    // do.
    EXPECT_EQ(rows[3].substr(0, 25), "'=cmd|' /C calc'!A0,key,a");
}

TEST_F(ClassExportTest, UnreadableOrDamagedFileIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below can capture nothing and reach the class
        // through their argument.
        void (*spoil)(ExportedClass&);
        std::string reason;
    };
    // The offsets count from the start of the file, where slot 0 begins; slot 1 begins at 1679.
    // The 26 x bytes overwrite the end of the name in slot 1, and offset 1 lies inside the name in
    // slot 0.
    const Case cases[] = {
        {"missing", [](ExportedClass& f) { ASSERT_TRUE(f.t.dir.remove(HISTORY_FILE_NAME)); },
         "cannot read "},
        {"one byte short",
         [](ExportedClass& f) {
             std::string history = f.t.dir.read(HISTORY_FILE_NAME);
             history.pop_back();
             f.t.dir.write(HISTORY_FILE_NAME, history);
         },
         "KWJ.HIS is damaged: it is 15465 bytes long, not 15466."},
        {"a name without its end", [](ExportedClass& f) { f.damage(1679, std::string(26, 'x')); },
         "KWJ.HIS is damaged: student slot 1 has a name that does not end within its field."},
        {"a name with a control character", [](ExportedClass& f) { f.damage(1, "\x1b[2J"); },
         "KWJ.HIS is damaged: student slot 0 has a name that is not plain text."},
        {"a label that is not text", [](ExportedClass& f) { f.damage(REC_RESULTS + 2, "\x01"); },
         "KWJ.HIS is damaged: student slot 0 has a result (slot 0) whose label is not plain text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a new class of its own, so damage from one case cannot cause the
        // refusal in the next.
        ExportedClass fresh;
        fresh.install();
        c.spoil(fresh);
        const ClassExport out = export_class(fresh.t.files, false);
        EXPECT_FALSE(out.ok);
        // The reason is looked for within the message, not compared with the whole of it, because
        // the missing-file case gives just its opening words.
        EXPECT_NE(out.error.find(c.reason), std::string::npos) << out.error;
        EXPECT_TRUE(out.csv.empty());
    }
}

}  // namespace
}  // namespace kw

namespace kw {
namespace {

constexpr const char* LogHeader =
    "date,event,name,registered,label,minutes,correct,errors,lines,wpm,accuracy_pct,letter_wpm,"
    "number_wpm,symbol_wpm,keys_above_goal,keys_learnt,speed_goal,practice_goal_hours\r\n";

// The log for a spreadsheet: whole rows as written (quoting kept), the torn
// and damaged ones left out and said so; without a log, the header alone.
TEST(SessionLogExport, WritesTheWholeRowsAndSaysWhatWasLeftOut) {
    const test::TempDir dir;
    const Files files(dir.path());
    std::string note;
    // A folder without a log is no failure: the export succeeds, and the note tells why there are
    // no rows.
    ClassExport out = export_log(files, note);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.csv, LogHeader);
    EXPECT_NE(note.find("there is no session log in " + dir.path() + " yet"), std::string::npos);

    const std::string ann = "2026-12-21,session,\"Ann, \"\"A\"\"\",2026-09-01,This session,0.50,40,0,0,16,100,,,,1,4,30,3\r\n";
    const std::string bob = "2026-12-21,removed,Bob,2026-09-02,,,,,,,,,,,,,,\r\n";
    // Zed's line ends properly but has 3 of the 18 fields, and the last line breaks off without a
    // line end. Both count as left out, while Bob's row between them is kept.
    dir.write("KWJ.LOG", std::string(LogHeader) + ann + "2026-12-21,session,Zed\r\n" + bob +
                             "2026-12-22,test,Ann,2026-09-01,Pra");
    note.clear();
    out = export_log(files, note);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.csv, std::string(LogHeader) + ann + bob);
    EXPECT_EQ(note, "2 lines of the session log were torn or damaged and are left out.");

    // A wrong first line refuses the whole file instead of counting it as one more damaged line.
    dir.write("KWJ.LOG", "not a log\r\n");
    out = export_log(files, note);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, dir.path() + "/KWJ.LOG does not begin with the log's header row.");
}

}  // namespace
}  // namespace kw
