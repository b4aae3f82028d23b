// Session end as it reaches the history file: the session's progress
// report, the save question, what a save writes (practice time, date, the
// merged session, each key's figures by character on every layout) and what
// "No" and leaving without typing leave behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "game/game_run.h"
#include "records/byte_fields.h"
#include "records/dates.h"
#include "records/history_store.h"
#include "session/drill_screen.h"
#include "shell/sign_in.h"
#include "shell/program.h"
#include "shell/session_end.h"
#include "support/browser_build.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

using test::screen_has;

// Runs the end of a session on a fake machine and reads the outcome back from the history file. A
// test signs a student in through the fixture, puts typed figures straight into the program's
// memory, and calls session end with a key script: x passes the progress report, and the arrows
// and Enter answer the question. Saved figures are read from the file, not from memory. The class
// must be on file before the sign-in, and the start time is taken right after it. Clock times are
// in hundredths of a second, 6000 to the minute.
constexpr std::int32_t MINUTE_CS = 6000;

TEST(SessionTenths, RoundsToTheNearestTenthOfAnHourWithAMinimumOfOne) {
    struct Case {
        int minutes;
        int tenths;
    };
    // A tenth of an hour is 6 minutes, so 8 minutes are 1.33 tenths and give 1, while 9 are
    // exactly 1.5 and go up to 2. At 0 and 2 minutes rounding alone would give 0, and the minimum
    // makes it 1.
    const Case cases[] = {{0, 1}, {2, 1}, {3, 1}, {8, 1}, {9, 2}, {30, 5}, {60, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(session_tenths(c.minutes * MINUTE_CS), c.tenths);
    }
}

class SessionEndTest : public ::testing::Test {
protected:
    // Signs in the student chosen by keys on a class of Ann (with some
    // history) and Bob, as the program does before the menus.
    void sign_in_as(const std::string& keys) {
        // Ann gets slot 0 and Bob slot 1, so a student who registers after them is found in slot
        // 2.
        test::install_class(t, {{"Ann", "", dmy_to_daynum(1, 12, 2026)}, {"Bob"}});
        sign_in_installed(keys);
    }
    // Kept apart from sign_in_as for a test that has to set the layout or edit the file between
    // the install and the sign-in.
    void sign_in_installed(const std::string& keys) {
        t.keys().script("x " + keys);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // after the failure is reported.
        ASSERT_EQ(sign_in(t.program), 0);
        t.program.shell.signed_in = true;
        // Practice time is counted from here, so moving the clock after the sign-in sets the
        // length of the session.
        t.program.shell.session_start_time = clock_now(t.program.ctx.platform.clock);
    }
    // What a lesson leaves: typed positions in this session's slot and key a.
    void type_something() {
        // The figures go into memory without a key being typed. 40 and 12 differ so that the
        // lesson's total and the key's count can be told apart on file; a time of 3000 is half a
        // minute.
        t.program.ctx.record.results[RESULT_SLOT_SESSION].correct = 40;
        t.program.ctx.record.results[RESULT_SLOT_SESSION].time = 3000;
        t.program.ctx.typing.session.sess_key_correct[0] = 12;
        t.program.ctx.typing.session.sess_key_time[0] = 300;
    }
    // True when the session is over, false when the student chose to go back to the Main Menu.
    bool end(const char* keys) { return test::run_session_end(t, keys); }

    // Takes a way to make the save fail, a way to undo that, and words of the message the student
    // must see in between. Both run after the sign-in, so they may work on the installed file.
    void refused_then_saved(const std::function<void()>& refuse, const std::function<void()>& allow,
                            const char* shown);

    test::TestProgram t;
};

TEST_F(SessionEndTest, NewStudentReachesTheFileOnlyAfterYes) {
    sign_in_as(std::string("wait:10 Enter text:Zoe Enter wait:10 Enter ") +
               test::NEW_BEGINNER_TO_MAIN_MENU);
    type_something();
    // 9 minutes are exactly 1.5 tenths and round up to 2; the short waits in the script can only
    // add to that, so they cannot tip the result back to 1.
    t.machine.clock.advance_ms(9LL * 60 * 1000);
    ASSERT_TRUE(end("x wait:10 Enter"));
    const StudentRecord saved = test::record_on_file(t, 2);
    EXPECT_EQ(saved.name.str(), "Zoe");
    EXPECT_EQ(saved.practice_tenths, 2);
    EXPECT_EQ(saved.last_date, dmy_to_daynum(21, 12, 2026));
    EXPECT_EQ(saved.key_correct[0], 12);
    // The session's 40 moves into the history entry, and the session slot is empty on file, so the
    // same keys are not there to be merged again.
    EXPECT_EQ(saved.results[RESULT_SLOT_HISTORY].correct, 40);
    EXPECT_EQ(saved.results[RESULT_SLOT_SESSION].correct, 0);
    EXPECT_FALSE(t.machine.terminal.full_screen);
}

// Whatever the layout, a keystroke counts in memory on the key that layout
// gives the typed character, and the file keeps every key's figures at the
// character's QWERTY place, added to what that place held before.
TEST_F(SessionEndTest, KeysTypedOnEachLayoutAreSavedByCharacter) {
    struct Case {
        const Layout& layout;
        std::size_t h, e, n;  // the layout's numbers of the characters typed
    };
    // The three characters have different numbers on each layout, h being 16, 4 and 10. A figure
    // saved under the layout's own number would therefore turn up at the wrong place on file for
    // Dvorak and Colemak.
    const Case cases[] = {{QwertyLayout, 16, 8, 12}, {DvorakLayout, 4, 2, 6}, {ColemakLayout, 10, 5, 4}};
    constexpr std::size_t FILE_H = 16, FILE_E = 8, FILE_N = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        test::renew(t);
        // The layout must be set before the sign-in, because loading the record there already
        // moves the file's figures to this layout's key numbers.
        t.program.ctx.layout = &c.layout;
        test::install_class(t, {{"Ann", "", dmy_to_daynum(1, 12, 2026)}, {"Bob"}});
        // Ann struck h five times in earlier sessions.
        ASSERT_TRUE(edit_history(t.files, [](HistoryImage& image) {
                        // Counts take four bytes each, so h lies 4 * 16 = 64 bytes into the array.
                        // Writing the raw bytes keeps the layout conversion out of the set-up.
                        write_i32(record_block(image, 0), REC_KEY_CORRECT + 4 * FILE_H, 5);
                        return WriteResult{};
                    }).ok());
        sign_in_installed(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
        const StudentRecord& record = t.program.ctx.record;
        EXPECT_EQ(record.key_correct[c.h], 5);

        // A drill line; the t only starts the clock, and the e is struck wrong.
        DrillScreen screen = drill_screen_at(10, 1, 20);
        screen.count = 1;
        std::strcpy(screen.lines[0].data(), "thhen");
        // Each wait is charged to the key struck after it, so the two h take 30 + 30 = 60. The x
        // comes where e is due, and both the error and its time count against e, the key expected.
        t.keys().script("t wait:30 h wait:30 h wait:30 x wait:30 n wait:30 Enter");
        const auto typed = type_drill_screen(t.program.ctx, screen);
        ASSERT_TRUE(typed.has_value());
        add_typed(t.program.ctx.record.results[RESULT_SLOT_SESSION], *typed, screen.count);
        const SessionKeyCounts& session = t.program.ctx.typing.session;
        EXPECT_EQ(session.sess_key_correct[c.h], 2);
        EXPECT_EQ(session.sess_key_time[c.h], 60);
        EXPECT_EQ(session.sess_key_errors[c.e], 1);
        EXPECT_EQ(session.sess_key_time[c.e], 30);
        EXPECT_EQ(session.sess_key_correct[c.n], 1);
        // From the blank 128: 40 WPM earns 51, and a wrong key adds 1/32 and 1.
        EXPECT_EQ(record.key_weight[c.h], 55);
        // 128 + 128 / 32 + 1 = 133.
        EXPECT_EQ(record.key_weight[c.e], 133);
        // 30 hundredths a key are 200 keys a minute, or 40 WPM at five keys a word. The results
        // fit a quarter of the old weight plus three quarters of the 51 earned, rounded down: (128
        // + 153) / 4 = 70 for the one n, and (70 + 153) / 4 = 55 after the second h.
        EXPECT_EQ(record.key_weight[c.n], 70);

        ASSERT_TRUE(end("x wait:10 Enter"));
        const auto loaded = load_history(t.files);
        ASSERT_TRUE(loaded.has_value());
        const ConstBytes block = record_block(loaded->image, 0);
        // All keys are checked, not just the three typed, so that a figure saved on some other key
        // is caught. For h, the 5 on file and the 2 typed now make 7.
        for (std::size_t k = 0; k < KEY_COUNT; ++k) {
            SCOPED_TRACE(testing::Message() << "QWERTY key " << k);
            EXPECT_EQ(read_i32(block, REC_KEY_CORRECT + 4 * k), k == FILE_H ? 7 : k == FILE_N ? 1 : 0);
            EXPECT_EQ(read_i32(block, REC_KEY_ERRORS + 4 * k), k == FILE_E ? 1 : 0);
            EXPECT_EQ(read_i32(block, REC_KEY_TIME + 4 * k), k == FILE_H ? 60 : k == FILE_E || k == FILE_N ? 30 : 0);
            EXPECT_EQ(read_u8(block, REC_KEY_WEIGHT + k), k == FILE_H ? 55 : k == FILE_E ? 133 : k == FILE_N ? 70 : 128);
        }
    }
}

TEST_F(SessionEndTest, NoLeavesTheHistoryAloneButTheRandomState) {
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    const StudentRecord before = test::record_on_file(t, 0);
    type_something();
    // A known seed shows below that the state in memory is what reached the file.
    t.program.ctx.record.rand_seed = 4242;
    ASSERT_TRUE(end("x wait:10 Down Enter"));
    StudentRecord after = test::record_on_file(t, 0);
    EXPECT_EQ(after.rand_seed, 4242);
    // With the old seed put back, one comparison of whole records covers every other field,
    // practice time and date included.
    after.rand_seed = before.rand_seed;
    EXPECT_EQ(after, before);
}

TEST_F(SessionEndTest, NewStudentWhoDoesNotSaveLeavesNothing) {
    sign_in_as(std::string("wait:10 Enter text:Zoe Enter wait:10 Enter ") +
               test::NEW_BEGINNER_TO_MAIN_MENU);
    type_something();
    // Ann's seed is saved even after No, but Zoe has no record on file to hold one, so hers must
    // be dropped with the rest.
    t.program.ctx.record.rand_seed = 4242;
    const std::string before = t.dir.read("KWJ.HIS");
    ASSERT_TRUE(end("x wait:10 Down Enter"));
    EXPECT_EQ(t.dir.read("KWJ.HIS"), before);
}

TEST_F(SessionEndTest, TypedSessionShowsItsProgressReportBeforeTheQuestion) {
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    type_something();
    // The script is empty, so the first key asked for throws ScriptEnded and leaves on screen what
    // was waiting for it, here the report.
    t.keys().stop_at_end = true;
    EXPECT_THROW(end(""), ScriptEnded);
    const Grid& shown = t.machine.terminal.shown;
    EXPECT_EQ(test::row_text(shown, 0, 0, 17), " Progress Report ");
    EXPECT_EQ(test::trimmed_row(shown, 24),
              "                           Press any key to continue.");
    EXPECT_EQ(test::row_text(shown, 10, 3, 6), "Lesson");
    EXPECT_EQ(test::row_text(shown, 11, 5, 12), "This session");
    EXPECT_FALSE(screen_has(shown, "Would you like to save"));
}

TEST_F(SessionEndTest, NothingTypedAndNothingChangedAsksNothing) {
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    // Any question would now end in ScriptEnded, so a plain return of true shows that no key was
    // asked for.
    t.keys().stop_at_end = true;
    EXPECT_TRUE(end(""));
    EXPECT_FALSE(screen_has(t.machine.terminal.shown, "Would you like to save"));
}

TEST_F(SessionEndTest, ChangedSettingsAloneLeadToTheQuestion) {
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    // Nothing was typed, so there is no report to pass, and the first key asked for is already the
    // answer to the question.
    t.program.ctx.record_changed = true;
    t.keys().stop_at_end = true;
    EXPECT_THROW(end(""), ScriptEnded);
    EXPECT_TRUE(screen_has(t.machine.terminal.shown, "Would you like to save this session's results"));
    EXPECT_TRUE(screen_has(t.machine.terminal.shown, "Return to Main Menu"));
}

TEST_F(SessionEndTest, EscIsRefusedAndReturnToMainMenuChangesNothing) {
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    type_something();
    const std::string before = t.dir.read("KWJ.HIS");
    // The two Esc must leave the question up with its first choice still marked, since Down Down
    // then has to reach the third one, Return to Main Menu.
    EXPECT_FALSE(end("x wait:10 Esc Esc Down Down Enter"));
    EXPECT_EQ(t.dir.read("KWJ.HIS"), before);
    EXPECT_EQ(t.program.ctx.record.results[RESULT_SLOT_SESSION].correct, 40);
    EXPECT_EQ(t.program.ctx.typing.session.sess_key_correct[0], 12);
}

TEST_F(SessionEndTest, SessionAcrossMidnightIsDatedTheNextDay) {
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    t.program.shell.session_start_time = (23 * 60 + 50) * MINUTE_CS;
    type_something();
    // From 23:50 to 00:20 the clock reads less at the end than at the start: 20 - 1430 + 1440 = 30
    // minutes, which are 5 tenths.
    t.machine.clock.set_time_of_day_cs(20 * MINUTE_CS);
    ASSERT_TRUE(end("x Enter"));
    const StudentRecord saved = test::record_on_file(t, 0);
    EXPECT_EQ(saved.practice_tenths, 5);
    EXPECT_EQ(saved.last_date, dmy_to_daynum(22, 12, 2026));
    EXPECT_EQ(saved.results[RESULT_SLOT_HISTORY].date, dmy_to_daynum(22, 12, 2026));
}

// A save that cannot be made is shown with why; the session stays in
// memory, so that a later Yes saves it once.
void SessionEndTest::refused_then_saved(const std::function<void()>& refuse,
                                        const std::function<void()>& allow, const char* shown) {
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    type_something();
    refuse();
    t.keys().stop_at_end = true;
    // The script ends with the Yes, so the run stops at the next key asked for, while the message
    // is on screen.
    EXPECT_THROW(end("x wait:10 Enter"), ScriptEnded);
    EXPECT_TRUE(screen_has(t.machine.terminal.shown, shown));
    EXPECT_EQ(test::record_on_file(t, 0).key_correct[0], 0);
    allow();
    t.keys().stop_at_end = false;
    // Quit again: the report, then the question, and Yes saves.
    ASSERT_TRUE(end("x Enter"));
    // 12 and not 24, 40 and not 80: the failed try must leave nothing behind that the second save
    // would add again.
    EXPECT_EQ(test::record_on_file(t, 0).key_correct[0], 12);
    EXPECT_EQ(test::record_on_file(t, 0).results[RESULT_SLOT_HISTORY].correct, 40);
}

TEST_F(SessionEndTest, FailedSaveIsShownAndCanBeTriedAgainWithoutCountingTwice) {
    // The fault strikes at the rename that puts the new copy in place. C libraries word EIO
    // differently, hence the two texts.
    refused_then_saved([this] { t.files.faults.rename_error = EIO; },
                       [this] { t.files.faults = {}; },
                       KW_LIBC_WORDS("could not be saved (KWJ.HIS: Input/output",
                                     "could not be saved (KWJ.HIS: I/O error"));
}

TEST_F(SessionEndTest, AReadOnlyHistoryFileIsRefusedWithItsOwnMessage) {
    const std::string history = t.dir.path() + "/KWJ.HIS";
    // POSIX lets a rename replace a read-only file when the folder is writable, so the refusal has
    // to come from looking at the file itself.
    refused_then_saved([&] { ::chmod(history.c_str(), 0400); },
                       [&] { ::chmod(history.c_str(), 0600); },
                       "KWJ.HIS is read-only, so nothing was saved.");
}

// Years of practice may bring the total to its field's limit; it stays
// there instead of turning negative.
TEST_F(SessionEndTest, PracticeTimeStopsAtItsLimit) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    // Half an hour adds 5 tenths. The first total has room for them; the second would reach
    // 2147483648, one more than 32 bits with a sign can hold, and stops at 2147483647.
    const Case cases[] = {
        {2147483640, 2147483645}, {2147483643, 2147483647}, {2147483647, 2147483647}};
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The total is changed on file after the sign-in, so the expected sums come out only if
        // the save adds to what the file holds then, not to what was loaded.
        ASSERT_TRUE(edit_history(t.files, [&](HistoryImage& image) {
                        write_i32(record_block(image, 0), REC_PRACTICE_TENTHS, c.before);
                        return WriteResult{};
                    }).ok());
        type_something();
        // One sign-in serves all the cases, so the start is moved up to now; otherwise the second
        // case would count an hour instead of half of one.
        t.program.shell.session_start_time = clock_now(t.program.ctx.platform.clock);
        t.machine.clock.advance_ms(30LL * 60 * 1000);
        ASSERT_TRUE(end("x wait:10 Enter"));
        EXPECT_EQ(test::record_on_file(t, 0).practice_tenths, c.after);
    }
}

