// Start-up as the user meets it: the command line, the screen modes, the
// lock keys, the checks of the help and history files with their message
// boxes left on the shell's screen, and the instructor password check.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "apps/install.h"
#include "base/layout.h"
#include "platform/keys.h"
#include "records/history_file.h"
#include "shell/startup.h"
#include "support/browser_build.h"
#include "support/class_fixture.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;

// Starts the program on a fake machine over a temporary folder and checks what the user is left
// looking at. Helpers turn the ProgramEnded exception into a result: startup_ends and start run
// start-up alone, and run goes through the whole program and reports a failing status. A box from
// a refused start is read from the shell's screen, while a notice the program goes on from is read
// from the screen it is showing. The folder needs its help and history files before a start, or
// the start ends with the missing-file box. The command-line and layout-usage tests need no
// machine.
TEST(CommandLine, SplitsOptionAndPasswordLikeTheOldCommandLine) {
    struct Case {
        std::vector<std::string> args;
        char option;
        std::optional<std::string> password;
        bool ask_password = false;
    };
    // The first argument is an option when it begins with a dash, and the one after it is the
    // password even if it has a dash too, as in -B -x. Without a leading option the first argument
    // is the password and the rest is dropped. The letter i, in either case and on either side of
    // another letter, asks for the password and is not itself the option letter, so -iB still
    // gives B.
    const Case cases[] = {
        {{}, 0, std::nullopt},
        {{"-B"}, 'B', std::nullopt},
        {{"-b"}, 'b', std::nullopt},
        {{"-x"}, 'x', std::nullopt},
        {{"-"}, 0, std::nullopt},
        {{"secret"}, 0, "secret"},
        {{"-B", "secret"}, 'B', "secret"},
        {{"-B", "-x"}, 'B', "-x"},
        {{"secret", "-B"}, 0, "secret"},
        {{"secret", "more", "words"}, 0, "secret"},
        {{"-i"}, 0, std::nullopt, true},
        {{"-I"}, 0, std::nullopt, true},
        {{"-Bi"}, 'B', std::nullopt, true},
        {{"-iB"}, 'B', std::nullopt, true},
        {{"-i", "secret"}, 0, "secret", true},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const CommandLine line = parse_command_line(c.args);
        EXPECT_EQ(line.option_char, c.option);
        // No password is nullopt, not an empty string, and this comparison tells the two apart.
        EXPECT_EQ(line.instructor_password, c.password);
        EXPECT_EQ(line.ask_instructor_password, c.ask_password);
    }
}

// Runs start-up; true when the program ended during it.
bool startup_ends(test::TestProgram& t, const std::vector<std::string>& args) {
    // The exit status is not looked at here. Any other exception, such as a script that ran out,
    // passes through to the test.
    try {
        startup(t.program, parse_command_line(args));
    } catch (const ProgramEnded&) {
        return true;
    }
    return false;
}

// A program with an installation in its directory, started on the fake
// machine; runs until the program ends or the script runs dry.
class StartupTest : public ::testing::Test {
protected:
    // The default suits tests that do not care about the password. Tests of missing files skip
    // this call, as the folder starts without them.
    void install(const std::string& password = "abc") {
        ASSERT_TRUE(install_into(t.files, password).ok);
    }
    bool start(const std::vector<std::string>& args) { return startup_ends(t, args); }
    // Runs the whole program; true when it ended with a failure.
    bool run(const std::vector<std::string>& args) {
        // A return and an end with status 0 both give false, so a test that expects false accepts
        // either way of leaving without an error.
        try {
            run_program(t.program, parse_command_line(args));
        } catch (const ProgramEnded& end) {
            return end.status != 0;
        }
        return false;
    }
    // What the user's shell shows after the program has left its full screen; the boxes of a
    // refused start stay there.
    const Grid& shell_screen() { return t.machine.terminal.shell_screen; }

    test::TestProgram t;
};

