// The menu bar on the test machine: every menu's texts, the highlight and
// its wrap-around, letters, Esc in the main menus and elsewhere, the menu key
// queue chaining steps without drawing, and the start-up help panel. Most
// tests run the menus on a table whose actions record what they saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shell/menu.h"
#include "shell/program.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;
using test::trimmed_row;

// Each recording action writes a mark on this row, so the next one can tell
// whether the menus cleared the screen in between.
constexpr int MARK_ROW = 22;

// What one action saw on entry, taken before the action writes its own mark. The grid is a full
// copy, so later drawing can't alter what a test checks afterwards.
struct ActionCall {
    int action = 0;
    std::string menu_title;
    // Worked out from the mark row alone, so it is also true for a first action, unless the test
    // itself has put "ran" there beforehand.
    bool screen_cleared = false;  // since the action before
    std::int32_t time_cs = 0;
    int cursor_row = 0;
    int cursor_col = 0;
    Grid grid{};
};

// The record of one test case. Calls stand in the order they ran, and the two queuing fields let a
// case make one action leave keys behind for the menus.
struct Recorder {
    std::vector<ActionCall> calls;
    int queuing_action = 0;  // queues `queued` the first time it runs
    std::string queued;
};

// The actions take only the program and a menu title, so they reach the current test's record
// through this pointer. SetUp points it at the fixture's record; it must be set before a recording
// action runs.
Recorder* recorder = nullptr;

// The action number is a template argument, so each table entry gets a function of its own that
// knows which action it stands for without being told at run time.
template <std::size_t N>
void recording_action(Program& program, const char* menu_title) {
    Console& con = program.ctx.console;
    // Must be worked out before the push below: afterwards this very call would be found in the
    // list and no run would ever count as the first.
    const bool first_run = std::none_of(recorder->calls.begin(), recorder->calls.end(),
                                        [](const ActionCall& c) { return c.action == static_cast<int>(N); });
    // The values follow the field order of ActionCall. The snapshot has to come before the mark is
    // written, or the cursor and the mark row would show this action's own output instead of what
    // the menus left.
    recorder->calls.push_back({static_cast<int>(N), menu_title,
                               row_text(con.grid, MARK_ROW, 0, 3) != "ran",
                               clock_now(program.ctx.platform.clock), con.row, con.col, con.grid});
    // Besides leaving the mark, this takes the cursor away from where the menus put it, which the
    // test of an action run twice relies on.
    screen_move(con, MARK_ROW, 0);
    screen_printf(con, "ran %d", static_cast<int>(N));
    // Queuing on the first run only keeps a case finite: with "\r" queued, the second run would
    // otherwise queue Enter again and the item would run without end.
    if (static_cast<int>(N) == recorder->queuing_action && first_run)
        menu_keys_set(program.ctx.menu_keys_pending, recorder->queued);
    // Quit has to leave the menus as the real one does, so that run() sees ProgramEnded. It comes
    // last, after the call has been recorded.
    if (N == ACTION_QUIT) program.ctx.platform.process.exit_program(0);
}

// Expands to one entry for each index, 0 to ACTION_COUNT - 1. Only the function is replaced; the
// second line is taken from the real table, so tests on the recording table still check the real
// texts.
template <std::size_t... N>
std::array<MenuAction, ACTION_COUNT> recording_table(std::index_sequence<N...>) {
    return {{MenuAction{static_cast<ActionNumber>(N), MenuActions[N].second_line,
                        &recording_action<N>}...}};
}

const std::array<MenuAction, ACTION_COUNT> RecordingActions = recording_table(std::make_index_sequence<ACTION_COUNT>());

// The part of an ActionCall that the tables spell out. The action is a plain number as in the
// record; 2, for example, is Quit.
struct Expected {
    int action;
    const char* menu_title;
    bool screen_cleared;
};

