// Instructor mode on the test machine: the password at the start (in any
// case, never longer than five characters, or asked for in a secret box),
// the student picker, changing the instructor's or a student's password,
// removing a student, and the report actions that pick a student once and
// go round the reports.
#include <gtest/gtest.h>

#include <string>

#include "records/history_file.h"
#include "records/history_store.h"
#include "records/password.h"
#include "shell/instructor.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

using test::row_text;
using test::screen_has;
using test::trimmed_row;

// Tests either run the whole program through run_program_with or call one action directly after
// install. Keys come from a script set beforehand, and the results are read back from the screen,
// the program's state and the history file.
class InstructorTest : public ::testing::Test {
protected:
    // The class on file with the instructor's password "Teach", loaded as
    // start-up loads it.
    void install(const std::vector<test::EnrolledStudent>& students) {
        test::install_class(t, students);
        // The header is decoded from the file just written, so this has to follow install_class.
        t.program.ctx.header = read_history_header(header_block(load_history(t.files)->image));
        // Picking a student puts that student's name here, so tests that go on as the instructor
        // after a pick set it back by hand.
        t.program.ctx.record.name = INSTRUCTOR_NAME;
    }
    // Runs the whole program; the exit status, or -1 when the script ended
    // on a screen waiting for a key.
    int run_program_with(const std::vector<std::string>& args, const char* keys) {
        t.keys().script(keys);
        try {
            run_program(t.program, parse_command_line(args));
        } catch (const ProgramEnded& end) {
            return end.status;
        } catch (const ScriptEnded&) {
            return -1;
        }
        // Reached only if run_program returns without throwing; -2 matches no status the tests
        // expect, so such a return fails them.
        return -2;
    }
    const Grid& shown() { return t.machine.terminal.shown; }
    // Returns a copy, so a text taken before an action can be compared with the file afterwards.
    std::string history() { return t.dir.read(HISTORY_FILE_NAME); }

    // Googletest builds a new fixture for each test, so files and scripts don't carry over. Tests
    // that start the program once per case make their own machine inside the loop.
    test::TestProgram t;
};

TEST_F(InstructorTest, PasswordMatchesInAnyCaseButNeverALongerText) {
    struct Case {
        const char* password;
        bool accepted;
    };
    // "teachx" begins with the password and "tea" is the beginning of it, so a match on a common
    // prefix would wrongly accept one or the other.
    const Case cases[] = {
        {"Teach", true}, {"teach", true}, {"TEACH", true}, {"teachx", false}, {"tea", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        test::TestProgram fresh;
        test::install_class(fresh, {});
        fresh.keys().script("x wait:10 Esc");
        // Stays -2 if the program returns without ending itself, which fails both the 0 and the 1
        // expected below.
        int status = -2;
        try {
            run_program(fresh.program, parse_command_line({c.password}));
        } catch (const ProgramEnded& end) {
            status = end.status;
        }
        if (c.accepted) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(trimmed_row(fresh.machine.terminal.shown, 3),
                      "Encrypt  Reports  Password  Delete  Help  Quit");
            EXPECT_EQ(row_text(fresh.machine.terminal.shown, 0, 68, 11), " Instructor");
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(screen_has(fresh.machine.terminal.shell_screen,
                                   "Invalid password for Instructor Mode."));
        }
    }
}

TEST_F(InstructorTest, DashIAsksForThePasswordWithoutShowingIt) {
    install({});
    // With this set, running out of keys throws ScriptEnded. The text has no Enter after it, so
    // the password box is still open and can be examined.
    t.keys().stop_at_end = true;
    EXPECT_EQ(run_program_with({"-i"}, "text:teach"), -1);
    EXPECT_EQ(row_text(shown(), 0, 0, 16), " Instructor Mode");
    EXPECT_TRUE(screen_has(shown(), "Please enter the instructor password"));
    EXPECT_TRUE(screen_has(shown(), "*****"));
    EXPECT_FALSE(screen_has(shown(), "teach"));
}

