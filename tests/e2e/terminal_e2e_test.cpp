// The real program and its terminal: a terminal that goes away without a
// hang-up signal, standard streams and terminal types it cannot use, --help
// and --version, a stop and a continue, and a window made too small in the
// middle of a lesson line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <csignal>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_program.h"
#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

struct HangUpCase {
    const char* name;
    HangUpSignal signal;
};

void PrintTo(const HangUpCase& c, std::ostream* out) { *out << c.name; }

class HangUp : public ::testing::TestWithParam<HangUpCase> {};

// The window closes, and no hang-up signal reaches the program: it must see
// the end of its terminal itself, end as the signal would, and not spin.
TEST_P(HangUp, TerminalGoingAwayEndsTheProgram) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    const std::string log = dir.path() + "/stderr.log";
    PtyOptions options;
    options.directory = dir.path();
    options.environment = {"KEYWRIGHT_STDERR_LOG=" + log};
    options.stderr_file = log;
    options.hang_up = GetParam().signal;
    PtyProgram program(KW_PROGRAM, options);
    ASSERT_TRUE(program.read_until("Press any key to begin.")) << program.output();

    const double cpu_before = program.cpu_seconds();
    program.close_terminal();
    const auto end = program.wait_exit(1.0);
    ASSERT_TRUE(end.has_value()) << "the program was still running a second after its terminal went away";
    EXPECT_EQ(end->status, 129);
    // Ending takes a few hundredths of a second of CPU; spinning on the
    // dead terminal would take all of the second.
    EXPECT_LT(end->cpu_seconds - cpu_before, 0.3);
    EXPECT_EQ(sanitizer_report(log), "");
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, HangUp,
                         ::testing::Values(HangUpCase{"signal_ignored", HangUpSignal::IGNORED},
                                           HangUpCase{"signal_blocked", HangUpSignal::BLOCKED}),
                         [](const ::testing::TestParamInfo<HangUpCase>& param) { return std::string(param.param.name); });

