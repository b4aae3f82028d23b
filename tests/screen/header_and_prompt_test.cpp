// The frame of an activity's screen: the header with the title, the name
// and the rule, the centred prompt line, and clearing the body.
#include <gtest/gtest.h>

#include <string>

#include "screen/header_and_prompt.h"
#include "shell/program.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

// Checks the header, prompt line and body clearing that surround an activity, on a test program's
// console. Before each test the screen is filled with 'x' in colour mode, so a row that was
// cleared can be told from one that was left alone. Header text goes on rows 0 and 1, the body is
// rows 2 to 23, and the prompt takes row 24 in its own colours before the normal ones are put
// back.
class ScreenFrameTest : public ::testing::Test {
protected:
    test::TestProgram t;
    Console& con = t.console();

    void SetUp() override {
        // The mode has to be set before the colours, which are worked out from it; here they give
        // attribute 0x1F.
        con.colour_mode = true;
        set_normal_colours(con);
        test::fill_screen(con.grid, 'x');
    }
};

TEST_F(ScreenFrameTest, HeaderClearsTheScreenAndShowsTitleNameRuleAndPrompt) {
    t.program.ctx.record.name = "O'Brien-Smith";
    screen_header(t.program.ctx, "Progress Report", "Main Menu");
    EXPECT_EQ(row_text(con.grid, 0, 0, 17), " Progress Report ");
    // The name is set flush right with a blank on each side: 13 letters and signs plus 2 blanks
    // make 15, so it starts in column 80 - 15 = 65.
    EXPECT_EQ(row_text(con.grid, 0, 65, 15), " O'Brien-Smith ");
    for (int col = 0; col < 80; ++col) {
        ASSERT_EQ(glyph_at(con.grid, 1, col), 0xCD) << "column " << col;
        ASSERT_EQ(attr_at(con.grid, 0, col), 0x1F) << "column " << col;
    }
    for (int row = 2; row <= 23; ++row)
        EXPECT_EQ(row_text(con.grid, row), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(attr_at(con.grid, 12, 40), 0x1F);
    EXPECT_EQ(row_text(con.grid, 24, 31, 18), " Esc -> Main Menu ");
    // The prompt was drawn in another attribute, so this shows that the normal one is restored for
    // whatever is printed next.
    EXPECT_EQ(con.screen_attr, 0x1F);
}

TEST_F(ScreenFrameTest, BottomPromptIsCentredOnRow24) {
    struct Case {
        const char* text;
        bool with_esc;
        bool colour;
        int first_col;
        const char* shown;
        std::uint8_t attr;
    };
    // The first column is (80 - length) / 2, rounded down, with "Esc -> " counted in the length.
    // The longest prompt has 47 characters: 33 / 2 gives 16. An empty prompt still blanks and
    // colours the whole row.
    const Case cases[] = {
        {"Main Menu", true, true, 32, "Esc -> Main Menu", 0x5E},
        {"Exit Keywright IV", true, true, 28, "Esc -> Exit Keywright IV", 0x5E},
        {"Press any key to continue.", false, true, 27, "Press any key to continue.", 0x5E},
        {"Main Menu,  any other key -> Speed Graph", true, true, 16,
         "Esc -> Main Menu,  any other key -> Speed Graph", 0x5E},
        {"Press any key to continue.", false, false, 27, "Press any key to continue.", 0x07},
        {"", false, true, 40, "", 0x5E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        test::renew(t);
        // The framework runs SetUp once per test, not once per case, so it is called by hand after
        // the program is renewed.
        SetUp();
        // Comes after SetUp, which always turns colour on; the colours must then be set again to
        // match the mode.
        con.colour_mode = c.colour;
        set_normal_colours(con);
        bottom_prompt(con, c.text, c.with_esc);
        const std::string shown = c.shown;
        const std::string expected =
            std::string(static_cast<std::size_t>(c.first_col), ' ') + shown +
            std::string(80 - static_cast<std::size_t>(c.first_col) - shown.size(), ' ');
        EXPECT_EQ(row_text(con.grid, 24), expected);
        EXPECT_EQ(attr_at(con.grid, 24, 0), c.attr);
        EXPECT_EQ(attr_at(con.grid, 24, 79), c.attr);
        EXPECT_EQ(row_text(con.grid, 23), std::string(80, 'x'));
        EXPECT_EQ(con.screen_attr, c.colour ? 0x1F : 0x07);
    }
}

TEST_F(ScreenFrameTest, ClearBodyKeepsTheHeader) {
    clear_body(con, "Main Menu");
    // The 'x' fill is still on rows 0 and 1, so clearing starts below the header's rule, not at
    // the top.
    EXPECT_EQ(row_text(con.grid, 0), std::string(80, 'x'));
    EXPECT_EQ(row_text(con.grid, 1), std::string(80, 'x'));
    for (int row = 2; row <= 23; ++row)
        EXPECT_EQ(row_text(con.grid, row), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(attr_at(con.grid, 2, 0), 0x1F);
    EXPECT_EQ(row_text(con.grid, 24, 31, 18), " Esc -> Main Menu ");
}

}  // namespace
}  // namespace kw