// Runs the menus on the recording table. A test scripts the keys through run() and then checks the
// record, or the console's grid when the menu was left by returning.
class MenuTest : public ::testing::Test {
protected:
    test::TestProgram t;
    Recorder record;
    // True once ProgramEnded came out of the menus; it stays false when the menu returned or the
    // script ran out. run() only ever sets it, so a loop over cases must reset it between runs.
    bool ended = false;

    // Also called by fresh_case() for each case of a table, so everything here must bear being
    // done again on a renewed program.
    void SetUp() override {
        recorder = &record;
        t.program.menus.actions = RecordingActions;
        // Keeps the help panel off the first screen; the tests about the panel turn it on again
        // themselves.
        t.program.menus.first_menu_help = false;
        t.program.ctx.record.name = "Ann Lee";
        // The mode has to be set first, as the normal colours are chosen by it.
        t.console().colour_mode = true;
        set_normal_colours(t.console());
    }
    // The record is a member of the fixture, so the pointer must not outlive the test.
    void TearDown() override { recorder = nullptr; }
    // Each case of a table on a fresh program and an empty record.
    void fresh_case() {
        // Renewing comes before SetUp(), which puts the recording table, name and colours into the
        // new program.
        test::renew(t);
        record = Recorder{};
        ended = false;
        SetUp();
    }

    // A parent of -1 stands for a main menu, which is left by Quit and ProgramEnded; a secondary
    // menu returns on Esc. A script that runs out is swallowed here, so tests that care check
    // script_done() and reads_past_end as well.
    void run(int menu, int parent, const char* keys) {
        t.keys().script(keys);
        try {
            menu_run(t.program, menu, parent);
        } catch (const ProgramEnded&) {
            ended = true;
        } catch (const ScriptEnded&) {
        }
    }

    void expect_calls(const std::vector<Expected>& expected) {
        // Guards the indexing below. A failed ASSERT leaves only this function, so the caller's
        // remaining checks still run.
        ASSERT_EQ(record.calls.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "call " << i);
            EXPECT_EQ(record.calls[i].action, expected[i].action);
            EXPECT_EQ(record.calls[i].menu_title, expected[i].menu_title);
            EXPECT_EQ(record.calls[i].screen_cleared, expected[i].screen_cleared);
        }
    }
};

// The screen a menu shows after the given keys, on the real action table
// (whose Quit ends the program, as Esc does in a main menu).
Grid menu_screen(int menu, int parent, const std::string& keys) {
    test::TestProgram t;
    t.program.menus.first_menu_help = false;
    t.program.ctx.record.name = "Ann Lee";
    t.keys().script(keys);
    // A secondary menu returns on Esc and a main menu throws ProgramEnded; both are normal ends.
    // ScriptEnded is deliberately not caught, so a menu that asks for more keys than given fails
    // the test.
    try {
        menu_run(t.program, menu, parent);
    } catch (const ProgramEnded&) {
    }
    // The screen as it was shown when the last key was read.
    return t.machine.terminal.shown;
}