struct RefusalCase {
    const char* name;
    bool stdin_from_null;
    bool stdout_to_file;
    const char* term;  // nullptr: TERM unset
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class TerminalRefused : public ::testing::TestWithParam<RefusalCase> {};

// Before it takes the terminal the program makes sure it has one it can
// draw on; otherwise it says why in one line and ends at once, touching
// neither the terminal nor the file its output goes to.
TEST_P(TerminalRefused, OneLineOnStandardErrorAndStatusOne) {
    const RefusalCase& c = GetParam();
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    PtyOptions options;
    options.directory = dir.path();
    options.environment = {c.term == nullptr ? std::string("TERM") : std::string("TERM=") + c.term};
    options.stdin_from_null = c.stdin_from_null;
    options.stdout_file = c.stdout_to_file ? dir.path() + "/stdout" : "";
    options.stderr_file = dir.path() + "/stderr";
    PtyProgram program(KW_PROGRAM, options);
    const auto end = program.wait_exit(10);
    ASSERT_TRUE(end.has_value()) << "the program did not end";
    EXPECT_EQ(end->status, 1);
    EXPECT_EQ(read_file(dir.path() + "/stderr"), std::string(c.message) + "\n");
    EXPECT_EQ(program.output(), "");
    if (c.stdout_to_file) {
        EXPECT_EQ(read_file(dir.path() + "/stdout"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, TerminalRefused,
    ::testing::Values(
        RefusalCase{"stdin_not_a_terminal", true, false, "tmux-256color", "keywright: standard input is not a terminal"},
        RefusalCase{"stdout_not_a_terminal", false, true, "tmux-256color",
                    "keywright: standard output is not a terminal"},
        RefusalCase{"term_unset", false, false, nullptr, "keywright: no terminal type; set TERM"},
        RefusalCase{"term_unknown", false, false, "foo", "keywright: unknown terminal type 'foo'; set TERM"},
        RefusalCase{"term_dumb", false, false, "dumb", "keywright: terminal type 'dumb' cannot move the cursor; set TERM"}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

struct InfoCase {
    const char* name;
    const char* program;
    const char* argument;
    const char* expected_start;
    // Every option and argument the usage must name, each as it is typed.
    std::vector<std::string> mentions = {};
};

void PrintTo(const InfoCase& c, std::ostream* out) { *out << c.name; }

class HelpAndVersion : public ::testing::TestWithParam<InfoCase> {};

// --help and --version print on the terminal as any command's text does,
// with no escape sequence, and end with status 0.
TEST_P(HelpAndVersion, PrintAndExitWithoutTouchingTheScreen) {
    const InfoCase& c = GetParam();
    ScratchDir dir;
    PtyOptions options;
    options.directory = dir.path();
    options.args = {c.argument};
    PtyProgram program(c.program, options);
    const auto end = program.wait_exit(10);
    ASSERT_TRUE(end.has_value()) << "the program did not end";
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(program.output().rfind(c.expected_start, 0), 0u) << program.output();
    EXPECT_EQ(program.output().find('\x1b'), std::string::npos) << program.output();
    for (const std::string& word : c.mentions)
        EXPECT_NE(program.output().find(word), std::string::npos) << word << " in\n" << program.output();
    // The lines fit a terminal of 80 columns; the text is ASCII, so a
    // byte is a column.
    std::size_t line_start = 0;
    while (line_start < program.output().size()) {
        const std::size_t line_end = program.output().find("\r\n", line_start);
        const std::size_t length = (line_end == std::string::npos ? program.output().size() : line_end) - line_start;
        EXPECT_LE(length, 80u) << program.output().substr(line_start, length);
        if (line_end == std::string::npos) break;
        line_start = line_end + 2;
    }
    // Nothing was made in the directory (the installer would otherwise take
    // the argument as one).
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

const InfoCase InfoCases[] = {
    {"program_help", KW_PROGRAM, "--help", "usage: keywright [-B] [-i] [INSTRUCTOR-PASSWORD]\r\n",
     {"  -B ", "  -i ", "  INSTRUCTOR-PASSWORD ", "--help", "--version", "NO_COLOR", "ESCDELAY",
      "KW_AUDIO_DEVICE", "KEYWRIGHT_STDERR_LOG",
      "No class in this folder.  A class learns the QWERTY keyboard layout unless\r\n"
      "keywright-install --layout qwerty|dvorak|colemak DIR chose another.\r\n"}},
    {"program_version", KW_PROGRAM, "--version", "keywright (Keywright IV) 4.0\r\n"},
    {"installer_help", KW_INSTALLER, "--help", "usage: keywright-install [--layout qwerty|dvorak|colemak] [--yes] DIRECTORY\r\n",
     {"  DIRECTORY ", "  --layout NAME ", "  --yes ", "--help", "--version", "KEYWRIGHT_INSTRUCTOR_PASSWORD"}},
    {"installer_version", KW_INSTALLER, "--version", "keywright-install (Keywright IV) 4.0\r\n"},
    {"exporter_help", KW_EXPORTER, "--help", "usage: keywright-export [--keys | --log | --html] [DIR]\r\n",
     {"  DIR ", "  --keys ", "--help", "--version"}},
    {"exporter_version", KW_EXPORTER, "--version", "keywright-export (Keywright IV) 4.0\r\n"},
#ifdef KW_SAMPLE
    {"sample_help", KW_SAMPLE, "--help", "usage: keywright-sample [--layout NAME] [--key-level N]",
     {"--layout NAME", "--key-level N", "--width W", "--lines K", "--seed S", "--help", "--version"}},
    {"sample_version", KW_SAMPLE, "--version", "keywright-sample (Keywright IV) 4.0\r\n"},
#endif
};

INSTANTIATE_TEST_SUITE_P(EndToEnd, HelpAndVersion, ::testing::ValuesIn(InfoCases),
                         [](const ::testing::TestParamInfo<InfoCase>& param) { return std::string(param.param.name); });

struct StopCase {
    const char* name;
    int signal;
    bool hands_back;  // the program can give the terminal back before it stops
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopAndContinue : public ::testing::TestWithParam<StopCase> {};

// kill -TSTP (or -STOP) and fg from an interactive shell: on its return the
// program sets its terminal modes again and sends the whole screen, without
// waiting for a key. Given the chance, it hands the terminal back while it
// is stopped.
TEST_P(StopAndContinue, RedrawTheWholeScreen) {
    const StopCase& c = GetParam();
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    TmuxSession tmux;
    tmux.start_shell(dir.path());
    tmux.wait_for_text("$ ");
    tmux.type(shell_quote(KW_PROGRAM) + " 2>>\"$KEYWRIGHT_STDERR_LOG\"");
    tmux.send({"Enter"});
    PaneState s = sign_in_new(tmux, "Ann");
    ASSERT_TRUE(has_row(s, "Lessons  Tests  Reports")) << dump(s);

    const int pid = tmux.program_pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, c.signal), 0);
    s = tmux.wait_for_text("Stopped");
    ASSERT_TRUE(has_row(s, "Stopped")) << dump(s);
    if (c.hands_back) {
        EXPECT_FALSE(has_row(s, "Lessons  Tests  Reports")) << dump(s);
    }

    tmux.type("fg");
    tmux.send({"Enter"});
    s = tmux.wait_for([](const PaneState& p) {
        return p.rows[0].find("Main Menu") != std::string::npos && p.rows[3].find("Lessons  Tests") != std::string::npos &&
               p.rows[24].find("Exit Keywright IV") != std::string::npos;
    });
    EXPECT_NE(s.rows[0].find("Main Menu"), std::string::npos) << dump(s);
    EXPECT_NE(s.rows[1].find("\u2550\u2550\u2550"), std::string::npos) << dump(s);
    EXPECT_NE(s.rows[3].find("Lessons  Tests  Reports"), std::string::npos) << dump(s);
    EXPECT_NE(s.rows[24].find("Esc -> Exit Keywright IV"), std::string::npos) << dump(s);

    // The terminal modes are the program's again: a key is taken at once,
    // without echo and without waiting for Enter.
    tmux.send({"Escape"});
    s = tmux.wait_for([](const PaneState& p) { return !has_row(p, "Lessons  Tests"); });
    ASSERT_FALSE(has_row(s, "Lessons  Tests")) << dump(s);
    tmux.type("echo \"[exit $?]\"");
    tmux.send({"Enter"});
    tmux.expect_reported_exit(0);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, StopAndContinue,
                         ::testing::Values(StopCase{"terminal_stop", SIGTSTP, true},
                                           StopCase{"hard_stop", SIGSTOP, false}),
                         [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

// Typed speed of the last drill, from the lesson screen, or -1.
int drill_speed_wpm(const PaneState& s) {
    for (const std::string& row : s.rows) {
        const auto at = row.find("Speed: ");
        const auto wpm = row.find(" WPM");
        if (at != std::string::npos && wpm != std::string::npos && wpm > at)
            return std::atoi(row.substr(at + 7, wpm - at - 7).c_str());
    }
    return -1;
}

// While the window is too small the program is held: what is typed meanwhile
// is not typed into the lesson, and the time does not count in the line's
// speed.
TEST(EndToEnd, WindowTooSmallHoldsTheLessonLine) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    TmuxSession tmux;
    tmux.start(dir.path(), shell_quote(KW_PROGRAM));
    ASSERT_TRUE(has_row(sign_in_new(tmux, "Ann"), "Lessons  Tests"));
    PaneState s = open_practice_lesson(tmux);
    ASSERT_TRUE(fresh_lesson_line(s)) << dump(s);
    const std::string line = inside_box(s.rows[7]);
    const std::string typed_one = line.substr(0, 1) + "\u2191";

    // The first key starts the line's clock.
    tmux.type(line.substr(0, 1));
    s = tmux.wait_for([&](const PaneState& p) { return inside_box(p.rows[8]) == typed_one; });
    ASSERT_EQ(inside_box(s.rows[8]), typed_one) << dump(s);

    tmux.resize(24, 80);
    s = tmux.wait_for_text("80 columns by 25 rows.");
    ASSERT_TRUE(has_row(s, "80 columns by 25 rows.")) << dump(s);
    tmux.type(line.substr(1, 4));
    // The hold itself is what is measured: three seconds that a counted
    // clock would put into the line's time.
    constexpr double HELD_S = 3;
    std::this_thread::sleep_for(std::chrono::duration<double>(HELD_S));
    tmux.resize(25, 80);
    s = tmux.wait_for([](const PaneState& p) { return p.rows[0].find("Practice Lesson") != std::string::npos; });
    ASSERT_EQ(inside_box(s.rows[8]), typed_one) << "keys typed while the window was too small were taken\n" << dump(s);
    EXPECT_TRUE(inside_box(s.rows[6]).empty()) << dump(s);

    tmux.type(line.substr(1));
    tmux.send({"Enter"});
    s = tmux.wait_for([&](const PaneState& p) { return drill_speed_wpm(p) > 0; });
    // With the hold counted the line would take more than HELD_S seconds:
    // at most this speed (a keystroke for each character and the line end).
    const int held_speed_wpm = static_cast<int>(static_cast<double>(line.size() + 1) * 12 / HELD_S);
    EXPECT_GT(drill_speed_wpm(s), held_speed_wpm) << dump(s);

    tmux.send({"Escape"});
    tmux.wait_for([](const PaneState& p) { return p.rows[0].find("Main Menu") != std::string::npos; });
    quit_and_save(tmux);
}

}  // namespace
}  // namespace kw::e2e
