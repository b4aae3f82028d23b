// Instructor mode in the real program: the instructor, started with -i,
// types the password into the program rather than onto the command line,
// gives a student a new password, and the student's next sign-in takes the
// new one and refuses the old, although the instructor's run saved nothing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.h"
#include "platform/files.h"
#include "records/history_file.h"
#include "records/history_store.h"
#include "records/password.h"

namespace kw::e2e {
namespace {

// Zoe, with the password "old", is on file.
void register_zoe(const std::string& dir) {
    Files files(dir);
    const WriteResult saved = edit_history(files, [](HistoryImage& image) {
        StudentRecord zoe = read_student_record(record_block(image, 0), QwertyLayout);
        zoe.name = "Zoe";
        // The record holds the scrambled form, so a plain "old" stored here would not be what the
        // sign-in expects.
        zoe.password = *scramble_password("old");
        write_student_record(zoe, record_block(image, 0), QwertyLayout);
        return WriteResult{};
    });
    // ASSERT macros need a function that returns void, so a failed edit is reported here and not
    // through a return value.
    ASSERT_TRUE(saved.ok()) << saved.message;
}

std::string command_line_of(int pid) {
    std::string text = read_file("/proc/" + std::to_string(pid) + "/cmdline");
    // Linux separates the arguments in cmdline with NUL bytes; spaces turn them into one readable
    // line.
    for (char& c : text) {
        if (c == '\0') c = ' ';
    }
    return text;
}

// The prompt alone proves nothing, since it is also on screen while the stars of the last attempt
// are showing. Only the prompt without stars means that the attempt was refused and the field
// emptied.
bool asks_for_password_afresh(const PaneState& s) {
    return has_row(s, "Please enter your password") && !has_row(s, "***");
}

TEST(InstructorEndToEnd, NewPasswordTakesEffectAtTheStudentsNextSignIn) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    register_zoe(dir.path());
    {
        TmuxSession tmux;
        tmux.start(dir.path(), shell_quote(KW_PROGRAM) + " -i");
        PaneState s = tmux.wait_for_text("Please enter the instructor password");
        ASSERT_TRUE(has_row(s, "Instructor Mode")) << dump(s);
        tmux.type("teach");
        // Five stars for five letters: once they show, the whole password has been read, and the
        // checks for its plain text mean something.
        s = tmux.wait_for_text("*****");
        ASSERT_FALSE(has_row(s, "teach")) << dump(s);
        EXPECT_EQ(command_line_of(tmux.pane_pid()).find("teach"), std::string::npos);
        tmux.send({"Enter"});
        tmux.wait_for_text("Press any key to begin.");
        tmux.send({"Enter"});
        s = tmux.wait_for_text("Encrypt  Reports  Password  Delete");
        ASSERT_TRUE(has_row(s, "Instructor")) << dump(s);
        tmux.type("P");
        s = tmux.wait_for_text("highlight to correct name");
        ASSERT_TRUE(has_row(s, "Zoe")) << dump(s);
        tmux.send({"Down", "Enter"});
        tmux.wait_for_text("Please type your new password");
        tmux.type("new");
        tmux.wait_for_text("***");
        tmux.send({"Enter"});
        tmux.wait_for_text("Press any key to continue.");
        tmux.send({"Enter"});
        tmux.wait_for_text("Encrypt  Reports  Password  Delete");
        // Quit must end the program with no question about saving, so the new password has to be
        // in the history file already.
        tmux.type("Q");
        tmux.expect_exit(0);
    }

    TmuxSession again;
    again.start(dir.path(), shell_quote(KW_PROGRAM));
    leave_title(again);
    again.send({"Down", "Enter"});
    again.wait_for_text("Please enter your password");
    again.type("old");
    again.wait_for_text("***");
    again.send({"Enter"});
    // Waits for either outcome, so that an old password wrongly accepted fails at the assertion
    // with the screen shown, not by running out of time.
    PaneState s = again.wait_for([](const PaneState& p) {
        return asks_for_password_afresh(p) || has_row(p, "Is today's date");
    });
    ASSERT_TRUE(asks_for_password_afresh(s)) << dump(s);
    // Set as "new" and typed as "NeW": letter case must not count.
    again.type("NeW");
    again.wait_for_text("***");
    again.send({"Enter"});
    s = again.wait_for_text("Is today's date");
    ASSERT_TRUE(has_row(s, "Is today's date")) << dump(s);
    again.send({"Escape"});
    again.expect_exit(0);
}

}  // namespace
}  // namespace kw::e2e
