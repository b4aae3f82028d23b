// The end-to-end tests' tmux session and the helpers beside it.
#include "e2e/tmux_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kw::e2e {
namespace {

// The typed row of a fresh lesson line must equal this one arrow, so a row with anything else in
// it does not match.
const std::string Pointer = "\u2191";

// The first words of the reports of the address, leak, undefined-behaviour
// and thread sanitizers.
constexpr const char* SanitizerMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                          "WARNING: ThreadSanitizer", "SUMMARY: "};

// The kernel's short name for the process, without the newline it ends with. A process already
// gone gives an empty name, since read_file returns nothing for it.
std::string program_name(int pid) {
    std::string name = read_file("/proc/" + std::to_string(pid) + "/comm");
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

}  // namespace

// A file that is missing or cannot be opened reads as empty, exactly like an empty one.
// exit_status and sanitizer_report rely on this while nothing has been written yet.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The caller must make sure that four bytes exist from offset on, as the indexing is unchecked.
std::int32_t field32(const std::string& file, std::size_t offset) {
    std::uint32_t value = 0;
    // From the highest byte down, so bytes 78 56 34 12 give 0x12345678. The cast to unsigned char
    // keeps bytes of 0x80 and above from sign-extending over the others.
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(file[offset + i]);
    return static_cast<std::int32_t>(value);
}

std::int32_t today_daynum() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // 1 for January and February, otherwise 0: those months count as the end of the year before,
    // which puts the leap day last.
    const int a = (14 - (local.tm_mon + 1)) / 12;
    const int y = local.tm_year + 1900 + 4800 - a;
    const int m = local.tm_mon + 1 + 12 * a - 3;
    // (153 * m + 2) / 5 is the number of days before month m, counted from March: 0, 31, 61 and so
    // on. For 1 January 2000, a is 1, y 6799 and m 10, and the sum comes to 2451545.
    return local.tm_mday + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

std::string dump(const PaneState& s) {
    std::string text = "pane:\n";
    for (const std::string& row : s.rows) text += row + "\n";
    return text;
}

std::string sanitizer_report(const std::string& log_path) {
    const std::string log = read_file(log_path);
    std::size_t first = std::string::npos;
    // npos is the largest size_t, so a mark that is absent never wins and the earliest one in the
    // log remains.
    for (const char* mark : SanitizerMarks) first = std::min(first, log.find(mark));
    if (first == std::string::npos) return "";
    // A mark may stand in the middle of its line, so the report is taken from the line's start, or
    // from the log's start if no newline comes before it.
    const std::size_t line_start = log.rfind('\n', first);
    return log.substr(line_start == std::string::npos ? 0 : line_start + 1, 4000);
}

bool has_row(const PaneState& s, const std::string& text) { return tmux::has_text(s.rows, text); }

bool install(const std::string& dir, const std::string& password) {
    // The password reaches the installer through its environment. Only standard output is
    // discarded, so the installer's error messages still show.
    const std::string command = "KEYWRIGHT_INSTRUCTOR_PASSWORD=" + shell_quote(password) + " " +
                                shell_quote(KW_INSTALLER) + " " + shell_quote(dir) + " >/dev/null";
    return std::system(command.c_str()) == 0;
}

PaneState leave_title(TmuxSession& tmux) {
    // Any key ends the title screen and is not taken as typing.
    tmux.wait_for_text("Press any key to begin.");
    tmux.send({"Enter"});
    // Either screen will do, because which one comes depends on whether the installation has
    // students.
    return tmux.wait_for(
        [](const PaneState& p) { return has_row(p, "Please type your name") || has_row(p, "(New Student)"); }, 20,
        "the name entry or the list of students");
}

void give_name_and_date(TmuxSession& tmux, const std::string& name) {
    tmux.type(name);
    tmux.send({"Enter"});
    tmux.wait_for_text("Is today's date");
    tmux.send({"Enter"});
}

// Needs an installation with students. Down is pressed n times from the row the list opens on, so
// n = 0 would take that row itself.
PaneState sign_in_returning(TmuxSession& tmux, int n) {
    leave_title(tmux);
    for (int i = 0; i < n; ++i) tmux.send({"Down"});
    tmux.send({"Enter"});
    tmux.wait_for_text("Is today's date");
    tmux.send({"Enter"});
    return tmux.wait_for_text("Where would you like to begin");
}

