// The real keywright-export: the class's results as CSV on standard output
// while the history file stays as it was, the session log and the class
// report, and a damaged file refused with a message and exit status 1.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "e2e/tmux_session.h"
#include "platform/files.h"
#include "records/history_file.h"
#include "records/history_store.h"

namespace kw::e2e {
namespace {

// Runs the built exporter through the shell on a freshly installed class and checks its exit
// status, standard output and standard error. Each command's outcome comes back from run_export as
// an ExportRun, and the test uses one class folder throughout. The order matters: a student is
// written first, the exports follow, and the history file is cut short only after them, because
// nothing restores it.
struct ExportRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The shell gets args as it stands, so callers quote folder names themselves. Both capture files
// lie in dir and are overwritten by the next run, hence their text is read back at once. Status is
// -1 when the shell did not exit normally.
ExportRun run_export(const std::string& dir, const std::string& args) {
    const std::string out = dir + "/export.out";
    const std::string err = dir + "/export.err";
    const std::string command =
        shell_quote(KW_EXPORTER) + " " + args + " >" + shell_quote(out) + " 2>" + shell_quote(err);
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
}

TEST(ExportEndToEnd, WritesTheClassAsCsvAndRefusesADamagedFile) {
    ScratchDir dir;
    const std::string class_dir = dir.path() + "/class";
    ASSERT_TRUE(install(class_dir, "Teach"));
    Files files(class_dir);
    ASSERT_TRUE(edit_history(files, [](HistoryImage& image) {
                    StudentRecord zoe = read_student_record(record_block(image, 0), QwertyLayout);
                    zoe.name = "Zoe";
                    // 120 keystrokes in 6000 hundredths of a second make 1.00 minutes and, at five
                    // keystrokes a word, 24 WPM: the figures expected in the CSV row.
                    zoe.results[RESULT_SLOT_HISTORY].correct = 120;
                    zoe.results[RESULT_SLOT_HISTORY].time = 6000;
                    write_student_record(zoe, record_block(image, 0), QwertyLayout);
                    return WriteResult{};
                }).ok());
    // Taken after the edit, so that the later comparisons show only changes made by the exporter.
    const std::string history = read_file(class_dir + "/KWJ.HIS");

    ExportRun run = run_export(dir.path(), shell_quote(class_dir));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "name,slot,label,date,minutes,correct,errors,lines,wpm,accuracy_pct,letter_wpm,"
              "number_wpm,symbol_wpm,"
              "keys_above_goal\r\n"
              "Zoe,9,All lessons,,1.00,120,0,0,24,100,,,,0\r\n");
    EXPECT_EQ(read_file(class_dir + "/KWJ.HIS"), history);

    run = run_export(dir.path(), "--keys " + shell_quote(class_dir));
    EXPECT_EQ(run.status, 0) << run.err;
    // Zoe's totals were set without touching her key counts, so the row for a has zeros and its
    // seven last columns stay blank.
    EXPECT_NE(run.out.find("Zoe,key,a,,0.00,0,0,,,,,,,\r\n"), std::string::npos);

    // The installer's log holds its header row alone.
    run = run_export(dir.path(), "--log " + shell_quote(class_dir));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "date,event,name,registered,label,minutes,correct,errors,lines,wpm,accuracy_pct,"
              "letter_wpm,number_wpm,symbol_wpm,keys_above_goal,keys_learnt,speed_goal,"
              "practice_goal_hours\r\n");
    EXPECT_EQ(run_export(dir.path(), "--keys --log").status, 2);
    EXPECT_EQ(run_export(dir.path(), "--log --html").status, 2);

    // The class report: a page with Zoe's section, and no timeline yet.
    run = run_export(dir.path(), "--html " + shell_quote(class_dir));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(run.out.find("<section class=\"student\" id=\"student-0\">\n<h2>Zoe</h2>"),
              std::string::npos);
    EXPECT_NE(run.out.find("No session has been saved since the session log began"), std::string::npos);
    EXPECT_EQ(read_file(class_dir + "/KWJ.HIS"), history);

    // Drops the last 466 of 15466 bytes; the message must give both sizes.
    ASSERT_EQ(std::system(("truncate -s 15000 " + shell_quote(class_dir + "/KWJ.HIS")).c_str()), 0);
    run = run_export(dir.path(), shell_quote(class_dir));
    EXPECT_EQ(run.status, 1);
    // The refusal comes before any output, so not even the header row is written.
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("KWJ.HIS is damaged: it is 15000 bytes long, not 15466."),
              std::string::npos)
        << run.err;

    run = run_export(dir.path(), "--bogus");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: keywright-export"), std::string::npos);
}

}  // namespace
}  // namespace kw::e2e