TEST_F(SessionEndTest, GameCutShortGivesTheStudentsKeysBackBeforeTheSave) {
    sign_in_as(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    StudentRecord& record = t.program.ctx.record;
    record.key_level = 3;
    // Different weights on every key make a key given back in the wrong place show up.
    for (std::size_t k = 0; k < KEY_COUNT; ++k)
        record.key_weight[k] = static_cast<std::uint8_t>(k + 1);
    const StudentRecord before = record;
    // A Full Keyboard game, ended by the hang-up while its first round
    // waits for Enter: the game never got to give the keys back.
    t.keys().script("Down Enter Enter");
    t.keys().stop_at_end = true;
    EXPECT_THROW(play_game_action(t.program.ctx, t.program.game, "Game Menu"), ScriptEnded);
    // These are the game's own level and weight. Had the game not put them in the record, the
    // checks after the save would pass without proving anything, so the test stops here.
    ASSERT_EQ(record.key_level, 63);
    ASSERT_EQ(record.key_weight[0], 100);
    type_something();
    // stop_at_end is still set, so the save must also get by on the keys in this script.
    ASSERT_TRUE(end("x wait:10 Enter"));
    const StudentRecord saved = test::record_on_file(t, 0);
    EXPECT_EQ(saved.key_level, 3);
    EXPECT_EQ(saved.letter_level, before.letter_level);
    EXPECT_EQ(saved.caps_on, before.caps_on);
    EXPECT_EQ(saved.key_weight, before.key_weight);
}

}  // namespace
}  // namespace kw
