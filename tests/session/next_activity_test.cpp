// The question after a test's results and the menu keys each answer leaves.
#include <gtest/gtest.h>

#include <string>

#include "session/next_activity.h"
#include "shell/program.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::row_text;

// Answers the question with scripted keys on a new program for each case, then checks the keys
// queued for the menus, the cleared test_done flag and the question's place on the screen.
TEST(NextActivity, EachAnswerQueuesItsMenuKeys) {
    struct Case {
        const char* answer;
        const char* keys;
        std::string queued;
    };
    // The list opens on its first item, and Up from there wraps to the last, so one key reaches
    // "Return to Main Menu".
    const Case cases[] = {
        {"Take another test", "Enter", "\r"},
        {"Practice Lesson", "Down Enter",
         "\x1b"
         "L\r"},
        {"Return to Main Menu", "Up Enter", "\x1b"},
        {"Esc", "Esc", "\x1b\x1b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        test::TestProgram t;
        // Set beforehand so that the check for 0 shows a real change, after Esc too.
        t.program.ctx.typing.activity.test_done = 1;
        t.keys().script(c.keys);
        choose_next_activity(t.program.ctx);
        EXPECT_EQ(t.program.ctx.menu_keys_pending, c.queued);
        EXPECT_EQ(t.program.ctx.typing.activity.test_done, 0);
        EXPECT_EQ(row_text(t.console().grid, 13, 13, 22), "Choose next activity..");
        EXPECT_EQ(row_text(t.console().grid, 16, 29, 21), " Take another test   ");
        EXPECT_EQ(row_text(t.console().grid, 18, 29, 21), " Return to Main Menu ");
    }
}

}  // namespace
}  // namespace kw
