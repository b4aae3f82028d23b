// The student's Reports Menu with its real actions: each report under its
// header, any key but Esc going on round the cycle of three reports
// without the menu in between, and Esc going back to the Main Menu.
#include <gtest/gtest.h>

#include <string>

#include "records/history_file.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::row_text;
using test::trimmed_row;

class StudentReportsTest : public ::testing::Test {
protected:
    StudentReportsTest() {
        t.program.ctx.record = blank_student_record();
        t.program.ctx.record.name = "Ann";
        t.program.menus.first_menu_help = false;
    }
    // Runs the Reports Menu, opened from the Main Menu; true when it was
    // left, false when the script ended on a screen waiting for a key.
    bool run(const char* keys) {
        t.keys().script(keys);
        t.keys().stop_at_end = true;
        try {
            menu_run(t.program, MENU_REPORTS, MENU_MAIN);
        } catch (const ScriptEnded&) {
            return false;
        }
        return true;
    }
    const Grid& shown() { return t.machine.terminal.shown; }

    test::TestProgram t;
};

TEST_F(StudentReportsTest, AnyKeyGoesRoundTheCycleOfReports) {
    struct Case {
        const char* keys;
        const char* title;
        const char* prompt;  // row 24, trimmed
        const char* mark;    // something of the report itself
        int mark_row;
    };
    const Case cases[] = {
        {"P", " Progress Report", "                Esc -> Main Menu,  any other key -> Speed Graph",
         "Lesson", 10},
        {"P x", " Speed Graph", "               Esc -> Main Menu,  any other key -> Accuracy Graph",
         "100", 2},
        {"P x x", " Accuracy Graph",
         "              Esc -> Main Menu,  any other key -> Progress Report", "100", 2},
        {"P x x x", " Progress Report",
         "                Esc -> Main Menu,  any other key -> Speed Graph", "Lesson", 10},
        {"S", " Speed Graph", "               Esc -> Main Menu,  any other key -> Accuracy Graph",
         "100", 2},
        {"A x", " Progress Report",
         "                Esc -> Main Menu,  any other key -> Speed Graph", "Lesson", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_FALSE(run(c.keys));
        EXPECT_EQ(row_text(shown(), 0, 0, static_cast<int>(std::string(c.title).size())), c.title);
        EXPECT_EQ(row_text(shown(), 0, 76, 3), "Ann");
        EXPECT_EQ(trimmed_row(shown(), 24), c.prompt);
        EXPECT_NE(row_text(shown(), c.mark_row).find(c.mark), std::string::npos);
        EXPECT_TRUE(t.program.ctx.menu_keys_pending.empty());
    }
}

TEST_F(StudentReportsTest, EscFromAReportGoesBackToTheMainMenu) {
    EXPECT_TRUE(run("P x Esc"));
    EXPECT_TRUE(t.keys().script_done());
    EXPECT_TRUE(t.program.ctx.menu_keys_pending.empty());
}

}  // namespace
}  // namespace kw
