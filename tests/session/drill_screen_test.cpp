// Test screens: six generated lines centred in their box and added to the
// test and the session, Esc, and a test file that runs out within the
// screen, plain and encrypted.
#include <gtest/gtest.h>

#include <string>

#include "screen/header_and_prompt.h"
#include "session/drill_screen.h"
#include "support/file_words.h"
#include "support/scripted_student.h"
#include "textgen/text_reader.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

// Runs whole test screens with a scripted student and checks what was shown, counted and left for
// the menus. The activity's settings, and the student's wrong keys and Esc presses, are put in
// place before type_test_screen is called. Its return value says whether the screen was typed,
// left with Esc or cut short by the end of the text. The student keeps a copy of the grid for each
// line started, and the results are read from the current test and from the session's slot in the
// student's record.
constexpr std::uint8_t POINTER = 0x18;

void start_practice_test(Program& program) {
    program.ctx.typing.activity.result_slot = 1;
    program.ctx.typing.activity.test_kind = TestKind::PRACTICE;
}

TEST(DrillScreen, SixLineTestScreenIsCentredInItsBoxAndAddsToTheTestAndTheSession) {
    test::StudentAtLesson s;
    start_practice_test(s.program);
    // Two wrong keystrokes, which must come back as two errors in both the test and the session.
    s.student.wrong_at = {3, 40};
    EXPECT_EQ(type_test_screen(s.program.ctx, 6, 72, TestText::generated()), TestScreenEnd::TYPED);
    // Has to be an ASSERT, because the checks below index line_screens by line and would run past
    // its end if fewer lines had been started.
    ASSERT_EQ(s.student.lines_started(), 6);

    // Six lines of 72 give the first model line row 4 and the column 3.
    const Grid& g = s.student.line_screens[0];
    EXPECT_EQ(row_text(g, 2, 1, 1), "╒");
    EXPECT_EQ(row_text(g, 2, 78, 1), "╕");
    EXPECT_EQ(row_text(g, 22, 1, 1), "╘");
    EXPECT_EQ(row_text(g, 22, 78, 1), "╛");
    EXPECT_EQ(row_text(g, 23, 1, 1), " ");
    EXPECT_EQ(attr_at(g, 12, 1), 0x2F);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Each line takes three rows, so the model lines are on rows 4, 7, 10, 13, 16 and 19, and
        // the last pointer is on row 20, inside the border on row 22. A line of 72 fills columns 3
        // to 74, which leaves 75 to 77 blank.
        const int model_row = 4 + 3 * i;
        EXPECT_NE(glyph_at(g, model_row, 3), ' ');
        EXPECT_EQ(row_text(g, model_row, 75, 3), "   ");
        // The model lines are all read from the first grid, as they are all shown at once, but the
        // pointer moves down, so it is looked up in the grid of its own line.
        EXPECT_EQ(glyph_at(s.student.line_screens[static_cast<std::size_t>(i)], model_row + 1, 3), POINTER);
    }

    const ResultEntry& test = s.program.ctx.typing.current_result;
    const ResultEntry& session = s.program.ctx.record.results[RESULT_SLOT_SESSION];
    EXPECT_EQ(test.label.str(), "Practice");
    EXPECT_EQ(test.lines, 6);
    EXPECT_EQ(test.errors, 2);
    // Every keystroke is counted once, as correct or as an error.
    EXPECT_EQ(test.correct + test.errors, s.student.keystrokes);
    EXPECT_GT(test.time, 0);
    EXPECT_EQ(session.lines, 6);
    EXPECT_EQ(session.correct, test.correct);
    EXPECT_EQ(session.errors, 2);
    EXPECT_EQ(session.time, test.time);
    EXPECT_EQ(s.program.ctx.typing.activity.test_done, 1);
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "");
}