TEST_F(StartupTest, MissingHelpFileIsNamedEvenWhenTheHistoryFileIsMissingToo) {
    // Nothing is installed, so both files are missing, and the box must name the help file.
    ASSERT_TRUE(start({}));
    ASSERT_TRUE(t.machine.terminal.printed_to_shell);
    EXPECT_FALSE(t.machine.terminal.full_screen);
    const Grid& g = shell_screen();
    // The box is 50 columns wide: 48 double lines between the two corners.
    EXPECT_EQ(row_text(g, 9, 15, 50), "\u2554" + [] { std::string s; for (int i = 0; i < 48; ++i) s += "\u2550"; return s; }() + "\u2557");
    EXPECT_EQ(row_text(g, 10, 15, 50), "\u2551 File KW.HLP  cannot be opened.  The files      \u2551");
    EXPECT_EQ(row_text(g, 11, 15, 50), "\u2551 KW.HLP and KWJ.HIS must be in the folder the   \u2551");
    EXPECT_EQ(row_text(g, 12, 15, 50), "\u2551 program was started in; keywright-install DIR  \u2551");
    EXPECT_EQ(row_text(g, 13, 15, 50), "\u2551 makes them.                                    \u2551");
    EXPECT_EQ(row_text(g, 14, 15, 1), "\u255a");
    // The shell's prompt comes below the bottom border, not over it.
    EXPECT_EQ(t.machine.terminal.shell_cursor_row, 15);
    EXPECT_EQ(t.machine.terminal.shell_cursor_col, 0);
    // 0x1F is white on blue inside the box; 0x07, the usual grey on black, shows that the shell's
    // screen around it was not painted over.
    EXPECT_EQ(attr_at(g, 10, 20), 0x1F);
    EXPECT_EQ(attr_at(g, 3, 3), 0x07);
}

TEST_F(StartupTest, MissingHistoryFileIsNamedWithOneBlankAfterIt) {
    // With a help file in place, the history file is the one that fails. Its name has seven
    // letters to the six of KW.HLP, so one blank follows it where the other has two, and the text
    // after it starts in the same column.
    t.dir.write("KW.HLP", "help ^\r\n");
    ASSERT_TRUE(start({}));
    EXPECT_EQ(row_text(shell_screen(), 10, 15, 50), "\u2551 File KWJ.HIS cannot be opened.  The files      \u2551");
}

TEST_F(StartupTest, HistoryFileOfTheWrongSizeIsRefusedAndLeftAlone) {
    install();
    const std::string good = t.dir.read(HISTORY_FILE_NAME);
    // The right size is 15466 bytes, so the last two sizes miss it by one on either side, and 0 is
    // an empty file.
    for (const std::size_t size : {std::size_t{0}, std::size_t{15111}, std::size_t{15465}, std::size_t{15467}}) {
        SCOPED_TRACE(size);
        test::TestProgram fresh;
        std::string damaged = good;
        // Cuts the good file short or pads it with x, so up to the cut the content is right and
        // the size is what gives it away.
        damaged.resize(size, 'x');
        fresh.dir.write("KW.HLP", "help ^\r\n");
        fresh.dir.write(HISTORY_FILE_NAME, damaged);
        EXPECT_TRUE(startup_ends(fresh, {}));
        EXPECT_NE(row_text(fresh.machine.terminal.shell_screen, 10).find("KWJ.HIS is damaged"), std::string::npos);
        // The damaged file must come through byte for byte, since a start that is refused may not
        // write over it.
        EXPECT_EQ(fresh.dir.read(HISTORY_FILE_NAME), damaged);
    }
}

// A pipe or a huge sparse file under a fixed name ends the program with the
// box at once: nothing waits for a writer or reads gigabytes.
TEST_F(StartupTest, FilesThatAreNotWhatTheySeemEndWithTheirBoxAtOnce) {
    KW_SKIP_IN_BROWSER_BUILD("its file system has no FIFOs and reads a sparse file back as empty");
    struct Case {
        const char* what;
        const char* name;
        bool fifo;  // else a sparse file of 64 GiB
        const char* box_line;
    };
    const Case cases[] = {
        {"the help file is a pipe", "KW.HLP", true,
         "\u2551 File KW.HLP is in this folder but cannot be    \u2551"},
        {"the history file is a pipe", "KWJ.HIS", true,
         "\u2551 File KWJ.HIS is in this folder but cannot be   \u2551"},
        {"the history file is huge", "KWJ.HIS", false,
         "\u2551 File KWJ.HIS is damaged: it is not 15466 bytes \u2551"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram fresh;
        ASSERT_TRUE(install_into(fresh.files, std::string("abc")).ok);
        const std::string path = fresh.dir.path() + "/" + c.name;
        if (c.fifo) {
            // mkfifo fails when the name is taken, so the installed file has to go first.
            ASSERT_EQ(std::remove(path.c_str()), 0);
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            // Growing a file by truncate adds a hole rather than data, so 2 to the 36th bytes, 64
            // GiB, take up almost no disk. The shift is done in off_t because 36 places are more
            // than a 32-bit int has.
            ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 36), 0);
        }
        EXPECT_TRUE(startup_ends(fresh, {}));
        EXPECT_EQ(row_text(fresh.machine.terminal.shell_screen, 10, 15, 50), c.box_line);
    }
}

