// The help screens on the test machine: the frame and the pages of a topic,
// paragraphs and markers, Enter and Esc, the double frame from the second
// page, a topic past the end, the missing help file, every menu's Help item
// and the installed help file read through the real reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/layout.h"
#include "shell/help_screen.h"
#include "shell/help_topics.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "support/browser_build.h"
#include "support/class_fixture.h"
#include "support/sound_helpers.h"

namespace kw {
namespace {

using test::glyph_at;
using test::row_text;
using test::trimmed_row;

// Writes small help texts to the test machine as KW.HLP, runs help_screen on scripted keys and
// compares the terminal's grid with the expected text rows and frame glyphs. The fixture turns a
// script that runs out into an empty optional, so a test can stop at a waiting page and look at
// it, while a number is the result help_screen returned. The later tests install the real files
// and open the topics directly or through menu_run, where ScriptEnded shows that a screen still
// waits for a key. The help file has to be in place before a screen is run, and the grid is read
// afterwards.
constexpr std::uint8_t PANEL_TOP_LEFT = 0xD5;  // double rule across, single down
constexpr std::uint8_t PANEL_SIDE = 0xB3;
constexpr std::uint8_t DOUBLE_TOP_LEFT = 0xC9;
constexpr std::uint8_t DOUBLE_SIDE = 0xBA;
// Exactly 26 characters, the width the tests read at row 21 from column 48; a new wording needs a
// new width there.
constexpr const char* Continue = "..press Enter to continue.";

// gtest builds a new fixture for each test, but calls to show within one test share the same
// machine, files and sound queue.
class HelpScreenTest : public ::testing::Test {
protected:
    void help_file(const std::string& text) { t.dir.write("KW.HLP", text); }
    // Runs topic on the script; nothing when the script ran out first.
    std::optional<int> show(int topic, const std::string& script) {
        t.keys().script(script);
        // Makes a read past the last scripted key throw ScriptEnded, which is how an empty script
        // stops at the first page.
        t.keys().stop_at_end = true;
        try {
            return help_screen(t.program, topic, "Some Help", "Back Here");
        } catch (const ScriptEnded&) {
            // The page was still waiting for a key, and its grid remains for the caller to check.
            return std::nullopt;
        }
    }
    // A reference to the terminal's own grid, not a snapshot: after another show it reads the new
    // page.
    const Grid& screen() { return t.machine.terminal.shown; }
    // The text rows of the page on screen, trimmed, from row 5 to row 19.
    std::string text_row(int row) {
        // Columns 5 to 76, which lie inside the frame's sides at columns 1 and 78.
        std::string text = row_text(screen(), row, 5, 72);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
        // is erased and the result is empty.
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    test::TestProgram t;
};

TEST_F(HelpScreenTest, ShortTopicIsOnePageInASingleSidedFrame) {
    // The marker on its own line closes topic 0, so the second sentence belongs to topic 1 and
    // must not appear on this page.
    help_file("One short topic.  Two blanks stay.\r\n^\r\nThe next topic.\r\n^\r\n");
    EXPECT_FALSE(show(0, "").has_value());
    const Grid& g = screen();
    EXPECT_EQ(row_text(g, 0, 0, 11), " Some Help ");
    EXPECT_EQ(trimmed_row(g, 24), "                                Esc -> Back Here");
    EXPECT_EQ(glyph_at(g, 3, 1), PANEL_TOP_LEFT);
    EXPECT_EQ(glyph_at(g, 10, 1), PANEL_SIDE);
    EXPECT_EQ(glyph_at(g, 10, 78), PANEL_SIDE);
    // The lower right corner that goes with 0xD5 in code page 437: double across, single down.
    EXPECT_EQ(glyph_at(g, 22, 78), 0xBE);
    EXPECT_EQ(text_row(5), "One short topic.  Two blanks stay.");
    EXPECT_EQ(text_row(6), "");
    EXPECT_EQ(row_text(g, 21, 48, 26), Continue);
    EXPECT_EQ(show(0, "Enter"), HELP_READ_TO_END);
    EXPECT_EQ(show(1, "Esc"), HELP_LEFT_ESC);
}

TEST_F(HelpScreenTest, OnlyEnterAndEscAnswerThePromptOtherKeysBeep) {
    help_file("Short.\r\n^\r\n");
    EXPECT_EQ(show(0, "Enter"), HELP_READ_TO_END);
    // The queue has to be silent after a good key, or the check below could not tell that the
    // wrong keys made the sound.
    EXPECT_TRUE(test::queued(t.program.ctx.sound).empty());
    // None of the three keys closes the page, so the script runs out and show returns nothing.
    EXPECT_FALSE(show(0, "x Space Up").has_value());
    EXPECT_FALSE(test::queued(t.program.ctx.sound).empty());
    EXPECT_EQ(text_row(5), "Short.");
}

TEST_F(HelpScreenTest, MarkersEndParagraphsAndNameTheHomeKeysOnlyAtTheirPlaces) {
    // An @ standing alone ends a paragraph, while one inside a word is plain text. The * and # are
    // replaced even inside a word: x*y becomes xASDFy.
    help_file(
        "Write to me@home or a@b: keys * and #, or x*y.\r\n@\r\nNext paragraph\r\n"
        "@\r\nLast one.\r\n^\r\nnot shown");
    EXPECT_FALSE(show(0, "").has_value());
    EXPECT_EQ(text_row(5), "Write to me@home or a@b: keys ASDF and JKL;, or xASDFy.");
    // One blank row separates paragraphs, so the three of them land on rows 5, 7 and 9.
    EXPECT_EQ(text_row(6), "");
    EXPECT_EQ(text_row(7), "Next paragraph");
    EXPECT_EQ(text_row(8), "");
    EXPECT_EQ(text_row(9), "Last one.");
    EXPECT_EQ(text_row(10), "");
    // The words after the ^ belong to the next topic and leave these rows empty.
    EXPECT_EQ(text_row(11), "");
}

TEST_F(HelpScreenTest, LongTopicContinuesOnPagesFramedDoubleAllRound) {
    // 17 full lines of fourteen words each, in one paragraph.
    std::string text;
    // A line of 14 words is 14 x 5 - 1 = 69 characters; a fifteenth would need 74 of the 72
    // columns, so the text wraps at every fourteenth word.
    for (int w = 1; w <= 17 * 14; ++w) {
        char word[8];
        // Each word is five characters with its blank, which with the closing zero fits the eight
        // bytes.
        std::snprintf(word, sizeof word, "w%03d ", w);
        text += word;
    }
    help_file(text + "\r\n^\r\n");
    EXPECT_FALSE(show(0, "").has_value());
    EXPECT_EQ(text_row(5).substr(0, 9), "w001 w002");
    // Rows 5 to 19 hold 15 lines, and 15 x 14 = 210 is the last word of the first page.
    EXPECT_EQ(text_row(19).substr(text_row(19).size() - 4), "w210");
    EXPECT_EQ(glyph_at(screen(), 3, 1), PANEL_TOP_LEFT);

    // Enter turns to the second page, where the script ends. The two remaining lines, w211 to
    // w238, fill rows 5 and 6.
    EXPECT_FALSE(show(0, "Enter").has_value());
    const Grid& g = screen();
    EXPECT_EQ(text_row(5).substr(0, 4), "w211");
    EXPECT_EQ(text_row(6).substr(text_row(6).size() - 4), "w238");
    EXPECT_EQ(text_row(7), "");
    EXPECT_EQ(glyph_at(g, 3, 1), DOUBLE_TOP_LEFT);
    EXPECT_EQ(glyph_at(g, 10, 1), DOUBLE_SIDE);
    EXPECT_EQ(glyph_at(g, 10, 78), DOUBLE_SIDE);
    EXPECT_EQ(row_text(g, 0, 0, 11), " Some Help ");
    EXPECT_EQ(trimmed_row(g, 24), "                                Esc -> Back Here");
    EXPECT_EQ(row_text(g, 21, 48, 26), Continue);
    // Each call starts again at the first page, so the first Enter turns the page and the second
    // key answers the last one.
    EXPECT_EQ(show(0, "Enter Enter"), HELP_READ_TO_END);
    EXPECT_EQ(show(0, "Enter Esc"), HELP_LEFT_ESC);
}

// A help file cut off, overwritten or huge used to give blank pages, or to
// read a terabyte of nothing; it says it is damaged instead.
TEST_F(HelpScreenTest, ADamagedHelpFileSaysSoInsteadOfShowingBlankPages) {
    struct Case {
        const char* what;
        std::string text;
        std::uint64_t size_bytes;  // made sparse to this size; 0: as written
        int topic;
        const char* row_10;
        const char* row_11;
    };
    const char* cut_10 = "\u2551 The help file KW.HLP is damaged (it ends       \u2551";
    const char* cut_11 = "\u2551 before this topic does), so this help cannot   \u2551";
    const Case cases[] = {
        {"cut off before the topic", "Only topic.\r\n^\r\n", 0, HELP_FILES, cut_10, cut_11},
        {"cut off inside the topic", "Only topic.\r\n^\r\nThe next topic has no end", 0,
         HELP_LESSONS_MENU, cut_10, cut_11},
        {"nothing but NUL bytes", std::string(65536, '\0'), 0, HELP_INTRODUCTION, cut_10, cut_11},
        {"a terabyte with a whole first topic", "The introduction.\r\n^\r\n",
         std::uint64_t{1} << 40, HELP_INTRODUCTION,
         "\u2551 The help file KW.HLP is damaged (it is larger  \u2551",
         "\u2551 than 1 MiB), so this help cannot be shown.     \u2551"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The browser build's file system holds no file of 4 GiB or more.
        if (IN_BROWSER_BUILD && c.size_bytes >> 32 != 0) continue;
        help_file(c.text);
        if (c.size_bytes != 0) {
            const std::string path = t.dir.path() + "/KW.HLP";
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.size_bytes)), 0);
        }
        EXPECT_FALSE(show(c.topic, "").has_value());
        EXPECT_EQ(row_text(screen(), 10, 15, 50), c.row_10);
        EXPECT_EQ(row_text(screen(), 11, 15, 50), c.row_11);
        EXPECT_EQ(row_text(screen(), 24, 27, 26), "Press any key to continue.");
        EXPECT_EQ(show(c.topic, "x"), HELP_LEFT_ESC);
    }
    EXPECT_EQ(show(HELP_TOPIC_COUNT, "Enter"), -1);
}

TEST_F(HelpScreenTest, MissingHelpFileEndsTheProgramWithItsMessage) {
    // No help file was written. The show helper catches ScriptEnded alone, so ProgramEnded passes
    // through to this check.
    EXPECT_THROW(show(0, "Enter"), ProgramEnded);
    // The message is read from the shell's screen, which is what remains once the program has
    // ended. The width of 50 counts screen cells, not the bytes of the text.
    EXPECT_EQ(row_text(t.machine.terminal.shell_screen, 10, 15, 50),
              "\u2551 File KW.HLP  cannot be opened.  The files      \u2551");
}

// Guards the help text against an edit that moves, merges or empties a
// topic: each installed topic, read through the real reader, opens on its
// own screen with its own subject.
TEST(InstalledHelpScreens, EveryTopicOpensOnItsOwnSubject) {
    // Indexed by topic number, so the order must follow the topics. A new topic needs its row
    // here: a missing one would be a null pointer, which the std::string below cannot take.
    const char* const first_rows[HELP_TOPIC_COUNT] = {
        "Welcome to Keywright IV!  This program teaches you to type by touch:",
        "The Lessons Menu teaches the keys.",
        "The Tests Menu measures your typing.",
        "The Reports Menu shows how you are doing.",
        "The Options Menu changes the settings",
        "The instructor's Main Menu is where a teacher",
        "The Main Menu is where every session starts.",
        "The Game Menu plays Glyph Raiders",
        "The instructor's Reports Menu shows the results",
        "The files of Keywright IV",
    };
    for (int topic = 0; topic < HELP_TOPIC_COUNT; ++topic) {
        SCOPED_TRACE(topic);
        test::TestProgram t;
        test::install_class(t, {});
        t.keys().stop_at_end = true;
        // A first byte of 1 would mark an encrypted text.
        const auto offset = help_topic_offset(t.files, static_cast<HelpTopic>(topic));
        // An assertion that stops the test, because the offset is dereferenced in the next step.
        ASSERT_TRUE(offset.has_value());
        const auto first_byte = t.files.read_at("KW.HLP", *offset, 1);
        ASSERT_TRUE(first_byte && first_byte->size() == 1);
        EXPECT_NE((*first_byte)[0], 1);
        // No keys are scripted, so the exception shows that the first page was up and waiting.
        EXPECT_THROW(help_screen(t.program, topic, "Help", "Main Menu"), ScriptEnded);
        const std::string first = first_rows[topic];
        EXPECT_EQ(row_text(t.machine.terminal.shown, 5, 5, static_cast<int>(first.size())), first);
    }
}

TEST(InstalledHelpScreens, IntroductionEndsOnItsLastPageWithEnter) {
    test::TestProgram t;
    test::install_class(t, {});
    // One Enter for each page: three turn the page and the fourth ends the topic. A help text
    // edited to a different number of pages needs a different script.
    t.keys().script("Enter Enter Enter Enter");
    EXPECT_EQ(help_screen(t.program, HELP_INTRODUCTION, "Introduction", "Skip introduction"),
              HELP_READ_TO_END);
    EXPECT_TRUE(t.keys().script_done());
}

// Every Help item of every menu, and the Options Menu's Intro, as the menus
// run them: the topic under the item's second line, the menu as the way
// back.
TEST(MenuHelp, EachMenusHelpShowsItsTopic) {
    struct Case {
        int menu;
        const char* keys;
        const char* title;
        const char* back;
        const char* first_words;
    };
    // Most rows go from a main menu into a submenu and choose H there. The introduction is opened
    // from the Options Menu but names the Main Menu as its way back.
    const Case cases[] = {
        {MENU_MAIN, "H", "Information about Main Menu", "Main Menu", "The Main Menu is where"},
        {MENU_MAIN, "L H", "Information about Lessons Menu", "Lessons Menu", "The Lessons Menu"},
        {MENU_MAIN, "T H", "Information about Tests Menu", "Tests Menu", "The Tests Menu"},
        {MENU_MAIN, "R H", "Information about Reports Menu", "Reports Menu", "The Reports Menu"},
        {MENU_MAIN, "O H", "Information about Options Menu", "Options Menu", "The Options Menu"},
        {MENU_MAIN, "G H", "Information about Game Menu", "Game Menu", "The Game Menu"},
        {MENU_MAIN, "O I", "Review Keywright IV introduction", "Main Menu", "Welcome to Keywright"},
        {MENU_INSTRUCTOR_MAIN, "H", "Information about Main Menu", "Main Menu",
         "The instructor's Main Menu"},
        {MENU_INSTRUCTOR_MAIN, "R H", "Information about Reports Menu", "Reports Menu",
         "The instructor's Reports Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" from ") + c.keys);
        test::TestProgram t;
        test::install_class(t, {});
        t.program.menus.first_menu_help = false;
        t.program.ctx.record.name = "Ann";
        t.keys().script(c.keys);
        t.keys().stop_at_end = true;
        // The keys end on the help page, so running out of script is the expected way to leave the
        // menu loop.
        EXPECT_THROW(menu_run(t.program, c.menu, -1), ScriptEnded);
        const Grid& g = t.machine.terminal.shown;
        // Titles start at column 1, after one leading blank, and only the title's own length is
        // compared.
        EXPECT_EQ(row_text(g, 0, 1, static_cast<int>(std::strlen(c.title))), c.title);
        EXPECT_NE(trimmed_row(g, 24).find(std::string("Esc -> ") + c.back), std::string::npos);
        EXPECT_EQ(row_text(g, 5, 5, static_cast<int>(std::strlen(c.first_words))), c.first_words);
    }
}

// A teacher reading the instructor's help to its end goes on to the files
// of the class and how to write and encrypt a test file; Esc stops before.
TEST(MenuHelp, InstructorsHelpReadToItsEndGoesOnToWritingTestFiles) {
    struct Case {
        const char* keys;
        const char* first_words;  // of the page showing when the script ends
        const char* menu;         // the title on row 0 then
    };
    const Case cases[] = {
        {"H Enter Enter Enter Enter", "The files of Keywright IV all live", "Information about Main Menu"},
        {"H Enter Enter Enter Enter Enter", "Letters, digits and the signs", "Information about Main Menu"},
        {"H Enter Enter Enter Enter Enter Enter", nullptr, "Main Menu  "},
        {"H Enter Esc", nullptr, "Main Menu  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        test::install_class(t, {});
        t.program.menus.first_menu_help = false;
        t.program.ctx.record.name = "Instructor";
        t.keys().script(c.keys);
        t.keys().stop_at_end = true;
        EXPECT_THROW(menu_run(t.program, MENU_INSTRUCTOR_MAIN, -1), ScriptEnded);
        const Grid& g = t.machine.terminal.shown;
        EXPECT_EQ(row_text(g, 0, 1, static_cast<int>(std::strlen(c.menu))), c.menu);
        if (c.first_words != nullptr) {
            EXPECT_EQ(row_text(g, 5, 5, static_cast<int>(std::strlen(c.first_words))),
                      c.first_words);
        }
    }
}

TEST(MenuHelp, EscOnTheIntroductionGoesBackToTheMainMenuButEscOnHelpStaysInTheMenu) {
    struct Case {
        const char* keys;
        const char* menu;  // the menu that reads the next key
    };
    // Both scripts open a screen from the Options Menu and differ in where Esc lands: the
    // introduction leaves that menu, while its help returns to it.
    const Case cases[] = {{"O I Esc", "Main Menu"}, {"O H Esc", "Options Menu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        test::install_class(t, {});
        t.program.menus.first_menu_help = false;
        t.keys().script(c.keys);
        t.keys().stop_at_end = true;
        EXPECT_THROW(menu_run(t.program, MENU_MAIN, -1), ScriptEnded);
        // After Esc the title row belongs to the menu now waiting for a key.
        EXPECT_EQ(row_text(t.machine.terminal.shown, 0, 1, static_cast<int>(std::strlen(c.menu))),
                  c.menu);
    }
}

// On a Dvorak class the help names Dvorak's keys and says which layout the
// class learns and how the teacher changes it, each row as the user sees it.
TEST(InstalledHelpScreens, TheHelpNamesTheKeysAndTheLayoutTheClassLearns) {
    struct Case {
        const char* what;
        int topic;
        const char* keys;  // to the page
        int first_row;
        std::vector<const char*> rows;  // columns 1-78
    };
    const Case cases[] = {
        {"the home keys in the introduction", HELP_INTRODUCTION, "", 14,
         {"\u2502   The home keys are where your fingers rest.  The left hand lies over      \u2502",
          "\u2502   'AOEU': little finger on 'A', ring finger on 'O', middle finger on 'E'   \u2502",
          "\u2502   and index finger on 'U'.  The right hand lies over 'HTNS': index         \u2502",
          "\u2502   finger on 'H', middle finger on 'T', ring finger on 'N' and little       \u2502",
          "\u2502   finger on 'S'.  Your thumbs rest on the space bar.  Every other key is   \u2502"}},
        {"the order of the keys in the Lessons Menu's help", HELP_LESSONS_MENU, "Enter", 5,
         {"\u2551   New keys come in a fixed order, that of the keyboard layout your class   \u2551",
          "\u2551   learns: Dvorak.  Lessons start with A O E U; H, T, N and S follow,       \u2551",
          "\u2551   each with a screen that shows its finger, and then a screen explains     \u2551",
          "\u2551   the Shift keys, after which capital letters appear.  Next come . D I R   \u2551",
          "\u2551   L C , P M Y W G F B K V J X Q Z ; ' : \" ? ! ( ) -, then the digits 4 7   \u2551"}},
        {"the layout in the instructor's help", HELP_INSTRUCTOR_MAIN_MENU, "", 11,
         {"\u2502   The keyboard layout this class learns is Dvorak.  To change it, end      \u2502",
          "\u2502   the program and run keywright-install --layout with qwerty, dvorak or    \u2502",
          "\u2502   colemak and the class's folder.  With students registered it asks        \u2502",
          "\u2502   first; then every student's lessons start again from the home keys,      \u2502",
          "\u2502   while what each of them typed on every key is kept.  The choice is       \u2502",
          "\u2502   kept in KWJ.LAY beside the history file.                                 \u2502"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram t;
        test::install_class(t, {});
        t.program.ctx.layout = &DvorakLayout;
        t.keys().script(c.keys);
        t.keys().stop_at_end = true;
        EXPECT_THROW(help_screen(t.program, c.topic, "Some Help", "Back Here"), ScriptEnded);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const int row = c.first_row + static_cast<int>(i);
            SCOPED_TRACE(row);
            EXPECT_EQ(row_text(t.machine.terminal.shown, row, 1, 78), c.rows[i]);
        }
    }
}

}  // namespace
}  // namespace kw