PaneState begin_at_main_menu(TmuxSession& tmux) {
    tmux.send({"Up", "Enter"});
    return tmux.wait_for_text("Lessons  Tests  Reports");
}

// Each key waits for the text of the screen it answers, since one sent early could be taken by the
// screen before.
PaneState sign_in_new(TmuxSession& tmux, const std::string& name) {
    leave_title(tmux);
    give_name_and_date(tmux, name);
    tmux.wait_for_text("Skip introduction");
    tmux.send({"Escape"});
    tmux.wait_for_text("Select the background");
    tmux.send({"Enter"});
    tmux.wait_for_text("Setting goals is valuable");
    tmux.send({"Enter"});
    tmux.wait_for_text("The key to achieving your goal");
    tmux.send({"Enter"});
    tmux.wait_for_text("Where would you like to begin");
    return begin_at_main_menu(tmux);
}

// expect_exit is called here, so a test that ends this way has its end checked.
void quit_and_save(TmuxSession& tmux) {
    tmux.type("Q");
    tmux.wait_for_text("Press any key to continue.");
    tmux.send({"Enter"});
    tmux.wait_for_text("Would you like to save");
    tmux.send({"Enter"});
    tmux.expect_exit(0);
}

// A lesson line is waiting for its first key: the pointer alone on the
// typed row under a model line.
bool fresh_lesson_line(const PaneState& s) {
    // Reads rows 0, 7 and 8, so the pane needs at least nine rows.
    return s.rows[0].find("Practice Lesson") != std::string::npos && inside_box(s.rows[8]) == Pointer &&
           !inside_box(s.rows[7]).empty();
}

PaneState open_practice_lesson(TmuxSession& tmux) {
    tmux.type("L");
    tmux.wait_for_text("Practice  Fingering  Help");
    tmux.type("P");
    tmux.wait_for_text("Lessons begin with the home keys");
    tmux.send({"Enter"});
    return tmux.wait_for(fresh_lesson_line);
}

ScratchDir::ScratchDir() {
    // mkdtemp writes the chosen name over the six X's, so it needs a modifiable string, and path_
    // is set only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "kwe2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error code remove_all reports failures instead of throwing, which in a destructor
    // would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The order of the members matters: dir_ comes first because the paths are built from it, and
// server_ is destroyed before the directory that holds its socket. remain_on_exit keeps the pane
// after its command ends, so that the last screen and the dead flag can still be read.
TmuxSession::TmuxSession(std::string term)
    : log_(dir_.path() + "/stderr.log"),
      status_file_(dir_.path() + "/status"),
      server_(dir_.path(), {.term = std::move(term), .remain_on_exit = true, .give_up = {}}) {}

// Runs before the members are destroyed, so the log still exists.
TmuxSession::~TmuxSession() {
    const std::string report = sanitizer_report();
    if (!report.empty()) ADD_FAILURE() << "a sanitizer reported in the program's standard error:\n" << report;
    // A test that has already failed may have stopped before its exit check, so it gets no second
    // complaint.
    if (!end_checked_ && !::testing::Test::HasFailure()) ADD_FAILURE() << "the test did not check how the program ended";
}

void TmuxSession::start(const std::string& directory, const std::string& command, int rows, int cols) {
    // The shell that runs the command keeps its status, which tmux does not
    // always tell once the pane is dead.
    launch(directory, command + " 2>>" + shell_quote(log_) + "; echo $? >" + shell_quote(status_file_), rows, cols);
}

// No status file is written here, so expect_exit would find no status. The bash options keep the
// user's startup files from changing the prompt.
void TmuxSession::start_shell(const std::string& directory) {
    launch(directory, "env PS1='$ ' bash --norc --noprofile -i", 25, 80);
}

void TmuxSession::launch(const std::string& directory, const std::string& command, int rows, int cols) {
    server_.start(directory, {"KEYWRIGHT_STDERR_LOG=" + log_}, command, rows, cols);
}

void TmuxSession::resize(int rows, int cols) { server_.resize(rows, cols); }

void TmuxSession::send(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) server_.key(key);
}

void TmuxSession::type(const std::string& text) { server_.text(text); }