TEST(DrillScreen, EscInATestLineLeavesOneEscAndAddsNothing) {
    test::StudentAtLesson s;
    start_practice_test(s.program);
    s.student.esc_lines = {2};
    EXPECT_EQ(type_test_screen(s.program.ctx, 6, 72, TestText::generated()), TestScreenEnd::LEFT);
    // Exactly one Esc stays queued for the menus. The lines finished before it are not counted
    // either: the results below are still 0.
    EXPECT_EQ(s.program.ctx.menu_keys_pending, "\x1b");
    EXPECT_EQ(s.program.ctx.typing.current_result.lines, 0);
    EXPECT_EQ(s.program.ctx.record.results[RESULT_SLOT_SESSION].lines, 0);
    EXPECT_EQ(s.program.ctx.typing.activity.test_done, 0);
}

// Words w01 to w20, one line of a test file each.
std::string twenty_words() {
    std::string text;
    // Two separate digits keep every word three characters long, w07 as well as w20, so the column
    // arithmetic in the next test holds.
    for (int i = 1; i <= 20; ++i)
        text.append("w").append(std::to_string(i / 10)).append(std::to_string(i % 10)).append("\n");
    return text;
}

TEST(DrillScreen, TestFileThatEndsWithinTheScreenIsTypedAsFarAsItGoes) {
    struct Case {
        const char* name;
        bool encrypted;
        std::string prompt;
        int errors;
    };
    const Case cases[] = {
        {"plain", false, std::string(31, ' ') + "Esc -> Tests Menu" + std::string(32, ' '), 0},
        // Esc is typed as a wrong key: the prompt must not offer it.
        {"encrypted", true, std::string(80, ' '), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StudentAtLesson s;
        s.program.ctx.typing.activity.result_slot = RESULT_SLOT_DISK;
        s.dir.write("words.tst",
                    c.encrypted ? test::encrypted_text(twenty_words()) : twenty_words());
        TextReader file;
        ASSERT_TRUE(file.open(s.files, "words.tst"));
        EXPECT_EQ(file.encrypted(), c.encrypted);
        // The setting is made by hand to match the file, since the screen is called directly here.
        s.program.ctx.typing.activity.test_file_encrypted = c.encrypted;
        s.program.ctx.textgen.sentence_start = true;
        if (c.encrypted) s.student.esc_lines = {1};
        // Puts "Esc -> Tests Menu" on row 24 beforehand. For an encrypted file the typing screen
        // has to take it away again, which the prompt check below confirms.
        screen_header(s.program.ctx, "Disk Test", "Tests Menu");
        EXPECT_EQ(type_test_screen(s.program.ctx, 6, 72, TestText::from_file(file)),
                  TestScreenEnd::TEXT_ENDED);
        // Each word takes four columns with its blank, so 72 / 4 = 18 words fill the first line
        // and two are left for the second. The other four lines never start.
        ASSERT_EQ(s.student.lines_started(), 2);
        const Grid& g = s.student.line_screens[1];
        EXPECT_EQ(row_text(g, 4, 3, 72),
                  "w01 w02 w03 w04 w05 w06 w07 w08 w09 w10 w11 w12 w13 w14 w15 w16 w17 w18 ");
        EXPECT_EQ(row_text(g, 7, 3, 8), "w19 w20 ");
        EXPECT_EQ(row_text(g, 10, 3, 72), std::string(72, ' '));
        // The box keeps its height for six lines although only two were filled.
        EXPECT_EQ(row_text(g, 22, 1, 1), "╘");
        EXPECT_EQ(row_text(g, 24), c.prompt);
        EXPECT_EQ(s.program.ctx.typing.current_result.lines, 2);
        EXPECT_EQ(s.program.ctx.typing.current_result.errors, c.errors);
        // A text that runs out still counts as a finished test, unlike one left with Esc.
        EXPECT_EQ(s.program.ctx.typing.activity.test_done, 1);
    }
}

}  // namespace
}  // namespace kw
