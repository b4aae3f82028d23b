// The entry dialog and its line editor on the test machine: the panel's
// layout for the program's prompts, names and passwords typed key by key,
// dates checked while they are typed, and the cursor shown only while a
// field is being edited.
#include <gtest/gtest.h>

#include <string>

#include "screen/text_entry.h"
#include "sound/sound_queue.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::glyph_at;
using test::row_text;

// Runs the entry dialog on scripted keys and checks the return value, the text left in the buffer
// and the panel still on the grid. The run method ties these together: it clears the grid, loads
// the key script and calls entry_dialog on the first size bytes of the fixture's buffer. A
// finished entry returns 0 and Esc returns -1. Refused keys leave the field as it was, so one
// script can mix good and bad keys and compare only the outcome. Cursor checks read the terminal's
// last shown state, which outlives the dialog.
constexpr const char* NamePrompt = "Please type your name";
constexpr const char* DatePrompt = "Enter today's date in the form MM-DD-YY";

class TextEntryTest : public ::testing::Test {
protected:
    test::TestProgram t;
    Console& con = t.console();
    // Shared by the runs of one test and not cleared between them, so the later cases also show
    // that a field starts out empty.
    char buffer[MAX_ENTRY_SIZE] = {};

    void SetUp() override {
        con.colour_mode = true;
        set_normal_colours(con);
    }

    // The size counts the terminating null, so 26 gives a field of 25 characters. It must not
    // exceed MAX_ENTRY_SIZE, or the span would reach past the buffer. In a script, blanks separate
    // the keys, so a typed blank is written as Space, and text: types a run of characters.
    int run(const char* prompt, int size, EntryKind kind, const char* keys) {
        con.grid = Grid{};
        t.keys().script(keys);
        return entry_dialog(con, t.program.ctx.sound, prompt,
                            std::span<char>(buffer, static_cast<std::size_t>(size)), kind);
    }
};

