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

std::string program_then_report(const std::string& args = "") {
    return "sh -c " + shell_quote(shell_quote(KW_PROGRAM) + (args.empty() ? "" : " " + args) +
                                  "; printf '[exit %d]' $?; exec sleep 600");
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
        second.start(dir.path(), program_then_report(args));
        s = second.wait_for_text("[exit");
        EXPECT_EQ(s.rows[10], "               \u2551 Keywright IV is already running in this        \u2551") << dump(s);
        EXPECT_EQ(s.rows[11], "               \u2551 folder, in another window or for another user. \u2551") << dump(s);
        EXPECT_EQ(s.rows[15].substr(0, 8), "[exit 1]") << dump(s);
        EXPECT_EQ(folder(dir.path()), before);
    }

    // The first copy goes on as if nothing had happened, and is then killed
    // outright: the kernel lets go of its lock.
    first.send({"Enter"});
    s = first.wait_for_text("Please type your name");
    ASSERT_TRUE(has_row(s, "Please type your name")) << dump(s);
    ASSERT_EQ(::kill(first.pane_pid(), SIGKILL), 0);
    s = first.wait_until_dead();
    ASSERT_TRUE(s.dead) << dump(s);

    TmuxSession next;
    next.start(dir.path(), shell_quote(KW_PROGRAM));
    s = next.wait_for_text("Press any key to begin.");
    EXPECT_TRUE(has_row(s, "Press any key to begin.")) << dump(s);
}

}  // namespace
}  // namespace kw::e2e
