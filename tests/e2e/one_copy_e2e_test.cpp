// Two copies of the real program on one installation, in two tmux panes:
// the second is turned away with its box and writes nothing, and the lock
// goes with the first however it ends, a kill -9 included.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <map>
#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

std::map<std::string, std::string> folder(const std::string& dir) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        found[entry.path().filename().string()] = read_file(entry.path().string());
    return found;
}

TEST(OneCopyEndToEnd, ASecondCopyIsTurnedAwayUntilTheFirstIsGoneEvenByKill) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    TmuxSession first;
    first.start(dir.path(), shell_quote(KW_PROGRAM));
    PaneState s = first.wait_for_text("Press any key to begin.");
    ASSERT_TRUE(has_row(s, "Press any key to begin.")) << dump(s);
    const auto before = folder(dir.path());

    for (const std::string& args : {std::string(), std::string("Teach")}) {
        SCOPED_TRACE(args.empty() ? "a student's copy" : "the instructor's copy");
        TmuxSession second;
        second.start(dir.path(),
                     report_exit(shell_quote(KW_PROGRAM) + (args.empty() ? "" : " " + args)));
        s = second.expect_reported_exit(1);
        EXPECT_EQ(s.rows[10], "               \u2551 Keywright IV is already running in this        \u2551") << dump(s);
        EXPECT_EQ(s.rows[11], "               \u2551 folder, in another window or for another user. \u2551") << dump(s);
        EXPECT_EQ(s.rows[15], "[exit 1]") << dump(s);
        EXPECT_EQ(folder(dir.path()), before);
    }

    // The first copy goes on as if nothing had happened, and is then killed
    // outright: the kernel lets go of its lock.
    first.send({"Enter"});
    s = first.wait_for_text("Please type your name");
    ASSERT_TRUE(has_row(s, "Please type your name")) << dump(s);
    ASSERT_EQ(::kill(first.program_pid(), SIGKILL), 0);
    first.expect_exit(128 + SIGKILL);

    TmuxSession next;
    next.start(dir.path(), shell_quote(KW_PROGRAM));
    s = leave_title(next);
    EXPECT_TRUE(has_row(s, "Please type your name")) << dump(s);
    next.send({"Escape"});
    next.expect_exit(0);
}

}  // namespace
}  // namespace kw::e2e