TEST_F(TextEntryTest, DialogLayout) {
    struct Case {
        const char* prompt;
        int size;
        int left, right, bottom;
        const char* second_prompt_line;  // none when the prompt has one row
        int field_row, field_col;
        int hint_row, hint_col;
    };
    // The field starts at (80 - size) / 2 rounded down: 27 for size 26, 35 for 9 and 37 for 6. The
    // 19-character hint ends two columns inside the right border, for example 42 + 19 - 1 = 60
    // with the border at 62. A second prompt row pushes the field, the hint and the bottom border
    // down by one.
    const Case cases[] = {
        {NamePrompt, 26, 17, 62, 17, nullptr, 13, 27, 15, 42},
        {DatePrompt, 9, 12, 66, 17, nullptr, 13, 35, 15, 46},
        {"Please enter your password", 6, 16, 63, 17, nullptr, 13, 37, 15, 43},
        {"Please type the name of the second player exactly as it ought to be shown.", 26, 2, 77, 18,
         "shown...", 14, 27, 16, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Esc ends the dialog at once, and the panel stays on the grid for the checks that follow.
        EXPECT_EQ(run(c.prompt, c.size, EntryKind::ENTRY_TEXT, "Esc"), -1);
        EXPECT_EQ(glyph_at(con.grid, 9, c.left), 0xD5);
        EXPECT_EQ(glyph_at(con.grid, 9, c.right), 0xB8);
        EXPECT_EQ(glyph_at(con.grid, c.bottom, c.left), 0xD4);
        EXPECT_EQ(glyph_at(con.grid, c.bottom, c.right), 0xBE);
        EXPECT_EQ(glyph_at(con.grid, c.bottom - 1, c.left), 0xB3);

        const std::string prompt = c.prompt;
        if (c.second_prompt_line == nullptr) {
            // The dialog adds two dots to the prompt; with a blank on each side that makes four
            // characters more than the prompt itself.
            EXPECT_EQ(row_text(con.grid, 11, c.left + 1, static_cast<int>(prompt.size()) + 4), " " + prompt + ".. ");
        } else {
            EXPECT_EQ(row_text(con.grid, 11, c.left + 2, 67), prompt.substr(0, 67));
            EXPECT_EQ(row_text(con.grid, 12, c.left + 2, 9), std::string(c.second_prompt_line) + " ");
        }

        const std::string underscores(static_cast<std::size_t>(c.size - 1), '_');
        // An empty field shows one underscore for each character that can be typed, size - 1 of
        // them, with a blank on either side.
        EXPECT_EQ(row_text(con.grid, c.field_row, c.field_col - 1, c.size + 1), " " + underscores + " ");
        EXPECT_EQ(row_text(con.grid, c.hint_row, c.hint_col - 1, 21), " ..then press Enter. ");
        // The cursor waits on the first cell of the field, since nothing had been typed when Esc
        // was read.
        EXPECT_EQ(t.machine.terminal.shown_row, c.field_row);
        EXPECT_EQ(t.machine.terminal.shown_col, c.field_col);
    }
}

TEST_F(TextEntryTest, NamesAndPasswordsKeyByKey) {
    // The name dialog's field: 25 characters from column 27 of row 13.
    struct Case {
        const char* name;
        EntryKind kind;
        const char* keys;
        int result;
        // Null for an abandoned entry, where the buffer's contents are not checked.
        const char* text;
        // What the screen shows, which can differ from the stored text: a secret shows asterisks,
        // and trailing blanks stay visible although they are dropped from the result.
        std::string field;
    };
    const std::string y25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // A refused key leaves nothing for Backspace to undo. In "Space text:-a-b! Backspace Enter"
    // the blank and the first hyphen are refused, "a-b" is taken and the exclamation mark refused,
    // so Backspace removes the b and "a-" is left. Backspace on an empty field does nothing.
    const Case cases[] = {
        {"an apostrophe and a hyphen inside", EntryKind::ENTRY_TEXT, "text:O'Brien-Smith Enter", 0,
         "O'Brien-Smith", "O'Brien-Smith____________"},
        {"a hyphen first is refused", EntryKind::ENTRY_TEXT, "text:-Smith Enter", 0, "Smith",
         "Smith____________________"},
        {"a leading blank is refused, a blank inside is not", EntryKind::ENTRY_TEXT,
         "Space text:Ann Space text:Lee Enter", 0, "Ann Lee", "Ann Lee__________________"},
        {"Enter on an empty field is refused", EntryKind::ENTRY_TEXT, "Enter text:Ann Enter", 0,
         "Ann", "Ann______________________"},
        {"punctuation outside the set and other keys are refused", EntryKind::ENTRY_TEXT,
         "text:A!b@ Tab Up text:c.,9? Enter", 0, "Abc.,9", "Abc.,9___________________"},
        {"Backspace erases the last character only", EntryKind::ENTRY_TEXT,
         "Backspace text:Abx Backspace text:d Enter", 0, "Abd", "Abd______________________"},
        {"a full field refuses every key but Enter", EntryKind::ENTRY_TEXT,
         "text:ABCDEFGHIJKLMNOPQRSTUVWXY text:Z Space . Enter", 0, "ABCDEFGHIJKLMNOPQRSTUVWXY",
         y25},
        {"Backspace still works in a full field", EntryKind::ENTRY_TEXT,
         "text:ABCDEFGHIJKLMNOPQRSTUVWXY Backspace text:Z Enter", 0, "ABCDEFGHIJKLMNOPQRSTUVWXZ",
         "ABCDEFGHIJKLMNOPQRSTUVWXZ"},
        {"Ctrl-2 completes at once", EntryKind::ENTRY_TEXT, "text:Ab Ctrl-2", 0, "Ab",
         "Ab_______________________"},
        {"Ctrl-2 on an empty field is refused like Enter", EntryKind::ENTRY_TEXT,
         "Ctrl-2 text:A Ctrl-2", 0, "A", "A________________________"},
        {"trailing blanks are dropped from the name", EntryKind::ENTRY_TEXT,
         "text:Bob Space Space Enter", 0, "Bob", "Bob  ____________________"},
        {"Esc abandons", EntryKind::ENTRY_TEXT, "text:Ann Esc", -1, nullptr,
         "Ann______________________"},
        {"a secret shows asterisks and keeps the letters", EntryKind::ENTRY_SECRET,
         "text:abcde Enter", 0, "abcde", "*****____________________"},
        {"a secret follows the text rules", EntryKind::ENTRY_SECRET,
         "Space text:-a-b! Backspace Enter", 0, "a-", "**_______________________"},
        {"a name keeps its inner blanks when Ctrl-2 ends it", EntryKind::ENTRY_TEXT,
         "text:Ann Space text:Lee Space Ctrl-2", 0, "Ann Lee", "Ann Lee _________________"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(NamePrompt, 26, c.kind, c.keys), c.result);
        // Proves that the dialog read the whole script and was not ended early by a key that
        // should have been refused.
        EXPECT_TRUE(t.keys().script_done());
        if (c.text != nullptr) {
            EXPECT_STREQ(buffer, c.text);
        }
        EXPECT_EQ(row_text(con.grid, 13, 27, 25), c.field);
        // Column 52 is the first one after the 25 cells from column 27; a full field must not
        // spill into it.
        EXPECT_EQ(glyph_at(con.grid, 13, 52), ' ');
    }
}

TEST_F(TextEntryTest, EmptyNameIsRefusedWithABeep) {
    for (const char* keys : {"Ctrl-2", "Enter"}) {
        SCOPED_TRACE(keys);
        // Stops earlier sound first, so that the count below belongs to this refusal and not to
        // the beep of the previous pass.
        sound_stop(t.program.ctx.sound, t.machine.speaker);
        // A refused key keeps the dialog waiting, so it would not return by itself. With this flag
        // the keyboard throws ScriptEnded once the script runs out, and that ends the run.
        t.keys().stop_at_end = true;
        EXPECT_THROW(run(NamePrompt, 26, EntryKind::ENTRY_TEXT, keys), ScriptEnded);
        EXPECT_GT(sound_queue_use(t.program.ctx.sound).used, 0);
        EXPECT_EQ(row_text(con.grid, 13, 27, 25), std::string(25, '_'));
    }
}

TEST_F(TextEntryTest, DatesCheckedWhileTyped) {
    // The date dialog's field: 8 characters from column 35 of row 13.
    struct Case {
        const char* keys;
        int result;
        const char* text;
    };
    // Each key is judged against what is already in the field. In "0 2 / 3 0 / 8 8" the 3 is taken
    // as the first digit of a day, the 0 is refused because it would make 30 in month 02, and the
    // separator then closes a one-digit day: 02-3-88. The year is typed last, so it cannot yet
    // affect which days are allowed. Digits are stored as typed, and a month or day may have one
    // or two.
    const Case cases[] = {
        {"1 2 / 2 5 / 8 7 Enter", 0, "12-25-87"},
        {"2 / 9 / 8 8 Enter", 0, "2-9-88"},
        {"1 2 . 2 5 Space 8 7 Enter", 0, "12-25-87"},          // any separator shows as '-'
        {"0 2 / 3 0 / 8 8 Enter", 0, "02-3-88"},               // February has no 30th
        {"0 2 / 2 9 / 8 8 Enter", 0, "02-29-88"},              // but a 29th in every year
        {"0 4 / 3 1 / 8 8 Enter", 0, "04-3-88"},               // nor has April a 31st
        {"0 4 / 3 0 / 8 8 Enter", 0, "04-30-88"},
        {"1 1 / 3 1 / 8 8 Enter", 0, "11-3-88"},
        {"1 2 / 3 1 / 8 8 Enter", 0, "12-31-88"},
        {"1 3 2 / 5 / 8 7 Enter", 0, "12-5-87"},               // no month 13
        {"0 0 1 / 5 / 8 7 Enter", 0, "01-5-87"},               // nor month 00
        {"0 / 1 / 5 / 8 7 Enter", 0, "01-5-87"},               // nor a month of 0
        {"3 4 / 5 / 8 7 Enter", 0, "3-5-87"},                  // a month above 1 has one digit
        {"1 / 0 / 1 / 8 7 Enter", 0, "1-01-87"},               // nor a day of 0
        {"1 / 4 5 / 8 7 Enter", 0, "1-4-87"},                  // a day from 4 has one digit
        {"1 2 / 2 Backspace 3 1 / 8 7 Enter", 0, "12-31-87"},  // back to the first day digit
        {"1 / Backspace 2 / 3 1 / 8 7 Enter", 0, "12-31-87"},  // back to the second month digit
        {"0 2 / Backspace Backspace 1 / 3 1 / 9 0 Enter", 0, "01-31-90"},
        {"1 2 / 2 5 / 8 Enter 7 Enter", 0, "12-25-87"},        // Enter before the date is complete
        {"1 2 / 2 5 / 8 7 9 / Enter", 0, "12-25-87"},          // nothing after the year
        {"Space 1 2 / 2 5 / 8 7 Enter", 0, "12-25-87"},
        {"1 2 / 2 1 / 2 6 Enter", 0, "12-21-26"},              // years after 1999
        {"1 / 1 / 0 0 Enter", 0, "1-1-00"},
        {"7 / 4 / 7 9 Enter", 0, "7-4-79"},
        {"1 2 / 2 5 / 8 / 7 Enter", 0, "12-25-87"},            // no separator inside the year
        {"1 2 / Esc", -1, nullptr},
        {"1 2 / 2 5 / 8 Ctrl-2 7 Ctrl-2", 0, "12-25-87"},    // Ctrl-2 on half a year is refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(run(DatePrompt, 9, EntryKind::ENTRY_DATE, c.keys), c.result);
        EXPECT_TRUE(t.keys().script_done());
        // An abandoned date has no text to compare.
        if (c.text == nullptr) continue;
        EXPECT_STREQ(buffer, c.text);
        std::string field = c.text;
        // Short dates leave underscores at the end: "2-9-88" is shown as "2-9-88__", while
        // "12-25-87" fills all eight cells.
        field.resize(8, '_');
        EXPECT_EQ(row_text(con.grid, 13, 35, 8), field);
    }
}

TEST_F(TextEntryTest, UnderlineCursorOnlyWhileEditing) {
    struct Case {
        const char* keys;
        int result;
        int last_read_col;  // where the cursor stood when the last key was read
    };
    // The column is 27 plus the letters typed before the final key: 30 after "Ann", 29 after "Jo"
    // and 28 after "A".
    const Case cases[] = {{"text:Ann Enter", 0, 30}, {"text:Jo Esc", -1, 29}, {"text:A Ctrl-2", 0, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Checked before every run, so it also catches a cursor that the previous case left on.
        EXPECT_EQ(con.cursor_shape, CursorShape::HIDDEN);
        EXPECT_EQ(run(NamePrompt, 26, EntryKind::ENTRY_TEXT, c.keys), c.result);
        // The terminal still holds what it showed while the last key was awaited, whereas
        // con.cursor_shape below is the state after the dialog has returned.
        EXPECT_EQ(t.machine.terminal.shown_shape, CursorShape::UNDERLINE);
        EXPECT_EQ(t.machine.terminal.shown_row, 13);
        EXPECT_EQ(t.machine.terminal.shown_col, c.last_read_col);
        EXPECT_EQ(con.cursor_shape, CursorShape::HIDDEN);
    }
}

}  // namespace
}  // namespace kw
