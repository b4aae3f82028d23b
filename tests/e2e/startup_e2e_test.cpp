// The real program in a real terminal: the fatal box left on the shell's
// screen, the instructor password, the screen modes, a window too small,
// and the terminal handed back on a signal.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

std::string program(const std::string& args = "") {
    return shell_quote(KW_PROGRAM) + (args.empty() ? "" : " " + args);
}

TEST(EndToEnd, MissingHelpFileLeavesItsBoxOnTheShellScreen) {
    ScratchDir dir;
    TmuxSession tmux;
    tmux.start(dir.path(), report_exit(program()));
    const PaneState s = tmux.expect_reported_exit(1);
    EXPECT_EQ(s.rows[9].substr(0, 21), "               \u2554\u2550");
    EXPECT_EQ(s.rows[10], "               \u2551 File KW.HLP  cannot be opened.  The files      \u2551");
    EXPECT_EQ(s.rows[11], "               \u2551 KW.HLP and KWJ.HIS must be in the folder the   \u2551");
    EXPECT_EQ(s.rows[12], "               \u2551 program was started in; keywright-install DIR  \u2551");
    EXPECT_EQ(s.rows[13], "               \u2551 makes them.                                    \u2551");
    // The shell's prompt comes below the bottom border, which stays whole.
    EXPECT_EQ(s.rows[14].substr(0, 21), "               \u255a\u2550") << dump(s);
    EXPECT_EQ(s.rows[14].substr(s.rows[14].size() - 3), "\u255d") << dump(s);
    EXPECT_EQ(s.rows[15], "[exit 1]") << dump(s);
}

// A pipe would hold the program in its open call with a blank screen, and
// a huge sparse file would be read whole; both end at once with the box.
TEST(EndToEnd, HistoryFileThatIsNotWhatItSeemsIsRefusedAtOnce) {
    struct Case {
        const char* what;
        bool fifo;  // else a sparse file of 64 GiB
        const char* box_line;
    };
    const Case cases[] = {
        {"a named pipe", true,
         "               \u2551 File KWJ.HIS is in this folder but cannot be   \u2551"},
        {"a huge sparse file", false,
         "               \u2551 File KWJ.HIS is damaged: it is not 15466 bytes \u2551"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        ASSERT_TRUE(install(dir.path(), "Teach"));
        const std::string history = dir.path() + "/KWJ.HIS";
        if (c.fifo) {
            ASSERT_EQ(std::remove(history.c_str()), 0);
            ASSERT_EQ(::mkfifo(history.c_str(), 0600), 0);
        } else {
            ASSERT_EQ(::truncate(history.c_str(), off_t{1} << 36), 0);
        }
        TmuxSession tmux;
        tmux.start(dir.path(), report_exit(program()));
        const PaneState s = tmux.expect_reported_exit(1);
        EXPECT_EQ(s.rows[10], c.box_line) << dump(s);
        EXPECT_EQ(s.rows[15], "[exit 1]") << dump(s);
    }
}

TEST(EndToEnd, WrongInstructorPasswordIsRefused) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    TmuxSession tmux;
    tmux.start(dir.path(), report_exit(program("-B wrong")));
    const PaneState s = tmux.expect_reported_exit(1);
    EXPECT_EQ(s.rows[12], "                   \u2551 Invalid password for Instructor Mode.  \u2551");
    EXPECT_EQ(s.rows[13].substr(0, 25), "                   \u255a\u2550") << dump(s);
    EXPECT_EQ(s.rows[14], "[exit 1]");
}

struct ScreenCase {
    const char* name;
    const char* term;
    const char* args;
    const char* env;
    bool colour;
};

// The case's name in test listings, instead of its bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class ScreenModes : public ::testing::TestWithParam<ScreenCase> {};

// The menu bar is drawn in colour, or in plain video in black and white,
// and Esc in the Main Menu ends the program with the terminal handed back.
TEST_P(ScreenModes, MainMenuAndQuit) {
    const ScreenCase& c = GetParam();
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    TmuxSession tmux(c.term);
    tmux.start(dir.path(), std::string(c.env) + " " + program(c.args));
    PaneState s = sign_in_new(tmux, "Ann");
    ASSERT_TRUE(has_row(s, "Lessons  Tests  Reports")) << dump(s);
    EXPECT_EQ(s.rows[0].substr(0, 10), " Main Menu");
    // The rule under the header is drawn with box glyphs in every locale.
    EXPECT_EQ(s.rows[1].substr(0, 6), "\u2550\u2550") << dump(s);
    // Magenta (the menu bar) and blue (the screen) appear only in colour.
    const std::string escaped = tmux.coloured_rows();
    const bool coloured =
        escaped.find("45m") != std::string::npos || escaped.find(";45") != std::string::npos ||
        escaped.find("44m") != std::string::npos || escaped.find(";44") != std::string::npos;
    EXPECT_EQ(coloured, c.colour) << escaped.substr(0, 400);
    tmux.send({"Escape"});
    // tmux may tell that the program ended before it has shown the last of
    // its output, the screen handed back; so that is waited for too.
    tmux.wait_for([](const PaneState& p) { return p.dead && !has_row(p, "Lessons  Tests"); }, 20,
                  "the program to end with the menus gone from the screen");
    tmux.expect_exit(0);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, ScreenModes,
    ::testing::Values(ScreenCase{"colour", "tmux-256color", "", "", true},
                      ScreenCase{"eight_colours", "screen", "", "", true},
                      ScreenCase{"black_and_white_option", "tmux-256color", "-B", "", false},
                      ScreenCase{"no_colour_variable", "tmux-256color", "", "NO_COLOR=1", false},
                      ScreenCase{"plain_c_locale", "tmux-256color", "", "LC_ALL=C LANG=C", true}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) { return std::string(param.param.name); });

TEST(EndToEnd, SmallWindowAsksToBeMadeLargerAndTheProgramCarriesOn) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    TmuxSession tmux;
    tmux.start(dir.path(), program(), 24, 80);
    PaneState s = tmux.wait_for_text("80 columns by 25 rows.");
    ASSERT_TRUE(has_row(s, "80 columns by 25 rows.")) << dump(s);
    tmux.resize(25, 80);
    s = tmux.wait_for_text("Press any key to begin.");
    EXPECT_TRUE(has_row(s, "Press any key to begin.")) << dump(s);
    EXPECT_TRUE(has_row(s, "Keywright (R) IV")) << dump(s);
    tmux.send({"Escape"});
    tmux.wait_for_text("Please type your name");
    tmux.send({"Escape"});
    tmux.expect_exit(0);
}

TEST(EndToEnd, TerminationSignalRestoresTheTerminal) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    TmuxSession tmux;
    tmux.start(dir.path(), report_exit(program()));
    ASSERT_TRUE(has_row(sign_in_new(tmux, "Ann"), "Lessons  Tests"));
    const int pid = tmux.program_pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const PaneState s = tmux.expect_reported_exit(143);
    EXPECT_FALSE(has_row(s, "Lessons  Tests")) << dump(s);
}

}  // namespace
}  // namespace kw::e2e