// A file that is there but cannot be opened is not missing: the box gives
// the system's reason rather than send the user to make the files again.
// Returns the box's first two lines after the installed name is spoilt.
std::pair<std::string, std::string> box_after_spoiling(const char* name,
                                                       void (*spoil)(const std::string& path)) {
    test::TestProgram fresh;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(install_into(fresh.files, std::string("abc")).ok);
    spoil(fresh.dir.path() + "/" + name);
    EXPECT_TRUE(startup_ends(fresh, {}));
    const Grid& g = fresh.machine.terminal.shell_screen;
    // The third line is blank: the box ends with the reason and does not go on to tell the user
    // how to make the files.
    EXPECT_EQ(row_text(g, 12, 15, 50), "\u2551                                                \u2551");
    return {row_text(g, 10, 15, 50), row_text(g, 11, 15, 50)};
}

TEST(StartupRefusal, FileThatIsThereButIsNoFileGivesTheSystemsReason) {
    struct Case {
        const char* what;
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*spoil)(const std::string& path);
        const char* first_line;
        const char* second_line;
    };
    const Case cases[] = {
        {"the help file is a folder", "KW.HLP",
         [](const std::string& path) {
             // The installed file is removed first, as mkdir fails on a name that exists. A failed
             // ASSERT here leaves the lambda alone, not the test.
             ASSERT_EQ(std::remove(path.c_str()), 0);
             ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
         },
         "\u2551 File KW.HLP is in this folder but cannot be    \u2551",
         "\u2551 opened: not a regular file.                    \u2551"},
        {"the history file is a link to itself", "KWJ.HIS",
         [](const std::string& path) {
             ASSERT_EQ(std::remove(path.c_str()), 0);
             // Following a link that points to itself never reaches a file, and the system gives
             // up with ELOOP, which the C libraries word differently.
             ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
         },
         "\u2551 File KWJ.HIS is in this folder but cannot be   \u2551",
         KW_LIBC_WORDS("\u2551 opened: Too many levels of symbolic links.     \u2551",
                       "\u2551 opened: Symbolic link loop.                    \u2551")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [first, second] = box_after_spoiling(c.name, c.spoil);
        EXPECT_EQ(first, c.first_line);
        EXPECT_EQ(second, c.second_line);
    }
}

TEST(StartupRefusal, HistoryFileThisUserMayNotReadSaysPermissionDenied) {
    // Root reads the file whatever its mode, so the start would succeed and there would be no box
    // to check.
    if (::geteuid() == 0) GTEST_SKIP() << "needs a user who is not root: root may read any file";
    const auto [first, second] = box_after_spoiling(
        "KWJ.HIS", [](const std::string& path) { ASSERT_EQ(::chmod(path.c_str(), 0200), 0); });
    EXPECT_EQ(first, "\u2551 File KWJ.HIS is in this folder but cannot be   \u2551");
    EXPECT_EQ(second, "\u2551 opened: Permission denied.                     \u2551");
}

// What the folder holds, name and content, to show that a refused start
// wrote nothing.
std::map<std::string, std::string> folder(const test::TempDir& dir) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        found[name] = dir.read(name);
    }
    return found;
}