void TmuxSession::type_paced(const std::string& text, std::chrono::milliseconds pace) {
    server_.text_paced(text, pace);
}

std::string TmuxSession::coloured_rows() { return server_.coloured_rows(); }

PaneState TmuxSession::state() {
    PaneState s;
    s.rows = server_.rows();
    const tmux::PaneInfo info = server_.pane();
    s.cursor_row = info.cursor_row;
    s.cursor_col = info.cursor_col;
    s.dead = info.dead;
    return s;
}

int TmuxSession::pane_pid() { return server_.pane().pid; }

int TmuxSession::program_pid() {
    int pid = pane_pid();
    // Down through the shells between the pane and the program, each of
    // which has the next as its only child.
    for (int depth = 0; pid > 0 && depth < 4; ++depth) {
        if (program_name(pid) == "keywright") return pid;
        // The kernel lists the child process ids separated by spaces, and only the first is read.
        std::istringstream children(
            read_file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
        int child = 0;
        // Without a child the pid becomes 0, which ends the loop.
        pid = children >> child ? child : 0;
    }
    return 0;
}

std::optional<int> TmuxSession::exit_status() {
    const std::string status = read_file(status_file_);
    // The shell creates the file before echo writes to it, so an empty file also means that there
    // is no status yet.
    if (status.empty()) return std::nullopt;
    return std::atoi(status.c_str());
}

PaneState TmuxSession::expect_exit(int status) {
    end_checked_ = true;
    const PaneState s = wait_until_dead();
    EXPECT_TRUE(s.dead) << "the program did not end\n" << dump(s);
    // A missing status compares unequal to any number and so fails too. The log is examined in the
    // destructor, not here.
    EXPECT_EQ(exit_status(), std::optional<int>(status)) << dump(s);
    return s;
}

PaneState TmuxSession::expect_reported_exit(int status) {
    end_checked_ = true;
    // "[exit " and a digit: a typed command line that prints the status
    // shows "[exit $?]" first.
    const auto reported = [](const PaneState& p) {
        for (const std::string& row : p.rows) {
            const auto at = row.find("[exit ");
            // "[exit " is six characters long, so at + 6 is the character after it, if the row
            // goes that far.
            if (at != std::string::npos && at + 6 < row.size() && std::isdigit(static_cast<unsigned char>(row[at + 6])))
                return true;
        }
        return false;
    };
    // Waits for any status rather than the expected one, so a wrong status fails at once and not
    // after the timeout.
    const PaneState s = wait_for(reported);
    // The closing bracket keeps status 1 from matching "[exit 12]".
    EXPECT_TRUE(has_row(s, "[exit " + std::to_string(status) + "]")) << dump(s);
    return s;
}

// Qualified because the member's own name hides the free function.
std::string TmuxSession::sanitizer_report() const { return e2e::sanitizer_report(log_); }

// The quoting leaves $? to the inner shell, where it is the command's status. exec puts sleep in
// that shell's place and holds the pane open, with no prompt to move the cursor.
std::string report_exit(const std::string& command) {
    return "sh -c " + shell_quote(command + "; printf '[exit %d]' $?; exec sleep 600");
}

PaneState TmuxSession::wait_for(const std::function<bool(const PaneState&)>& done, double timeout_s,
                                const std::string& what) {
    // Each poll stores its state here, so the caller gets the one that satisfied done or, after a
    // timeout, the last one seen. ADD_FAILURE does not stop the test, so callers go on with that
    // state.
    PaneState s;
    // A state that never comes fails the test here, where it was awaited,
    // rather than passing by with the time spent.
    if (!server_.poll([&] { return done(s = state()); }, timeout_s, std::chrono::milliseconds(30)))
        ADD_FAILURE() << "waited " << timeout_s << " s in vain for " << what << "\n" << dump(s);
    return s;
}

PaneState TmuxSession::wait_for_text(const std::string& wanted, double timeout_s) {
    return wait_for([&](const PaneState& s) { return has_row(s, wanted); }, timeout_s, "\"" + wanted + "\"");
}

PaneState TmuxSession::wait_until_dead(double timeout_s) {
    return wait_for([](const PaneState& s) { return s.dead; }, timeout_s, "the program to end");
}

}  // namespace kw::e2e
