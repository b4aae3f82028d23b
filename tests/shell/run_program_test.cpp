// The whole program on the test machine from start-up to Quit: sign-in, the
// Main Menu (or, with the instructor password, the instructor's) with the
// help panel on its first screen, and the screen restored at the end.
#include <gtest/gtest.h>

#include <string>

#include "records/history_file.h"
#include "records/password.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

using test::row_text;
using test::trimmed_row;

TEST(RunProgram, StartsOnTheMainMenuAndQuitEndsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string keys;
        std::string student;  // ends in column 78
        const char* bar;
    };
    const Case cases[] = {
        {"a new student", {},
         std::string("x wait:10 text:Ann Enter wait:10 Enter ") + test::NEW_BEGINNER_TO_MAIN_MENU + " wait:10 Esc", "Ann",
         "Lessons  Tests  Reports  Options  Game  Help  Quit"},
        {"the instructor", {"-B", "Teach"}, "x wait:10 Esc", "Instructor", "Encrypt  Reports  Password  Delete  Help  Quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram t;
        std::string history(HISTORY_FILE_BYTES, '\0');
        const StoredPassword stored = *scramble_password("Teach");
        history.replace(HEADER_OFFSET, stored.size(), std::string(stored.begin(), stored.end()));
        t.dir.write(HISTORY_FILE_NAME, history);
        t.dir.write(HELP_FILE_NAME, "help\n");
        t.keys().script(c.keys);
        try {
            run_program(t.program, parse_command_line(c.args));
        } catch (const ProgramEnded& end) {
            EXPECT_EQ(end.status, 0);
        }
        const Grid& shown = t.machine.terminal.shown;
        EXPECT_EQ(row_text(shown, 0, 0, 11), " Main Menu ");
        EXPECT_EQ(row_text(shown, 0, 78 - static_cast<int>(c.student.size()), static_cast<int>(c.student.size()) + 2),
                  " " + c.student + " ");
        EXPECT_EQ(trimmed_row(shown, 3), c.bar);
        EXPECT_EQ(trimmed_row(shown, 24), "                            Esc -> Exit Keywright IV");
        EXPECT_EQ(row_text(shown, 8, 5, 21), "There are six menus i");
        EXPECT_FALSE(t.machine.terminal.full_screen);
        EXPECT_EQ(t.console().cursor_shape, CursorShape::UNDERLINE);
    }
}

}  // namespace
}  // namespace kw