TEST_F(StartupTest, ASecondCopyInTheFolderIsTurnedAwayAndWritesNothing) {
    KW_SKIP_IN_BROWSER_BUILD(
        "flock locks nothing there; the page holds one tab per installation itself");
    install();
    // Stands in for the first copy of the program. The lock lasts as long as this object, so it
    // must outlive the loop below.
    Files first(t.dir.path());
    ASSERT_EQ(first.lock_installation(HISTORY_LOCK_NAME, HISTORY_FILE_NAME), LockStatus::LOCKED);
    // Taken after the lock, so that a lock file made by the first copy counts as already there.
    const auto before = folder(t.dir);
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"abc"}}) {
        SCOPED_TRACE(args.empty() ? "a student" : "the instructor");
        test::TestProgram second;
        // The second program borrows the fake machine of its own TestProgram but works on the
        // first one's folder. flock ties a lock to the opened file and not to the process, so two
        // Files objects in one test shut each other out as two programs would.
        Files beside(t.dir.path());
        Program program(second.machine.platform(), beside);
        bool ended = false;
        try {
            // Called directly instead of through startup_ends, because the exit status is checked
            // as well.
            startup(program, parse_command_line(args));
        } catch (const ProgramEnded& end) {
            ended = true;
            EXPECT_EQ(end.status, 1);
        }
        ASSERT_TRUE(ended);
        const Grid& g = second.machine.terminal.shell_screen;
        EXPECT_EQ(row_text(g, 10, 15, 50), "\u2551 Keywright IV is already running in this        \u2551");
        EXPECT_EQ(row_text(g, 11, 15, 50), "\u2551 folder, in another window or for another user. \u2551");
        EXPECT_EQ(row_text(g, 12, 15, 50), "\u2551 Only one copy at a time may use the class's    \u2551");
        EXPECT_EQ(row_text(g, 13, 15, 50), "\u2551 history; end the other one first.              \u2551");
        // Compared after each refusal, for the student's start and the instructor's alike.
        EXPECT_EQ(folder(t.dir), before);
    }
}

TEST_F(StartupTest, TheLockGoesWithTheProgramThatHeldIt) {
    KW_SKIP_IN_BROWSER_BUILD(
        "flock locks nothing there; the page holds one tab per installation itself");
    install();
    {
        // The inner block ends the first holder's life, and its lock with it, before the program
        // starts.
        Files first(t.dir.path());
        ASSERT_EQ(first.lock_installation(HISTORY_LOCK_NAME, HISTORY_FILE_NAME), LockStatus::LOCKED);
    }
    // Two leftovers of the kind an interrupted write leaves, the target's name with .new- and
    // eight characters after it. A.TST beside them has no such ending and must survive the
    // clearing.
    t.dir.write("KWJ.HIS.new-0k2m4p6r", "a save cut short");
    t.dir.write("A.TST.new-1a3b5c7d", "an encryption cut short");
    t.dir.write("A.TST", "the test itself");
    EXPECT_FALSE(start({}));
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() + "/KWJ.HIS.new-0k2m4p6r"))
        << "the copy of a save cut short goes once the lock is held";
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() + "/A.TST.new-1a3b5c7d"))
        << "so does the copy of an encryption cut short";
    EXPECT_EQ(t.dir.read("A.TST"), "the test itself");
    // A fresh Files object finds the lock taken, which shows that the program still holds it after
    // start-up has returned and not just while it checks the files.
    Files other(t.dir.path());
    EXPECT_EQ(other.lock_installation(HISTORY_LOCK_NAME, HISTORY_FILE_NAME), LockStatus::HELD_ELSEWHERE);
}

// A lock name that leads to a folder or a link could let a copy that finds
// it otherwise run beside this one: the start is refused and writes nothing.
TEST_F(StartupTest, ALockThatCannotBeTakenSafelyEndsTheStartWithItsBox) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a link to nothing",
         [](const std::string& p) { std::filesystem::create_symlink("gone", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram fresh;
        ASSERT_TRUE(install_into(fresh.files, std::string("abc")).ok);
        // Put in place after the install and before the start, so that start-up finds the name
        // already in use.
        c.make(fresh.dir.path() + "/KWJ.LCK");
        const std::string history = fresh.dir.read(HISTORY_FILE_NAME);
        EXPECT_TRUE(startup_ends(fresh, {}));
        const Grid& g = fresh.machine.terminal.shell_screen;
        EXPECT_EQ(row_text(g, 10, 15, 50), "\u2551 KWJ.LCK in this folder is not a plain file (a  \u2551");
        EXPECT_EQ(row_text(g, 11, 15, 50), "\u2551 folder or a link), so the lock that keeps a    \u2551");
        EXPECT_EQ(row_text(g, 12, 15, 50), "\u2551 second copy out cannot be taken safely.        \u2551");
        EXPECT_EQ(row_text(g, 13, 15, 50), "\u2551 Remove it; Keywright IV makes a new one.       \u2551");
        // The refusal comes before anything is written, so the history is unchanged.
        EXPECT_EQ(fresh.dir.read(HISTORY_FILE_NAME), history);
        // The folder or link must still be there, as the box leaves its removal to the user.
        // is_symlink looks at the link itself; exists would follow it to its missing target and
        // say false.
        EXPECT_TRUE(std::filesystem::is_symlink(fresh.dir.path() + "/KWJ.LCK") ||
                    std::filesystem::is_directory(fresh.dir.path() + "/KWJ.LCK"));
    }
}