TEST_F(InstructorTest, DashIPasswordIsCheckedByTheSameRule) {
    struct Case {
        const char* keys;
        int status;
        bool menus;
    };
    // Four letters are too few. A sixth key never gets into the box, so "teachx" leaves "teach"
    // and is accepted here, though the same text on the command line is refused. Esc leaves with
    // status 0, not as a wrong password.
    const Case cases[] = {
        {"text:TeAcH Enter x wait:10 Esc", 0, true},
        {"text:teac Enter", 1, false},
        // The box holds five characters; the sixth is refused.
        {"text:teachx Enter x wait:10 Esc", 0, true},
        {"Esc", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram fresh;
        test::install_class(fresh, {});
        fresh.keys().script(c.keys);
        int status = -2;
        try {
            run_program(fresh.program, parse_command_line({"-Bi"}));
        } catch (const ProgramEnded& end) {
            status = end.status;
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(screen_has(fresh.machine.terminal.shown, "Encrypt  Reports  Password"), c.menus);
        // Checked for every case, so the B in "-Bi" has to take effect even when the run ends at
        // the password box.
        EXPECT_FALSE(fresh.console().colour_mode);
    }
}

TEST_F(InstructorTest, PickerWithoutStudentsSaysSoButStillOffersTheInstructor) {
    install({});
    t.keys().script("x");
    EXPECT_EQ(pick_student(t.program), -1);
    const Grid& g = t.console().grid;
    EXPECT_EQ(row_text(g, 11, 20, 39), "║ There are no students on file.      ║");
    EXPECT_EQ(trimmed_row(g, 24), "                           Press any key to continue.");
    // Shows that the message waited for the x and took it, rather than returning at once.
    EXPECT_TRUE(t.keys().script_done());

    // The instructor is the first row of this list, so Enter alone chooses it even with no
    // students.
    t.keys().script("Enter");
    EXPECT_EQ(pick_password_owner(t.program), PasswordOwner::instructor());
}

TEST_F(InstructorTest, PickerLoadsTheChosenStudentOnlyWithoutTheInstructor) {
    install({{"Ann"}, {"Bob"}, {"Cy"}});
    t.keys().script("Down Enter");
    EXPECT_EQ(pick_student(t.program), 1);
    EXPECT_EQ(t.program.ctx.record.name.str(), "Bob");
    // This entry follows the loaded record, not the list order: picking Bob at index 1 puts Bob
    // here, not Ann.
    EXPECT_EQ(t.program.instructor.names[0], "Bob");

    t.program.ctx.record.name = INSTRUCTOR_NAME;
    t.keys().script("Down Down Down Enter");
    // The instructor takes row 0, so three Downs reach row 3, which is Cy, student index 2. The
    // returned index doesn't count the instructor's row.
    EXPECT_EQ(pick_password_owner(t.program), PasswordOwner::student(2));
    // Choosing whose password to change must not load that student over the work record.
    EXPECT_EQ(t.program.ctx.record.name.str(), INSTRUCTOR_NAME);
    EXPECT_EQ(t.program.instructor.names[0], INSTRUCTOR_NAME);
}

TEST_F(InstructorTest, PasswordChangeGoesToTheFileAndToMemoryAtOnce) {
    install({{"Ann", "old"}, {"Bob"}});
    // Ann's record is in the work buffer from an earlier report.
    t.keys().script("Enter");
    ASSERT_EQ(pick_student(t.program), 0);
    // Only the name goes back to the instructor; the rest of the work record is still Ann's. That
    // lets the test see whether the change also reaches the copy in memory.
    t.program.ctx.record.name = INSTRUCTOR_NAME;

    std::string before = history();
    t.keys().script("Down Enter text:abc Enter x");
    change_password(t.program);
    StudentRecord ann = test::record_on_file(t, 0);
    EXPECT_TRUE(password_matches(ann.password, "ABC"));
    EXPECT_TRUE(password_matches(t.program.ctx.record.password, "abc"));
    // Nothing else of the file changed.
    std::string after = history();
    // Puts the old password bytes back so that the whole file can be compared in one go.
    // REC_PASSWORD serves as a file offset here because Ann is in slot 0, at the start of the
    // file; another student would need the offset of their own block added.
    for (std::size_t i = REC_PASSWORD; i < REC_PASSWORD + PASSWORD_BYTES; ++i) after[i] = before[i];
    EXPECT_EQ(after, before);

    t.keys().script("Enter text:new Enter x");
    change_password(t.program);
    EXPECT_TRUE(password_matches(t.program.ctx.header.teacher_password, "NEW"));
    // Read again from disk, since the check above sees only the header held in memory.
    const HistoryHeader on_file = read_history_header(header_block(load_history(t.files)->image));
    EXPECT_TRUE(password_matches(on_file.teacher_password, "new"));
}

TEST_F(InstructorTest, PasswordEntryAsksForTheNewOneAndEscChangesNothing) {
    install({{"Ann", "old"}});
    // Taken once for both attempts, so neither the one cut off while typing nor the one left with
    // Esc may write to the file.
    const std::string before = history();
    t.keys().stop_at_end = true;
    t.keys().script("Down Enter text:ab");
    EXPECT_THROW(change_password(t.program), ScriptEnded);
    EXPECT_TRUE(screen_has(shown(), "Please type your new password"));
    EXPECT_TRUE(screen_has(shown(), "**"));
    EXPECT_EQ(trimmed_row(shown(), 24), "                                Esc -> Main Menu");

    t.keys().stop_at_end = false;
    // An empty password is not taken; Esc leaves.
    t.keys().script("Down Enter Enter Esc");
    change_password(t.program);
    EXPECT_EQ(history(), before);
    // If the Enter on the empty box had closed it, the Esc would be left unread and this would
    // fail.
    EXPECT_TRUE(t.keys().script_done());
}

TEST_F(InstructorTest, RemovingTheOnlyStudentLeavesTheBlankTemplate) {
    install({{"Ann"}});
    t.keys().script("wait:1 Enter");
    remove_student_action(t.program, "Main Menu");
    const auto image = load_history(t.files)->image;
    const ConstBytes slot0 = record_block(image, 0);
    const ConstBytes slot8 = record_block(image, TEMPLATE_SLOT);
    // Compares slot 0 with the template byte for byte, so data left behind in any field fails, not
    // just a remaining name. The three-iterator form reads as many bytes from slot 8 as slot 0
    // has, so the blocks must be of equal size.
    EXPECT_TRUE(std::equal(slot0.begin(), slot0.end(), slot8.begin()));
    EXPECT_EQ(row_text(shown(), 9, 28, 3), "Ann");
    EXPECT_EQ(row_text(shown(), 10, 28, 19), "is being deleted...");
    EXPECT_EQ(row_text(shown(), 8, 26, 1), "╔");
    EXPECT_EQ(row_text(shown(), 11, 54, 1), "╝");
    // The removed student must not stay behind as the current name.
    EXPECT_EQ(t.program.ctx.record.name.str(), INSTRUCTOR_NAME);

    t.keys().script("x");
    EXPECT_EQ(pick_student(t.program), -1);
    EXPECT_TRUE(screen_has(t.console().grid, "There are no students on file."));
}

TEST_F(InstructorTest, RemovingAStudentKeepsTheOthersInOrder) {
    install({{"Ann"}, {"Bob"}, {"Cy"}});
    t.keys().script("wait:1 Down Enter");
    remove_student_action(t.program, "Main Menu");
    EXPECT_EQ(test::record_on_file(t, 0).name.str(), "Ann");
    // Cy moves from slot 2 into the gap at slot 1, and slot 2 is left without a name, so the
    // students on file stay contiguous.
    EXPECT_EQ(test::record_on_file(t, 1).name.str(), "Cy");
    EXPECT_EQ(test::record_on_file(t, 2).name.str(), "");
    EXPECT_EQ(row_text(t.console().grid, 0, 0, 30), " Remove a student from history");
}

class InstructorReportsTest : public InstructorTest {
protected:
    void SetUp() override {
        install({{"Ann"}, {"Bob"}});
        const WriteResult saved = edit_history(t.files, [](HistoryImage& image) {
            // This is a decoded copy, so the changes reach the image only through
            // write_student_record at the end.
            StudentRecord bob = read_student_record(record_block(image, 1), QwertyLayout);
            bob.results[RESULT_SLOT_HISTORY].correct = 100;
            // Times are in hundredths of a second: 100 keystrokes in 6000 are 100 x 1200 / 6000 =
            // 20 WPM. Only Bob gets figures, so the tests pick him, the second student.
            bob.results[RESULT_SLOT_HISTORY].time = 6000;
            bob.key_correct[0] = 50;
            bob.key_time[0] = 1200;
            write_student_record(bob, record_block(image, 1), QwertyLayout);
            return WriteResult{};
        });
        ASSERT_TRUE(saved.ok());
        // The scripts start with the letter of a report, so no help screen may come up first and
        // take that key.
        t.program.menus.first_menu_help = false;
    }
    // The instructor's Reports Menu; false when the script ended on a
    // screen waiting for a key.
    bool run_reports(const char* keys) {
        t.keys().script(keys);
        t.keys().stop_at_end = true;
        try {
            // Returns only when the menu is left, so true means that the keys led out of the
            // Reports Menu.
            menu_run(t.program, MENU_INSTRUCTOR_REPORTS, MENU_INSTRUCTOR_MAIN);
        } catch (const ScriptEnded&) {
            return false;
        }
        return true;
    }
};

TEST_F(InstructorReportsTest, ReportIsOfThePickedStudentUnderTheReportsMenusPrompt) {
    ASSERT_FALSE(run_reports("P wait:1 Down Enter"));
    EXPECT_EQ(row_text(shown(), 0, 0, 16), " Progress Report");
    // The picked student's name has replaced the instructor's at the right end of the title row.
    EXPECT_EQ(row_text(shown(), 0, 75, 5), " Bob ");
    EXPECT_EQ(trimmed_row(shown(), 24),
              "               Esc -> Reports Menu,  any other key -> Speed Graph");
    EXPECT_EQ(row_text(shown(), 11, 5, 11), "All lessons");
}

TEST_F(InstructorReportsTest, AnyKeyGoesOnWithTheSameStudentAndEscBreaksTheChain) {
    // The speed graph follows without a second question.
    ASSERT_FALSE(run_reports("P wait:1 Down Enter x"));
    EXPECT_EQ(row_text(shown(), 0, 0, 12), " Speed Graph");
    EXPECT_EQ(row_text(shown(), 0, 75, 5), " Bob ");
    EXPECT_EQ(row_text(shown(), 12, 4, 1), "▒");
    // "correct name" is part of the picker's question, so its absence shows that the report went
    // straight on with Bob.
    EXPECT_FALSE(screen_has(shown(), "correct name"));

    // After Esc the Reports Menu is back, named for the instructor, and the
    // next report asks again.
    ASSERT_FALSE(run_reports("P wait:1 Down Enter x wait:1 Esc wait:1 S"));
    EXPECT_EQ(row_text(shown(), 0, 0, 12), " Speed Graph");
    EXPECT_EQ(row_text(shown(), 0, 68, 11), " Instructor");
    EXPECT_TRUE(screen_has(shown(), "correct name"));
    // Esc has to clear this flag, or the S that follows would reuse Bob without asking.
    EXPECT_FALSE(t.program.instructor.report_chain);
}

TEST_F(InstructorReportsTest, EscAtThePickerStaysInTheReportsMenu) {
    // The first Esc closes only the picker and the second leaves the menu. If the first left both,
    // the second would remain unread and the script_done check would fail.
    EXPECT_TRUE(run_reports("P wait:1 Esc wait:1 Esc"));
    EXPECT_TRUE(t.keys().script_done());
    EXPECT_EQ(t.program.ctx.record.name.str(), INSTRUCTOR_NAME);
}

}  // namespace
}  // namespace kw