// Opens each menu afresh for each of its items, steps to the item with Space and leaves with Esc.
// Item 2 of the Options Menu, for example, gets "Space Space Esc" and must show "Change duration
// of lessons" on row 4.
TEST(MenuTexts, EveryMenuWithItsItemsAndSecondLines) {
    struct Case {
        int menu;
        int parent;
        const char* title;
        const char* prompt;  // row 24
        const char* bar;
        // One text for each item, in the order of the bar; the length of the list decides how many
        // items are visited. For an item that opens a secondary menu, the text equals that menu's
        // bar.
        std::vector<const char*> second_lines;
    };
    const Case cases[] = {
        {0, -1, "Main Menu", "                            Esc -> Exit Keywright IV",
         "Lessons  Tests  Reports  Options  Game  Help  Quit",
         {"Practice  Fingering  Help", "Practice  All-keys  Disk  Help", "Progress  Speed  Accuracy  Help",
          "WPM  Time  Drills  Sound  Name  Intro  Help", "Play  Scores  Help", "Information about Main Menu",
          "Exit Keywright IV"}},
        {1, 0, "Lessons Menu", "                                Esc -> Main Menu", "Practice  Fingering  Help",
         {"Practice Lesson", "Finger Positioning Lesson", "Information about Lessons Menu"}},
        {2, 0, "Tests Menu", "                                Esc -> Main Menu", "Practice  All-keys  Disk  Help",
         {"Practice Test", "All-keys Test", "Disk Test", "Information about Tests Menu"}},
        {3, 0, "Reports Menu", "                                Esc -> Main Menu", "Progress  Speed  Accuracy  Help",
         {"Progress Report", "Speed Graph", "Accuracy Graph", "Information about Reports Menu"}},
        {4, 0, "Options Menu", "                                Esc -> Main Menu",
         "WPM  Time  Drills  Sound  Name  Intro  Help",
         {"Change speed goal", "Adjust practice goal", "Change duration of lessons", "Turn sound on and off",
          "Change your name", "Review Keywright IV introduction", "Information about Options Menu"}},
        {5, 0, "Game Menu", "                                Esc -> Main Menu", "Play  Scores  Help",
         {"Glyph Raiders (R)", "Score board", "Information about Game Menu"}},
        {6, -1, "Main Menu", "                            Esc -> Exit Keywright IV",
         "Encrypt  Reports  Password  Delete  Help  Quit",
         {"Encrypt a test file on disk", "Composite  Progress  Speed  Accuracy  Help", "Change teacher password",
          "Remove a student from history", "Information about Main Menu", "Exit Keywright IV"}},
        {7, 6, "Reports Menu", "                                Esc -> Main Menu",
         "Composite  Progress  Speed  Accuracy  Help",
         {"Summary of disk test for all students", "Progress Report", "Speed Graph", "Accuracy Graph",
          "Information about Reports Menu"}},
    };
    for (const Case& c : cases) {
        for (std::size_t item = 0; item < c.second_lines.size(); ++item) {
            SCOPED_TRACE(testing::Message() << c.title << " (" << c.menu << "), item " << item);
            std::string keys;
            for (std::size_t i = 0; i < item; ++i) keys += "Space ";
            const Grid screen = menu_screen(c.menu, c.parent, keys + "Esc");
            const std::string title_row = std::string(" ") + c.title;
            // The name starts at column 72 and ends at 78. For " Main Menu", 10 characters long,
            // that makes 62 blanks between title and name.
            EXPECT_EQ(trimmed_row(screen, 0), title_row + std::string(72 - title_row.size(), ' ') + "Ann Lee");
            // ASSERT stops at the first wrong column instead of reporting up to 80 of them.
            for (int col = 0; col < 80; ++col) ASSERT_EQ(test::glyph_at(screen, 1, col), 0xCD) << "column " << col;
            EXPECT_EQ(trimmed_row(screen, 3), c.bar);
            EXPECT_EQ(trimmed_row(screen, 4), c.second_lines[item]);
            EXPECT_EQ(trimmed_row(screen, 24), c.prompt);
        }
    }
}

