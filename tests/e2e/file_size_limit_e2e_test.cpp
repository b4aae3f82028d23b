// The real program under a file-size limit (ulimit -f 8, less than the
// history file): the save at the end fails with the system's reason and the
// program goes on, instead of being ended by SIGXFSZ with the terminal left
// raw; the history file and the folder are as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FileSizeLimitEndToEnd, TheSaveFailsWithItsReasonAndTheSessionStays) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    const std::string history = read_file(dir.path() + "/KWJ.HIS");
    TmuxSession tmux;
    tmux.start(dir.path(), "sh -c " + shell_quote("ulimit -f 8 && exec " + shell_quote(KW_PROGRAM)));
    PaneState s = sign_in_new(tmux, "Zoe");
    ASSERT_TRUE(has_row(s, "Lessons  Tests")) << dump(s);
    const std::set<std::string> files = names_in(dir.path());
    // A lesson line typed, so that there is a session to save.
    s = open_practice_lesson(tmux);
    const std::string line = inside_box(s.rows[7]);
    tmux.type(line);
    tmux.send({"Enter"});
    s = tmux.wait_for(
        [&](const PaneState& p) { return fresh_lesson_line(p) && inside_box(p.rows[7]) != line; });
    tmux.send({"Escape"});
    tmux.wait_for_text("Lessons  Tests");
    tmux.type("Q");
    tmux.wait_for_text("Press any key to continue.");
    tmux.send({"Enter"});
    tmux.wait_for_text("Would you like to save");
    tmux.send({"Enter"});
    s = tmux.wait_for_text("File too large).  Press any key to continue.");
    EXPECT_FALSE(s.dead) << dump(s);
    EXPECT_EQ(read_file(dir.path() + "/KWJ.HIS"), history);
    EXPECT_EQ(names_in(dir.path()), files) << "no copy of the failed save is left";
    // The session is kept for another try; this time it is not saved.
    tmux.send({"Enter"});
    s = tmux.wait_for_text("Yes, save session to history");
    tmux.send({"Down", "Enter"});
    tmux.expect_exit(0);
    EXPECT_EQ(read_file(dir.path() + "/KWJ.HIS"), history);
}

}  // namespace
}  // namespace kw::e2e