// A history that cannot be saved from here is told at the start, before a
// session is spent on it; the program goes on once a key is pressed.
TEST_F(StartupTest, AHistoryThatCannotBeSavedIsToldBeforeTheSession) {
    struct Case {
        const char* what;
        mode_t mode;
        int create_error;
        const char* row_10;
        const char* row_11;
    };
    // The first case fails on the file's own mode. The second leaves the file writable with 0600
    // and fails the making of a new file beside it, so each notice has one cause.
    const Case cases[] = {
        {"a read-only file", 0400, 0, "\u2551 KWJ.HIS is read-only, so nothing done in this run can be \u2551",
         "\u2551 saved.  Press any key to continue.                       \u2551"},
        {"a folder that takes no copy", 0600, EACCES,
         "\u2551 KWJ.HIS cannot be saved safely here: the folder does not \u2551",
         "\u2551 let this user make files in it (Permission denied), so   \u2551"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram fresh;
        ASSERT_TRUE(install_into(fresh.files, std::string("abc")).ok);
        ASSERT_EQ(::chmod((fresh.dir.path() + "/KWJ.HIS").c_str(), c.mode), 0);
        // The fault stands in for a folder without write permission, so the folder itself can stay
        // as it is.
        fresh.files.faults.create_error = c.create_error;
        fresh.keys().script("x");
        // False here means that start-up went through: unlike the refusals above, this is a notice
        // and not an end, and so it is read from the screen being shown.
        EXPECT_FALSE(startup_ends(fresh, {}));
        EXPECT_EQ(row_text(fresh.machine.terminal.shown, 10, 10, 60), c.row_10);
        EXPECT_EQ(row_text(fresh.machine.terminal.shown, 11, 10, 60), c.row_11);
        EXPECT_TRUE(fresh.keys().script_done()) << "the notice waits for a key";
    }
}

TEST_F(StartupTest, FixedFileNamesAreFoundInAnyCase) {
    install();
    // Both names are changed after the install, one to small letters and one to mixed, and the
    // start must still find the two files.
    ASSERT_EQ(std::rename((t.dir.path() + "/KW.HLP").c_str(), (t.dir.path() + "/kw.hlp").c_str()), 0);
    ASSERT_EQ(std::rename((t.dir.path() + "/KWJ.HIS").c_str(), (t.dir.path() + "/Kwj.His").c_str()), 0);
    EXPECT_FALSE(start({}));
}

TEST_F(StartupTest, ScreenModeFollowsTheAdapterAndTheBOption) {
    struct Case {
        const char* name;
        int adapter_mode;
        std::vector<std::string> args;
        bool colour;
        int mode_set;
        std::uint8_t attr;
    };
    // A capital or small b turns colour off, and any other letter leaves it on. Both monochrome
    // adapter modes lead to VIDEO_MODE_MONO. In the last case the password comes first, so -B is
    // an extra argument and colour stays.
    const Case cases[] = {
        {"colour", VIDEO_MODE_CO80, {}, true, VIDEO_MODE_CO80, 0x1F},
        {"-B", VIDEO_MODE_CO80, {"-B"}, false, VIDEO_MODE_BW80, 0x07},
        {"-b", VIDEO_MODE_CO80, {"-b"}, false, VIDEO_MODE_BW80, 0x07},
        {"another option letter", VIDEO_MODE_CO80, {"-q"}, true, VIDEO_MODE_CO80, 0x1F},
        {"monochrome adapter", VIDEO_MODE_MONO, {}, false, VIDEO_MODE_MONO, 0x07},
        {"monochrome EGA mode", VIDEO_MODE_MONO_EGA, {}, false, VIDEO_MODE_MONO, 0x07},
        {"password first, -B ignored", VIDEO_MODE_CO80, {"abc", "-B"}, true, VIDEO_MODE_CO80, 0x1F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram fresh;
        ASSERT_TRUE(install_into(fresh.files, std::string("abc")).ok);
        // Set before start-up, which reads the adapter's mode to choose its own and to know what
        // to put back.
        fresh.machine.terminal.mode = c.adapter_mode;
        startup(fresh.program, parse_command_line(c.args));
        EXPECT_EQ(fresh.console().colour_mode, c.colour);
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_FALSE(fresh.machine.terminal.modes_set.empty());
        EXPECT_EQ(fresh.machine.terminal.modes_set.front(), c.mode_set);
        EXPECT_EQ(fresh.console().screen_attr, c.attr);
        // The last cell of the 80 by 25 screen, to show that the colour was laid down to the far
        // corner.
        EXPECT_EQ(attr_at(fresh.console().grid, 24, 79), c.attr);
        EXPECT_EQ(fresh.console().cursor_shape, CursorShape::HIDDEN);
        restore_screen(fresh.program);
        // The mode found at the start comes back, not the one the program chose: -B sets
        // VIDEO_MODE_BW80 and must leave VIDEO_MODE_CO80 behind.
        EXPECT_EQ(fresh.machine.terminal.modes_set.back(), c.adapter_mode);
        EXPECT_EQ(fresh.console().cursor_shape, CursorShape::UNDERLINE);
    }
}

TEST_F(StartupTest, CapsLockAndNumLockAreCleared) {
    install();
    // The extra bit 0x10 is neither of the two locks and has to survive, so the flags must be
    // masked and not set to zero.
    t.console().lock_flags = LOCK_CAPS | LOCK_NUM | 0x10;
    start({});
    EXPECT_EQ(t.console().lock_flags, 0x10u);
}

TEST_F(StartupTest, WrongInstructorPasswordEndsWithItsBox) {
    install("Abc");
    // The password given is the right one, apart from case, with a letter added, so a check of the
    // first letters alone would let it in.
    ASSERT_TRUE(run({"abcd"}));
    const Grid& g = shell_screen();
    EXPECT_EQ(row_text(g, 12, 19, 42), "\u2551 Invalid password for Instructor Mode.  \u2551");
    EXPECT_EQ(row_text(g, 13, 19, 1), "\u255a");
    EXPECT_EQ(t.machine.terminal.shell_cursor_row, 14);
}

TEST_F(StartupTest, InstructorPasswordMatchesInAnyCase) {
    install("Abc");
    t.keys().script("x wait:10 Esc");
    // Case differs in all three letters. The password stands after -B, so one start shows that the
    // option and the password are both obeyed.
    EXPECT_FALSE(run({"-B", "aBC"}));
    EXPECT_EQ(row_text(t.machine.terminal.shown, 0, 68, 11), " Instructor");
    EXPECT_FALSE(t.console().colour_mode);
}

TEST_F(StartupTest, StudentStartLeavesTheNameEmpty) {
    install();
    // An option letter by itself is not taken as a password, so this is a student's start, and the
    // name stays empty until someone signs in.
    EXPECT_FALSE(start({"-x"}));
    EXPECT_EQ(t.program.ctx.record.name.str(), "");
}

// --help in a folder says which layout its class learns and how to change it.
TEST(LayoutUsage, SaysWhichLayoutTheClassInTheFolderLearns) {
    struct Case {
        const char* what;
        bool history;
        const char* layout_file;  // nullptr: none
        const char* said;
    };
    // The text depends on two things: whether there is a history file, and what KWJ.LAY holds. A
    // name counts as whole only with its line end, so colemak without one is damaged and falls
    // back to QWERTY.
    const Case cases[] = {
        {"no class", false, nullptr,
         "No class in this folder.  A class learns the QWERTY keyboard layout unless\n"
         "keywright-install --layout qwerty|dvorak|colemak DIR chose another.\n"},
        {"a class that never chose", true, nullptr,
         "The class in this folder learns the QWERTY keyboard layout;\n"
         "keywright-install --layout qwerty|dvorak|colemak DIR changes it.\n"},
        {"a Dvorak class", true, "dvorak\n",
         "The class in this folder learns the Dvorak keyboard layout;\n"
         "keywright-install --layout qwerty|dvorak|colemak DIR changes it.\n"},
        {"a damaged choice", true, "colemak",
         "KWJ.LAY in this folder is damaged, so its class learns the QWERTY layout;\n"
         "keywright-install --layout qwerty|dvorak|colemak DIR chooses again.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        Files files(dir.path());
        if (c.history) {
            ASSERT_TRUE(install_into(files, std::string("abc")).ok);
        }
        // Written after the install, so that the content under test is what layout_usage finds.
        if (c.layout_file != nullptr) dir.write("KWJ.LAY", c.layout_file);
        EXPECT_EQ(layout_usage(files), c.said);
    }
}

// The layout file beside the history: read at every start, a missing one
// QWERTY without a word, a damaged one QWERTY with one notice that waits
// for a key, a changed one followed at the next start.
TEST(StartupLayout, TheLayoutFileIsReadAtEveryStartAndADamagedOneIsToldOnce) {
    struct Case {
        const char* what;
        // files and taught run side by side, one entry for each start, and must have the same
        // length.
        std::vector<const char*> files;  // KWJ.LAY at each start; nullptr: none
        std::vector<LayoutId> taught;
    };
    const Case cases[] = {
        {"missing", {nullptr}, {LayoutId::QWERTY}},
        {"Dvorak, then Colemak", {"dvorak\n", "colemak\n"}, {LayoutId::DVORAK, LayoutId::COLEMAK}},
        {"Colemak, then removed", {"colemak\n", nullptr}, {LayoutId::COLEMAK, LayoutId::QWERTY}},
        {"damaged, then mended", {"dvorak", "dvorak\n"}, {LayoutId::QWERTY, LayoutId::DVORAK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder outlives the separate starts below, so what changes between them is the
        // layout file.
        test::TempDir dir;
        {
            // The installer's Files object is gone before the first start and cannot hold anything
            // in the folder.
            Files files(dir.path());
            ASSERT_TRUE(install_into(files, std::string("abc")).ok);
        }
        for (std::size_t run = 0; run < c.files.size(); ++run) {
            SCOPED_TRACE(run);
            if (c.files[run] == nullptr) {
                dir.remove("KWJ.LAY");
            } else {
                dir.write("KWJ.LAY", c.files[run]);
            }
            // Machine, files and program are new for each start, as in a new process. Nothing
            // remembered from the run before can supply the layout, and that run's lock has gone
            // with its Files object.
            FakeMachine machine;
            Files files(dir.path());
            Program program(machine.platform(), files);
            // Judged as in the table above, by the missing line end. back() needs a string that is
            // not empty, so an empty layout file cannot be added as a case without changing this.
            const bool damaged = c.files[run] != nullptr && std::string(c.files[run]).back() != '\n';
            // A key is scripted just for the start that has a notice to dismiss; script_done below
            // then shows that the notice took it.
            machine.keyboard.script(damaged ? "x" : "");
            startup(program, parse_command_line({}));
            EXPECT_EQ(program.ctx.layout->id, c.taught[run]);
            const Grid& shown = machine.terminal.shown;
            if (damaged) {
                EXPECT_EQ(row_text(shown, 10, 10, 60), "\u2551 KWJ.LAY is damaged, so the class is taught on the QWERTY \u2551");
                EXPECT_EQ(row_text(shown, 11, 10, 60), "\u2551 layout.  keywright-install --layout chooses the layout   \u2551");
                EXPECT_EQ(row_text(shown, 12, 10, 60), "\u2551 again.  Press any key to continue.                       \u2551");
                EXPECT_TRUE(machine.keyboard.script_done()) << "the notice waits for a key";
            } else {
                // A missing or good layout file is passed over in silence, so its name must not be
                // anywhere on the screen.
                EXPECT_EQ(test::find_row(shown, "KWJ.LAY"), -1);
            }
        }
    }
}

}  // namespace
}  // namespace kw
