// The Options Menu's questions on the test machine: each list opened on the
// current setting, a real change alone marking the record changed, Esc back
// to the Main Menu, the sound switched at once, and the name held against
// the whole class.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "shell/menu.h"
#include "shell/options.h"
#include "shell/program.h"
#include "support/class_fixture.h"
#include "support/sound_helpers.h"

namespace kw {
namespace {

using test::reverse_video_text;
using test::screen_has;

using Option = int (*)(SessionContext&);
using Field = std::uint8_t StudentRecord::*;

// One row of the list table. The field is a pointer to member, so a single runner can set and read
// whichever setting the row is about. The highlighted text is checked before a key is pressed,
// while after and changed are checked once the keys have been played.
struct ListCase {
    const char* name;
    Option option;
    Field field;
    int before;
    const char* highlighted;  // when the list opens
    const char* keys;
    int after;
    bool changed;
};

// Runs option with the field set, first to the screen that asks and then
// through the keys.
void run_list_case(const ListCase& c) {
    SCOPED_TRACE(c.name);
    {
        // The first pass has its own block and its own program, so the look at the freshly opened
        // list leaves nothing behind for the second pass.
        test::TestProgram t;
        t.program.ctx.record.*c.field = static_cast<std::uint8_t>(c.before);
        // With no script at all, the first wait for a key throws ScriptEnded and the open list is
        // still on the screen to be read.
        t.keys().stop_at_end = true;
        EXPECT_THROW(c.option(t.program.ctx), ScriptEnded);
        EXPECT_EQ(reverse_video_text(t.machine.terminal.shown), c.highlighted);
    }
    test::TestProgram t;
    t.program.ctx.record.*c.field = static_cast<std::uint8_t>(c.before);
    t.keys().script(c.keys);
    // An answered question returns 0 even when the old setting was chosen again; Esc is what gives
    // -1.
    EXPECT_EQ(c.option(t.program.ctx), 0);
    EXPECT_EQ(t.program.ctx.record.*c.field, c.after);
    EXPECT_EQ(t.program.ctx.record_changed, c.changed);
    // An answer leaves no key for the menus to take, unlike Esc, which leaves itself pending.
    EXPECT_EQ(t.program.ctx.menu_keys_pending, "");
}

TEST(Options, ListsOpenOnTheCurrentSettingAndOnlyAChangeCounts) {
    // The speed goal is kept as the low end of its range, so Down from 50 stores 60. The practice
    // goal is kept as a position in its list: 0 opens on the first range and two Downs store 2.
    // Sound stands above No sound, so Down from 1 stores 0. The rows answered with Enter alone
    // must leave record_changed false.
    const ListCase cases[] = {
        {"a speed goal of 100 is the open range", opt_speed_goal, &StudentRecord::speed_goal, 100,
         "100+", "Enter", 100, false},
        {"speed goal 50 raised a range", opt_speed_goal, &StudentRecord::speed_goal, 50, "50 - 59",
         "Down Enter", 60, true},
        {"speed goal 10 kept", opt_speed_goal, &StudentRecord::speed_goal, 10, "10 - 19", "Enter",
         10, false},
        {"practice goal kept", opt_practice_goal, &StudentRecord::practice_goal, 3, "7 -  9",
         "Enter", 3, false},
        {"practice goal changed", opt_practice_goal, &StudentRecord::practice_goal, 0, "1 -  2",
         "Down Down Enter", 2, true},
        {"drills kept", opt_drills, &StudentRecord::drills_per_lesson, 20, "20", "Enter", 20,
         false},
        {"drills shortened", opt_drills, &StudentRecord::drills_per_lesson, 10, "10", "Up Enter", 5,
         true},
        {"sound kept on", opt_sound, &StudentRecord::sound_on, 1, "Sound", "Enter", 1, false},
        {"sound turned off", opt_sound, &StudentRecord::sound_on, 1, "Sound", "Down Enter", 0,
         true},
        {"sound kept off", opt_sound, &StudentRecord::sound_on, 0, "No sound", "Enter", 0, false},
    };
    for (const ListCase& c : cases) run_list_case(c);
}

TEST(Options, SpeedGoalListShowsTenRangesUnderItsPrompt) {
    test::TestProgram t;
    t.program.ctx.record.speed_goal = 30;
    t.keys().stop_at_end = true;
    EXPECT_THROW(opt_speed_goal(t.program.ctx), ScriptEnded);
    const Grid& g = t.machine.terminal.shown;
    const int first = test::find_row(g, "10 - 19");
    // The rows below are counted from this one, so the test stops here if the first range isn't on
    // the screen.
    ASSERT_GE(first, 0);
    // A list nine wide has its items in columns 35-44, after a blank.
    const char* const ranges[] = {"  10 - 19 ", "  20 - 29 ", "  30 - 39 ", "  40 - 49 ",
                                  "  50 - 59 ", "  60 - 69 ", "  70 - 79 ", "  80 - 89 ",
                                  "  90 - 99 ", " 100+     "};
    // Item i must stand exactly i rows below the first, which also proves that the list has no
    // gaps and doesn't scroll: 100+ is nine rows under 10 - 19.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(test::row_text(g, first + i, 35, 10), ranges[i]) << "item " << i;
    EXPECT_TRUE(screen_has(g, "Setting goals is valuable to the learning process."));
}

TEST(Options, EscLeavesTheSettingAndSendsTheMenusBack) {
    const Option options[] = {opt_speed_goal, opt_practice_goal, opt_drills, opt_sound};
    for (std::size_t i = 0; i < std::size(options); ++i) {
        SCOPED_TRACE(i);
        test::TestProgram t;
        t.program.ctx.record.speed_goal = 40;
        t.program.ctx.record.practice_goal = 2;
        t.program.ctx.record.drills_per_lesson = 10;
        t.program.ctx.record.sound_on = 1;
        // A copy of the whole record, so that a change to a field the option has no business with
        // would show up too.
        const StudentRecord before = t.program.ctx.record;
        // Down first moves the highlight off the current setting. A list that stored its value
        // while moving, and not on Enter, would fail here.
        t.keys().script("Down Esc");
        EXPECT_EQ(options[i](t.program.ctx), -1);
        EXPECT_EQ(t.program.ctx.record, before);
        EXPECT_FALSE(t.program.ctx.record_changed);
        // Esc is handed on as a pending key as well as by the -1, so the menus act on it in their
        // turn.
        EXPECT_EQ(t.program.ctx.menu_keys_pending, "\x1b");
    }
}

TEST(Options, NewSpeedGoalCapsTheMasteryThresholdsAtOnce) {
    test::TestProgram t;
    // A reference, not a copy: the checks at the end see what the option wrote into the live
    // record.
    StudentRecord& r = t.program.ctx.record;
    r.key_level = 3;
    // Each of the four home keys at 120 WPM: the threshold would be 60.
    for (int k = 0; k < 4; ++k) {
        // 100 characters are 20 words of five, and 1000 hundredths of a second are 10 seconds,
        // which makes 120 words a minute.
        r.key_correct[static_cast<std::size_t>(k)] = 100;
        r.key_time[static_cast<std::size_t>(k)] = 1000;
    }
    r.speed_goal = 50;
    // The threshold starts at the old goal of 50. Finding 20 afterwards therefore shows that
    // choosing the goal worked it out again, without waiting for a lesson.
    r.mastery_wpm = {50, 0};
    // Three Ups from 50 pass 40 and 30 and stop on 20, well below the 60 that the typing speed
    // alone would allow, so the goal is what limits the result.
    t.keys().script("Up Up Up Enter");
    ASSERT_EQ(opt_speed_goal(t.program.ctx), 0);
    EXPECT_EQ(r.speed_goal, 20);
    EXPECT_EQ(r.mastery_wpm[0], 20);
}

TEST(Options, SoundIsSwitchedAtOnceBetweenTwoBeeps) {
    struct Case {
        const char* name;
        std::uint8_t sound_on;
        const char* keys;
        std::uint8_t after;
        bool heard;  // the beep after the question
    };
    const Case cases[] = {
        {"off to on: the second beep is heard", 0, "Up Enter", 1, true},
        {"on to off: the second beep stays silent", 1, "Down Enter", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram t;
        SessionContext& ctx = t.program.ctx;
        ctx.record.sound_on = c.sound_on;
        // The setting in the record and the switch in the sound state are two separate values.
        // They are made to agree before the question, as the option is expected to leave them
        // agreeing after it.
        ctx.sound.enabled = c.sound_on == 1;
        sound_install(ctx.sound, ctx.platform.speaker);
        t.keys().script(c.keys);
        ASSERT_EQ(opt_sound(ctx), 0);
        EXPECT_EQ(ctx.record.sound_on, c.after);
        EXPECT_EQ(ctx.sound.enabled, c.heard);
        EXPECT_EQ(t.machine.speaker.ticking, c.heard);
        // Counted after the option has returned, so that only what the speaker does while the
        // clock runs on is looked at. Sounds made earlier, around the question, don't count.
        const std::size_t before = t.machine.speaker.events.size();
        t.machine.clock.advance_ms(500);
        const auto events = test::speaker_events(t.machine.speaker, before);
        // This has to be an ASSERT, because front() below may not be called on an empty list.
        ASSERT_EQ(!events.empty(), c.heard);
        if (c.heard) {
            // Searching backwards from position 0 can only match at the very start, so this asks
            // whether the first event begins with "on ".
            EXPECT_EQ(events.front().rfind("on ", 0), 0U) << events.front();
        }
    }
}

class NameOptionTest : public ::testing::Test {
protected:
    // Signs in the student of slot as sign-in leaves them.
    void sign_in_as(int slot) {
        test::install_class(t, {{"Ann"}, {"Bob"}});
        // The record is read back from the file just installed, so memory and file agree until the
        // option changes something. Slot 0 is Ann and slot 1 is Bob.
        t.program.ctx.record = test::record_on_file(t, slot);
        t.program.ctx.student_slot = static_cast<std::int16_t>(slot);
    }
    // Gives the option's own result, or nothing when the script ran out while it still waited for
    // a key. A refused name shows up as nothing, since the question stays open. It may be called
    // again on the same program, which keeps its record between calls.
    std::optional<int> run(const std::string& script) {
        t.keys().script(script);
        t.keys().stop_at_end = true;
        try {
            // This option takes the whole program and not just the session context, so it doesn't
            // fit the Option type and is left out of the tables above.
            return opt_change_name(t.program);
        } catch (const ScriptEnded&) {
            return std::nullopt;
        }
    }
    const Grid& screen() { return t.machine.terminal.shown; }
    test::TestProgram t;
};

TEST_F(NameOptionTest, EveryRegisteredNameIsRefusedTheStudentsOwnToo) {
    sign_in_as(1);
    // Ann belongs to another student and Bob to the one signed in. Both rounds use the same
    // program, so the first refusal must also leave the record fit for the second.
    for (const char* name : {"Ann", "Bob"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(run(std::string("text:") + name + " Enter").has_value());
        EXPECT_TRUE(screen_has(screen(), "This name duplicates one already registered."));
        EXPECT_EQ(t.program.ctx.record.name.str(), "Bob");
        EXPECT_FALSE(t.program.ctx.record_changed);
    }
}

TEST_F(NameOptionTest, NameDifferingOnlyInCaseIsAcceptedAndKeptForTheSave) {
    sign_in_as(1);
    EXPECT_EQ(run("text:BOB Enter"), 0);
    EXPECT_EQ(t.program.ctx.record.name.str(), "BOB");
    EXPECT_TRUE(t.program.ctx.record_changed);
    EXPECT_EQ(t.program.ctx.menu_keys_pending, "");
    // The option changes the record in memory only. The file keeps the old spelling until the
    // session is saved.
    EXPECT_EQ(test::record_on_file(t, 1).name.str(), "Bob");
}

TEST_F(NameOptionTest, NewStudentsOwnNameIsRefusedBeforeItIsOnFile) {
    test::install_class(t, {{"Ann"}});
    t.program.sign_in_state.new_student = true;
    t.program.ctx.student_slot = 1;
    // Zoe is in the record but not in the file, where only Ann is enrolled. Her name can be
    // refused only if the check looks at the record in memory as well.
    t.program.ctx.record.name = "Zoe";
    EXPECT_FALSE(run("text:Zoe Enter").has_value());
    EXPECT_TRUE(screen_has(screen(), "This name duplicates one already registered."));
    // The same program is asked again after the refusal, and a name that nobody has goes through.
    EXPECT_EQ(run("text:Zed Enter"), 0);
    EXPECT_EQ(t.program.ctx.record.name.str(), "Zed");
}

TEST_F(NameOptionTest, TrailingBlanksAreDroppedAndAnEmptyNameIsRefused) {
    sign_in_as(0);
    // "Bob " would look like Bob on every list.
    EXPECT_FALSE(run("text:Bob Space Space Enter").has_value());
    EXPECT_TRUE(screen_has(screen(), "This name duplicates one already registered."));
    // The blank is taken off before the name is stored, not just for the comparison: "Cy " is kept
    // as "Cy".
    EXPECT_EQ(run("text:Cy Space Enter"), 0);
    EXPECT_EQ(t.program.ctx.record.name.str(), "Cy");
    test::TestProgram fresh;
    test::install_class(fresh, {{"Ann"}});
    fresh.program.ctx.record = test::record_on_file(fresh, 0);
    fresh.program.ctx.student_slot = 0;
    fresh.keys().script("Ctrl-2");
    fresh.keys().stop_at_end = true;
    // The exception means the question is still waiting, so the entry was not taken, and Ann keeps
    // her name.
    EXPECT_THROW(opt_change_name(fresh.program), ScriptEnded);
    EXPECT_EQ(fresh.program.ctx.record.name.str(), "Ann");
    EXPECT_TRUE(screen_has(fresh.machine.terminal.shown, "Please type your name"));
}

TEST_F(NameOptionTest, EscKeepsTheNameAndSendsTheMenusBack) {
    sign_in_as(0);
    // Zed would have been accepted on Enter; Esc throws the typed text away.
    EXPECT_EQ(run("text:Zed Esc"), -1);
    EXPECT_EQ(t.program.ctx.record.name.str(), "Ann");
    EXPECT_FALSE(t.program.ctx.record_changed);
    EXPECT_EQ(t.program.ctx.menu_keys_pending, "\x1b");
}

// The Options Menu's items as the menus run them: each question under its
// header with the way back to the Main Menu, where Esc leads.
TEST(OptionsMenu, EachItemAsksUnderItsHeaderAndEscGoesBackToTheMainMenu) {
    struct Case {
        const char* keys;
        const char* title;
        const char* question;
    };
    const Case cases[] = {
        {"O W", "Change speed goal", "Setting goals is valuable"},
        {"O T", "Adjust practice goal", "The key to achieving your goal"},
        {"O D", "Change duration of lessons", "Select the number of drills in a lesson"},
        {"O S", "Turn sound on and off", "Choose whether you want sound in this program"},
        {"O N", "Change your name", "Please type your name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each item is run twice: once stopping on its question, and once with Esc added to see
        // where that leads.
        for (const bool esc : {false, true}) {
            test::TestProgram t;
            test::install_class(t, {{"Ann"}});
            t.program.ctx.record = test::record_on_file(t, 0);
            t.program.ctx.student_slot = 0;
            t.program.menus.first_menu_help = false;
            t.keys().script(std::string(c.keys) + (esc ? " Esc" : ""));
            t.keys().stop_at_end = true;
            // Both runs end in ScriptEnded, since the menus go on asking for keys until the script
            // has none left.
            EXPECT_THROW(menu_run(t.program, MENU_MAIN, -1), ScriptEnded);
            const Grid& g = t.machine.terminal.shown;
            if (esc) {
                EXPECT_EQ(test::row_text(g, 0, 0, 11), " Main Menu ");
                continue;
            }
            // The title is read from column 1 for just its own length, 16 columns for "Change your
            // name".
            EXPECT_EQ(test::row_text(g, 0, 1, static_cast<int>(std::strlen(c.title))), c.title);
            EXPECT_TRUE(screen_has(g, "Esc -> Main Menu"));
            EXPECT_TRUE(screen_has(g, c.question));
        }
    }
}

}  // namespace
}  // namespace kw