// Columns follow from the bar's texts, which stand two blanks apart. In the Options Menu, WPM
// takes 0-2, Time 5-8, Drills 11-16 and so on to Help at 39-42, so Left from WPM must light up
// column 39 for 4 columns.
TEST_F(MenuTest, HighlightMovesWithArrowsAndSpaceAndWraps) {
    struct Case {
        const char* name;
        int menu;
        int parent;
        const char* keys;
        int highlight_col;
        int highlight_length;
        const char* second_line;
    };
    const Case cases[] = {
        {"Left on the first item wraps to the last", 4, 0, "Left Esc", 39, 4, "Information about Options Menu"},
        {"Right on the last item wraps to the first", 4, 0, "Left Right Esc", 0, 3, "Change speed goal"},
        {"seven steps right come round again", 4, 0, "Right Right Right Right Right Right Right Esc", 0, 3,
         "Change speed goal"},
        {"Space steps right", 4, 0, "Space Space Esc", 11, 6, "Change duration of lessons"},
        {"Left steps back", 4, 0, "Space Space Space Left Esc", 11, 6, "Change duration of lessons"},
        {"other keys leave the highlight", 4, 0, "Up Down Tab x 5 F1 Esc", 0, 3, "Change speed goal"},
        {"Left in the Main Menu reaches Quit", 0, -1, "Left Esc", 46, 4, "Exit Keywright IV"},
        {"Right in the Game Menu", 5, 0, "Right Right Esc", 14, 4, "Information about Game Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_case();
        run(c.menu, c.parent, c.keys);
        // A main menu's Esc is Quit, which records the screen as it stood.
        const Grid& screen = record.calls.empty() ? t.console().grid : record.calls.back().grid;
        for (int col = 0; col < 80; ++col) {
            // The range excludes its end, so the two blanks between items must keep the bar's
            // normal attribute on both sides of the highlight.
            const bool highlighted = col >= c.highlight_col && col < c.highlight_col + c.highlight_length;
            ASSERT_EQ(attr_at(screen, 3, col), highlighted ? 0x5E : 0x5F) << "bar column " << col;
            ASSERT_EQ(attr_at(screen, 4, col), 0x5E) << "second line column " << col;
        }
        EXPECT_EQ(trimmed_row(screen, 4), c.second_line);
        // The reference above may point into the last call, so this has to stay after the final
        // use of screen.
        record.calls.clear();
    }
}

TEST_F(MenuTest, MonochromeBarAndHighlight) {
    t.console().colour_mode = false;
    // SetUp() has already chosen colours for colour mode; changing the flag alone is not enough,
    // they must be chosen again.
    set_normal_colours(t.console());
    // One Space moves to Time, columns 5-8. The checks take its first and last column and the
    // blank on either side.
    run(4, 0, "Space Esc");
    const Grid& screen = t.console().grid;
    EXPECT_EQ(attr_at(screen, 3, 4), 0x07);
    EXPECT_EQ(attr_at(screen, 3, 5), 0x70);
    EXPECT_EQ(attr_at(screen, 3, 8), 0x70);
    EXPECT_EQ(attr_at(screen, 3, 9), 0x07);
    EXPECT_EQ(attr_at(screen, 4, 0), 0x07);
    EXPECT_EQ(attr_at(screen, 24, 32), 0x07);
    EXPECT_EQ(t.console().screen_attr, 0x07);
}

// In the last case, Right within the Reports Menu moves to Speed before Esc leaves it. Enter in
// the Main Menu then opens Reports again, and the next Enter must run action 10, the progress
// report, not 11: a reopened menu forgets its old highlight.
TEST_F(MenuTest, LettersEnterAndEsc) {
    struct Case {
        const char* name;
        int menu;
        int parent;
        const char* keys;
        // The actions in the order they must run. Opening a secondary menu is not an action and
        // leaves no entry; leaving a main menu shows up as action 2.
        std::vector<Expected> calls;
        bool ended;
    };
    const Case cases[] = {
        {"Esc in the Main Menu is Quit", 0, -1, "Esc", {{2, "Main Menu", true}}, true},
        {"q in the Main Menu is Quit", 0, -1, "q", {{2, "Main Menu", true}}, true},
        {"Q in the Main Menu is Quit", 0, -1, "Q", {{2, "Main Menu", true}}, true},
        {"Esc in the instructor's Main Menu is Quit", 6, -1, "Esc", {{2, "Main Menu", true}}, true},
        {"Esc in the Options Menu goes back", 4, 0, "Esc", {}, false},
        {"Esc in the instructor's Reports Menu goes back", 7, 6, "Esc", {}, false},
        {"a letter runs its item at once", 2, 0, "p Esc", {{6, "Tests Menu", true}}, false},
        {"upper case too, from another item", 2, 0, "Right Right P Esc", {{6, "Tests Menu", true}}, false},
        {"letters of no item do nothing", 2, 0, "x z 9 Q Esc", {}, false},
        {"Enter runs the highlighted item", 3, 0, "Right Enter Esc", {{11, "Reports Menu", true}}, false},
        {"Ctrl-Enter does the same", 3, 0, "Right Right Ctrl-Enter Esc", {{12, "Reports Menu", true}}, false},
        {"a letter opens a secondary menu", 0, -1, "l f Esc Esc", {{4, "Lessons Menu", true}, {2, "Main Menu", true}},
         true},
        {"the instructor's reports", 6, -1, "R s Esc Esc", {{30, "Reports Menu", true}, {2, "Main Menu", true}}, true},
        {"a secondary menu opens on its first item", 0, -1, "Right Right Enter Right Esc Enter Enter Esc Esc",
         {{10, "Reports Menu", true}, {2, "Main Menu", true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_case();
        record.calls.clear();
        ended = false;
        run(c.menu, c.parent, c.keys);
        expect_calls(c.calls);
        EXPECT_EQ(ended, c.ended);
        // Together these show that the menus read exactly the scripted keys: none left over, and
        // none asked for beyond the end. Without them a script that ran out in run() would pass
        // unnoticed.
        EXPECT_TRUE(t.keys().script_done());
        EXPECT_EQ(t.keys().reads_past_end, 0);
    }
}

// The letter is typed while Disk, at column 20, is highlighted. Afterwards the highlight must lie
// on Practice, columns 0-7, and column 20 must be back to normal.
TEST_F(MenuTest, AfterAnActionTheBarShowsItsItemHighlighted) {
    run(2, 0, "Right Right p Esc");
    const Grid& screen = t.console().grid;
    EXPECT_EQ(row_text(screen, 0, 0, 12), " Tests Menu ");
    EXPECT_EQ(row_text(screen, 0, 71, 9), " Ann Lee ");
    EXPECT_EQ(attr_at(screen, 3, 0), 0x5E);
    EXPECT_EQ(attr_at(screen, 3, 7), 0x5E);
    EXPECT_EQ(attr_at(screen, 3, 8), 0x5F);
    EXPECT_EQ(attr_at(screen, 3, 20), 0x5F);
    EXPECT_EQ(trimmed_row(screen, 4), "Practice Test");
    // The action's own mark went with the redrawn screen.
    EXPECT_EQ(trimmed_row(screen, MARK_ROW), "");
}

TEST_F(MenuTest, ParentMenuKeepsItsHighlightAfterASecondaryMenu) {
    run(0, -1, "Right Right Enter Esc Esc");
    // Opening and leaving the Reports Menu records nothing, so the single call is Quit's, and its
    // grid is the Main Menu as redrawn after the return. Reports takes columns 16-22 of that bar.
    ASSERT_EQ(record.calls.size(), 1u);
    const Grid& screen = record.calls[0].grid;
    EXPECT_EQ(trimmed_row(screen, 0).substr(0, 10), " Main Menu");
    EXPECT_EQ(attr_at(screen, 3, 15), 0x5F);
    EXPECT_EQ(attr_at(screen, 3, 16), 0x5E);
    EXPECT_EQ(attr_at(screen, 3, 22), 0x5E);
    EXPECT_EQ(attr_at(screen, 3, 23), 0x5F);
    EXPECT_EQ(trimmed_row(screen, 4), "Progress  Speed  Accuracy  Help");
}

// A false screen_cleared proves the step ran without a menu being drawn in between. With "\x1bL\r"
// queued by action 14, Esc leaves Options, L opens Lessons and Enter runs action 3 while the mark
// is still up; the scripted Esc keys then meet drawn menus, so Quit sees a cleared screen.
TEST_F(MenuTest, QueuedKeysChainStepsWithoutDrawing) {
    struct Case {
        const char* name;
        int menu;
        std::string queued_at_start;
        const char* keys;
        int queuing_action;
        // Raw characters, unlike the key names in the script. A hex escape takes in every hex
        // digit after it, so a letter from A to F straight after \x1b would need a split literal.
        std::string queued;
        std::vector<Expected> calls;
    };
    const Case cases[] = {
        {"one Esc leaves the secondary menu", 0, "", "O W H Esc", 14, "\x1b",
         {{14, "Options Menu", true}, {1, "Main Menu", true}, {2, "Main Menu", true}}},
        {"two Esc leave it and quit", 0, "", "O W", 14, "\x1b\x1b", {{14, "Options Menu", true}, {2, "Main Menu", false}}},
        {"Enter runs the item again", 0, "", "O W Esc Esc", 14, "\r",
         {{14, "Options Menu", true}, {14, "Options Menu", false}, {2, "Main Menu", true}}},
        {"Esc L Enter goes on to the practice lesson", 0, "", "O W Esc Esc", 14, "\x1bL\r",
         {{14, "Options Menu", true}, {3, "Lessons Menu", false}, {2, "Main Menu", true}}},
        {"Esc T Enter goes on to the practice test", 0, "", "G P Esc Esc", 21, "\x1bT\r",
         {{21, "Game Menu", true}, {6, "Tests Menu", false}, {2, "Main Menu", true}}},
        {"LP opens Lessons and runs Practice", 0, "LP", "Esc Esc", 0, "",
         {{3, "Lessons Menu", false}, {2, "Main Menu", true}}},
        {"TP opens Tests and runs Practice", 0, "TP", "Esc Esc", 0, "",
         {{6, "Tests Menu", false}, {2, "Main Menu", true}}},
        {"S after the progress report runs the speed graph", 0, "", "R P Esc Esc", 10, "S",
         {{10, "Reports Menu", true}, {11, "Reports Menu", false}, {2, "Main Menu", true}}},
        {"A after the speed graph runs the accuracy graph", 0, "", "R S Esc Esc", 11, "A",
         {{11, "Reports Menu", true}, {12, "Reports Menu", false}, {2, "Main Menu", true}}},
        {"P after the accuracy graph runs the progress report", 0, "", "R A Esc Esc", 12, "P",
         {{12, "Reports Menu", true}, {10, "Reports Menu", false}, {2, "Main Menu", true}}},
        {"S in the instructor's reports", 6, "", "R P Esc Esc", 29, "S",
         {{29, "Reports Menu", true}, {30, "Reports Menu", false}, {2, "Main Menu", true}}},
        {"an empty queue leaves the keyboard to choose", 0, "", "R P Esc Esc", 0, "",
         {{10, "Reports Menu", true}, {2, "Main Menu", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_case();
        record = Recorder{};
        record.queuing_action = c.queuing_action;
        record.queued = c.queued;
        ended = false;
        if (!c.queued_at_start.empty()) {
            // As an activity leaves it: its screen still up, keys queued.
            screen_move(t.console(), MARK_ROW, 0);
            screen_puts(t.console(), "ran");
            menu_keys_set(t.program.ctx.menu_keys_pending, c.queued_at_start);
            // Without this the first menu would be drawn before the queued keys are used, and the
            // mark put up above would be gone.
            t.program.menus.menu_show = false;
        }
        run(c.menu, -1, c.keys);
        expect_calls(c.calls);
        // Every case starts in a main menu with no parent, so each chain must finish in Quit.
        EXPECT_TRUE(ended);
        EXPECT_TRUE(t.keys().script_done());
        EXPECT_EQ(t.keys().reads_past_end, 0);
        // The queue must be used up, or leftover keys would go on steering the menus in place of
        // the keyboard.
        EXPECT_TRUE(t.program.ctx.menu_keys_pending.empty());
    }
}

// The first run queues Enter, which runs the item again with no redraw to move the cursor. The
// menus must therefore put the cursor back themselves, since the first run left it on the mark
// row.
TEST_F(MenuTest, ActionRunAgainFindsTheCursorWhereTheFirstRunDid) {
    record.queuing_action = 14;
    record.queued = "\r";
    run(4, 0, "W Esc");
    ASSERT_EQ(record.calls.size(), 2u);
    // Each run moves the cursor to its mark on row 22.
    EXPECT_EQ(record.calls[1].cursor_row, record.calls[0].cursor_row);
    EXPECT_EQ(record.calls[1].cursor_col, record.calls[0].cursor_col);
    // Makes sure the equal positions are the menus' own and not both simply left over from the
    // mark.
    EXPECT_NE(record.calls[0].cursor_row, MARK_ROW);
}

// The start-up help panel's frame and paragraphs, rows 7-21.
void expect_help_panel(const Grid& screen) {
    // The frame spans columns 3-76; the text inside takes columns 5-74 of rows 8-20.
    EXPECT_EQ(row_text(screen, 7, 3, 2), "\u2552\u2550");
    EXPECT_EQ(row_text(screen, 7, 75, 2), "\u2550\u2555");
    EXPECT_EQ(row_text(screen, 21, 3, 1), "\u2558");
    EXPECT_EQ(row_text(screen, 21, 76, 1), "\u255b");
    EXPECT_EQ(row_text(screen, 12, 3, 1), "\u2502");
    EXPECT_EQ(row_text(screen, 12, 76, 1), "\u2502");
    const char* const rows[] = {
        "There are six menus in this program: the Main Menu and the secondary",
        "menus of Lessons, Tests, Reports, Options, and Game.  The top line on",
        "each menu shows the available menu features.  The second line gives",
        "more information about the highlighted feature.",
        "",
        "To select a feature use the right and left arrow keys (or the space",
        "bar) to highlight it.  When the feature you want is highlighted, press",
        "Enter to select it.  You can also make a selection by typing the first",
        "letter of the desired feature.",
        "",
        "If the highlighted item is the name of a secondary menu, the second",
        "line shows that menu's available features.  Otherwise, the second line",
        "describes the highlighted feature.",
    };
    // The count must match the 13 entries above, the empty ones being the gaps between paragraphs.
    for (int i = 0; i < 13; ++i) {
        std::string text = row_text(screen, 8 + i, 5, 70);
        // Cuts trailing blanks. On an all-blank row nothing is found, and npos + 1 wraps round to
        // 0, so the text becomes empty and matches a gap.
        text.erase(text.find_last_not_of(' ') + 1);
        EXPECT_EQ(text, rows[i]) << "row " << 8 + i;
    }
    EXPECT_EQ(attr_at(screen, 8, 5), 0x1F);
}

// The start of the panel's first text row is enough to tell whether it is up; expect_help_panel()
// checks it in full.
bool shows_help_panel(const Grid& screen) { return row_text(screen, 8, 5, 10) == "There are "; }

// H runs Help, action 1, over the first screen with the panel; the Main Menu is then redrawn
// without it before Esc runs Quit. The flag must be down at the end.
TEST_F(MenuTest, HelpPanelOnTheFirstMenuScreenOnly) {
    t.program.menus.first_menu_help = true;
    run(0, -1, "H Esc");
    ASSERT_EQ(record.calls.size(), 2u);
    expect_help_panel(record.calls[0].grid);
    EXPECT_FALSE(shows_help_panel(record.calls[1].grid));
    EXPECT_FALSE(t.program.menus.first_menu_help);
}

TEST_F(MenuTest, HelpPanelWaitsForTheFirstScreenThatIsDrawn) {
    // Keys queued before the menus start: nothing is drawn until Practice
    // has run, and the panel comes with the Lessons Menu drawn after it.
    t.program.menus.first_menu_help = true;
    menu_keys_set(t.program.ctx.menu_keys_pending, "LP");
    // Lets L and P run with nothing drawn. The flag for the panel has to survive that and be spent
    // on the Lessons Menu, where H runs action 5.
    t.program.menus.menu_show = false;
    run(0, -1, "H Esc Esc");
    ASSERT_EQ(record.calls.size(), 3u);
    EXPECT_EQ(record.calls[0].action, 3);
    EXPECT_FALSE(shows_help_panel(record.calls[0].grid));
    EXPECT_EQ(record.calls[1].action, 5);
    expect_help_panel(record.calls[1].grid);
    EXPECT_EQ(record.calls[2].action, 2);
    EXPECT_FALSE(shows_help_panel(record.calls[2].grid));
}

// fresh_case() turns the first-screen panel off, so a panel here comes from the wait for a key.
// Times are in hundredths of a second: a day has 8,640,000, so 8,635,000 is 50 seconds before
// midnight. From there on the panel comes up at once unless a key is already waiting; one
// hundredth earlier the five-second wait is still made.
TEST_F(MenuTest, HelpPanelAfterFiveSecondsWithoutAKey) {
    struct Case {
        const char* name;
        std::int32_t start_cs;
        const char* keys;
        bool panel;
        std::int32_t key_at_cs;  // when the key was taken, from the start
    };
    const Case cases[] = {
        {"a key within five seconds", 3'600'000, "wait:499 H", false, 499},
        {"a key after five seconds", 3'600'000, "wait:501 H", true, 501},
        {"a key typed during the wait is taken at once", 3'600'000, "wait:300 H", false, 300},
        {"the wait made just before the last 50 seconds of the day", 8'634'999, "wait:100 H", false, 100},
        {"no wait in the last 50 seconds of the day", 8'635'000, "wait:100 H", true, 100},
        {"a key already waiting near midnight", 8'635'000, "H", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_case();
        record = Recorder{};
        // Has to follow fresh_case(), which renews the test machine and its clock.
        t.machine.clock.set_time_of_day_cs(c.start_cs);
        // The menu asks for the next key after the action; the case ends there.
        t.keys().stop_at_end = true;
        run(0, -1, c.keys);
        ASSERT_FALSE(record.calls.empty());
        EXPECT_EQ(record.calls[0].action, 1);
        EXPECT_EQ(shows_help_panel(record.calls[0].grid), c.panel);
        if (c.panel) expect_help_panel(record.calls[0].grid);
        // Shows that a key ends the wait instead of sitting it out: typed at 300, it must reach
        // its action at 3,600,300, not at 3,600,500.
        EXPECT_EQ(record.calls[0].time_cs, c.start_cs + c.key_at_cs);
    }
}

// Uses the real action table, so the actual Quit does the restoring. "Left Enter" reaches it by
// wrapping from the first item to the last.
TEST(MenuQuit, QuitRestoresTheScreenAndEndsTheProgram) {
    for (const char* keys : {"Esc", "q", "Left Enter"}) {
        SCOPED_TRACE(keys);
        test::TestProgram t;
        t.program.menus.first_menu_help = false;
        // Set beforehand so that finding it false at the end shows that Quit changed it.
        t.machine.terminal.full_screen = true;
        t.keys().script(keys);
        try {
            menu_run(t.program, MENU_MAIN, -1);
            // A main menu has no parent to return to, so coming back from menu_run is itself a
            // failure.
            ADD_FAILURE() << "the Main Menu returned";
        } catch (const ProgramEnded& end) {
            EXPECT_EQ(end.status, 0);
        }
        EXPECT_FALSE(t.machine.terminal.full_screen);
        EXPECT_EQ(t.console().cursor_shape, CursorShape::UNDERLINE);
        EXPECT_EQ(trimmed_row(t.console().grid, 0), "");
    }
}

}  // namespace
}  // namespace kw
