// Signing in as the student meets it: the name list, registration, the
// password, and the date question, with Esc at every question.
#include <gtest/gtest.h>

#include "records/dates.h"
#include "shell/sign_in.h"
#include "shell/program.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

using test::screen_has;
using test::EnrolledStudent;

// Gives the first n names, with no password and the other details left at their defaults. There
// are eight names, so n may not be more than 8.
std::vector<EnrolledStudent> students(int n) {
    static const char* const Names[] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"};
    std::vector<EnrolledStudent> list;
    for (int i = 0; i < n; ++i) list.push_back({Names[i]});
    return list;
}

class SignInTest : public ::testing::Test {
protected:
    void install(const std::vector<EnrolledStudent>& list) { test::install_class(t, list); }
    // Runs sign-in on the script; stops where the script runs out, leaving
    // the screen that asked for the next key.
    // A key typed before the start skips the title screen.
    std::optional<int> run(const std::string& script) {
        t.keys().script("x " + script);
        t.keys().stop_at_end = true;
        try {
            return sign_in(t.program);
        } catch (const ScriptEnded&) {
            return std::nullopt;
        }
    }
    const Grid& screen() { return t.machine.terminal.shown; }

    test::TestProgram t;
};

TEST_F(SignInTest, WithoutStudentsRegistrationStartsAtOnce) {
    install({});
    EXPECT_FALSE(run("").has_value());
    EXPECT_TRUE(screen_has(screen(), " Registration "));
    EXPECT_TRUE(screen_has(screen(), "Please type your name"));
    // The name list is where "(New Student)" would appear, so its absence shows that the list was
    // passed over and not just left quickly.
    EXPECT_FALSE(screen_has(screen(), "(New Student)"));
}

TEST_F(SignInTest, NameListOffersANewStudentUntilTheClassIsFull) {
    struct Case {
        int registered;
        bool new_entry;
        const char* last_name;
    };
    // A class holds eight. With seven there is still room for a new student; with eight the entry
    // goes and the line about the full class takes its place.
    const Case cases[] = {{1, true, "Ann"}, {7, true, "Gus"}, {8, false, "Hal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered);
        // Each case needs a class of its own size and a sign-in from the start, so the fixture's
        // program isn't used here.
        test::TestProgram fresh;
        test::install_class(fresh, students(c.registered));
        fresh.keys().script("x");
        fresh.keys().stop_at_end = true;
        EXPECT_THROW(sign_in(fresh.program), ScriptEnded);
        const Grid& g = fresh.machine.terminal.shown;
        // Compared with the expected value rather than merely tested, so the full class also
        // checks that the entry is gone.
        EXPECT_EQ(screen_has(g, "(New Student)"), c.new_entry);
        EXPECT_TRUE(screen_has(g, c.last_name));
        EXPECT_TRUE(screen_has(g, "correct name"));
        EXPECT_EQ(screen_has(g, "The class is full: the instructor can remove a student"),
                  !c.new_entry);
    }
}

TEST_F(SignInTest, NewStudentIsRegisteredInTheFirstFreeSlotAndDatedToday) {
    install(students(2));
    ASSERT_EQ(run(std::string("wait:10 Enter text:Zoe Enter wait:10 Enter ") +
                  test::NEW_BEGINNER_TO_MAIN_MENU),
              0);
    EXPECT_EQ(t.program.ctx.record.name.str(), "Zoe");
    // Slots count from 0, and Ann and Bob hold 0 and 1.
    EXPECT_EQ(t.program.ctx.student_slot, 2);
    EXPECT_TRUE(t.program.sign_in_state.new_student);
    const std::int32_t today = dmy_to_daynum(21, 12, 2026);
    // The test machine's calendar stands at 21 December 2026. The same day must reach the session,
    // the student's first date and the line for this session's results.
    EXPECT_EQ(t.program.ctx.today, today);
    EXPECT_EQ(t.program.ctx.record.first_date, today);
    EXPECT_EQ(t.program.ctx.record.results[RESULT_SLOT_SESSION].date, today);
    // Nothing reaches the file before the session is saved.
    EXPECT_EQ(test::record_on_file(t, 2).name.str(), "");
}

TEST_F(SignInTest, DuplicateNameIsRefusedButCaseMakesANameDifferent) {
    install(students(2));
    // A trailing blank does not make another name.
    EXPECT_FALSE(run("wait:10 Enter text:Bob Space Enter").has_value());
    EXPECT_TRUE(screen_has(screen(), "This name duplicates one already registered."));
    EXPECT_TRUE(screen_has(screen(), "Please type your name"));
    // The first program stopped in the middle of its question, so the accepted name is tried on a
    // new one.
    test::TestProgram again;
    test::install_class(again, students(2));
    again.keys().script(std::string("x wait:10 Enter text:bob Enter wait:10 Enter ") +
                        test::NEW_BEGINNER_TO_MAIN_MENU);
    // "bob" is accepted beside Bob: names are compared with their capitals, unlike passwords.
    ASSERT_EQ(sign_in(again.program), 0);
    EXPECT_EQ(again.program.ctx.record.name.str(), "bob");
}

TEST_F(SignInTest, PasswordIsAskedUntilItMatchesInAnyCase) {
    install({{"Ann", "Abc"}, {"Bob"}});
    // The list opens on the entry for a new student, so one Down reaches Ann. After the wrong
    // password the run ends still waiting, which shows that the question is asked again.
    EXPECT_FALSE(run("wait:10 Down Enter text:xyz Enter").has_value());
    // The wrong password was answered with the error beep, a tone and its pause.
    EXPECT_EQ(sound_queue_use(t.program.ctx.sound).used, 2);
    EXPECT_TRUE(screen_has(screen(), " Password "));
    EXPECT_TRUE(screen_has(screen(), "Please enter your password"));
    test::TestProgram again;
    test::install_class(again, {{"Ann", "Abc"}, {"Bob"}});
    // xyz is refused, then aBC is taken for Abc, so a mistake costs only another try and capitals
    // don't matter.
    again.keys().script(std::string("x wait:10 Down Enter text:xyz Enter text:aBC Enter wait:10 Enter ") +
                        test::RETURNING_TO_MAIN_MENU);
    ASSERT_EQ(sign_in(again.program), 0);
    EXPECT_EQ(again.program.ctx.student_slot, 0);
}

TEST_F(SignInTest, StudentWithoutPasswordGoesStraightToTheDate) {
    install({{"Ann", "Abc"}, {"Bob"}});
    // Two Downs pass Ann and reach Bob. Ann's password is there to show that only the chosen
    // student's counts.
    EXPECT_FALSE(run("wait:10 Down Down Enter").has_value());
    EXPECT_TRUE(screen_has(screen(), "Is today's date 12-21-26?"));
    EXPECT_TRUE(screen_has(screen(), "Exit Keywright IV"));
}

TEST_F(SignInTest, EscAtEachQuestion) {
    struct Case {
        const char* name;
        std::vector<EnrolledStudent> class_list;
        const char* script;
        // -1 means that sign-in was given up, 0 that it was completed, and no value that another
        // question was waiting when the script ended.
        std::optional<int> result;
        const char* screen;  // what asks next, when the sign-in goes on
    };
    // Esc gives up the sign-in at most questions, with two exceptions. At a new student's date it
    // goes back to the name, and where a returning student begins it completes the sign-in and
    // leaves the quitting to the menus. The rows for the experience question and the speed goal
    // need one Esc more, since the first only ends the introduction.
    const Case cases[] = {
        {"the name list", students(2), "wait:10 Esc", -1, nullptr},
        {"the name entry", students(2), "wait:10 Enter Esc", -1, nullptr},
        {"the password", {{"Ann", "pw"}}, "wait:10 Down Enter Esc", -1, nullptr},
        {"the date of a returning student", students(2), "wait:10 Down Enter wait:10 Esc", -1,
         nullptr},
        {"the date of a new student", students(2), "wait:10 Enter text:Zoe Enter wait:10 Esc",
         std::nullopt, "Please type your name"},
        {"the typed date", students(2), "wait:10 Down Enter wait:10 Down Enter Esc", -1, nullptr},
        {"the experience question", students(2),
         "wait:10 Enter text:Zoe Enter wait:10 Enter wait:10 Esc wait:10 Esc", -1, nullptr},
        {"the speed goal", students(2),
         "wait:10 Enter text:Zoe Enter wait:10 Enter wait:10 Esc wait:10 Enter wait:10 Esc", -1,
         nullptr},
        {"where a returning student begins, which is Quit", students(2),
         "wait:10 Down Enter wait:10 Enter wait:10 Esc", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram fresh;
        test::install_class(fresh, c.class_list);
        fresh.keys().script(std::string("x ") + c.script);
        fresh.keys().stop_at_end = true;
        // Stays empty if the script runs out, which is just what the row for a new student's date
        // expects.
        std::optional<int> result;
        try {
            result = sign_in(fresh.program);
        } catch (const ScriptEnded&) {
        }
        EXPECT_EQ(result, c.result);
        // An empty result is not equal to 0, so this applies only to a completed sign-in, where
        // the Esc must be waiting for the menus.
        if (result == 0) {
            EXPECT_EQ(fresh.program.ctx.menu_keys_pending, "\x1b");
        }
        if (c.screen != nullptr) {
            EXPECT_TRUE(screen_has(fresh.machine.terminal.shown, c.screen));
            EXPECT_TRUE(screen_has(fresh.machine.terminal.shown, " Registration "));
        }
    }
}

TEST_F(SignInTest, NewStudentIsIntroducedAndEscOnlyCutsTheIntroductionShort) {
    install(students(2));
    // The script ends with the answer to the date, so the introduction is left on the screen.
    EXPECT_FALSE(run("wait:10 Enter text:Zoe Enter wait:10 Enter").has_value());
    EXPECT_EQ(test::row_text(screen(), 0, 0, 14), " Introduction ");
    EXPECT_TRUE(screen_has(screen(), "Esc -> Skip introduction"));
    EXPECT_EQ(test::row_text(screen(), 5, 5, 24), "Welcome to Keywright IV!");
    test::TestProgram again;
    test::install_class(again, students(2));
    again.keys().script("x wait:10 Enter text:Zoe Enter wait:10 Enter wait:10 Esc");
    again.keys().stop_at_end = true;
    // Still waiting for a key, and not finished with -1: here Esc moves on to the questions about
    // the student and doesn't give up the sign-in.
    EXPECT_THROW(sign_in(again.program), ScriptEnded);
    EXPECT_EQ(test::row_text(again.machine.terminal.shown, 0, 0, 21), " Student Information ");
    EXPECT_TRUE(screen_has(again.machine.terminal.shown, "Select the background"));
}

TEST_F(SignInTest, ReturningStudentIsWelcomedBackAndChoosesWhereToBegin) {
    install(students(2));
    ASSERT_EQ(run("wait:10 Down Enter wait:10 Enter wait:10 Down Enter"), 0);
    EXPECT_TRUE(screen_has(screen(), " Welcome Back "));
    EXPECT_TRUE(screen_has(screen(), "Welcome back to Keywright IV!"));
    // The choice is not carried out by sign-in itself. It leaves keys for the menus to take as if
    // they had been typed, and menu_show is off at the same time.
    EXPECT_EQ(t.program.ctx.menu_keys_pending, "TP");
    EXPECT_FALSE(t.program.menus.menu_show);
}

TEST_F(SignInTest, DateIsNeverBeforeTheLastPractice) {
    install({{"Ann", "", dmy_to_daynum(25, 12, 2026)}});
    // The computer's calendar says 12-21-26; the proposal is the last practice.
    EXPECT_FALSE(run("wait:10 Down Enter").has_value());
    // The later of the two dates is proposed, here the 25th and not the calendar's 21st.
    EXPECT_TRUE(screen_has(screen(), "Is today's date 12-25-26?"));
}

TEST_F(SignInTest, TypedDateBeforeTheLastPracticeIsRefusedUntilALaterOne) {
    install({{"Ann", "", dmy_to_daynum(25, 12, 2026)}});
    // The second Down and Enter turn down the proposed date, which opens the entry for typing one.
    EXPECT_FALSE(run("wait:10 Down Enter wait:10 Down Enter text:12-20-26 Enter").has_value());
    EXPECT_TRUE(screen_has(screen(), "That date is earlier than your last practice date."));
    test::TestProgram again;
    // The calendar is moved on to 5 January 2027 so that 01-02-27 lies after the last practice
    // without being later than the computer's date, which would be refused too. The fields are
    // day, month, year, while the student types the month first.
    again.machine.calendar.date = {5, 1, 2027};
    test::install_class(again, {{"Ann", "", dmy_to_daynum(25, 12, 2026)}});
    again.keys().script(
        std::string("x wait:10 Down Enter wait:10 Down Enter text:12-20-26 Enter x text:01-02-27 Enter ") +
        test::RETURNING_TO_MAIN_MENU);
    ASSERT_EQ(sign_in(again.program), 0);
    EXPECT_EQ(again.program.ctx.today, dmy_to_daynum(2, 1, 2027));
    EXPECT_FALSE(screen_has(again.machine.terminal.shown, "That date is earlier"));
}

TEST_F(SignInTest, TypedDateEqualToTheLastPracticeIsAccepted) {
    install({{"Ann", "", dmy_to_daynum(25, 12, 2026)}});
    // 12-25-26 is the very day of the last practice, so that limit includes the day itself. It is
    // also later than the calendar's 12-21-26, and is accepted all the same because the last
    // practice was on that day.
    t.keys().script(std::string("x wait:10 Down Enter wait:10 Down Enter text:12-25-26 Enter ") +
                    test::RETURNING_TO_MAIN_MENU);
    ASSERT_EQ(sign_in(t.program), 0);
    EXPECT_EQ(t.program.ctx.today, dmy_to_daynum(25, 12, 2026));
    EXPECT_FALSE(screen_has(t.machine.terminal.shown, "That date is earlier"));
}

TEST_F(SignInTest, TypedDateLaterThanTheComputersIsRefusedUntilAPossibleOne) {
    // The calendar says 12-21-26: 12-22-79 is a slip of the year.
    install({{"Ann", "", dmy_to_daynum(20, 12, 2026)}});
    // The year 79 is taken as 2079. As 1979 it would have been refused for being earlier than the
    // last practice, with the other message.
    EXPECT_FALSE(run("wait:10 Down Enter wait:10 Down Enter text:12-22-79 Enter").has_value());
    EXPECT_TRUE(screen_has(screen(), "That date is later than today's date on this computer."));
    test::TestProgram again;
    test::install_class(again, {{"Ann", "", dmy_to_daynum(20, 12, 2026)}});
    again.keys().script(
        std::string("x wait:10 Down Enter wait:10 Down Enter text:12-22-79 Enter x text:12-21-26 Enter ") +
        test::RETURNING_TO_MAIN_MENU);
    ASSERT_EQ(sign_in(again.program), 0);
    // The computer's own date is still allowed; only days after it are refused.
    EXPECT_EQ(again.program.ctx.today, dmy_to_daynum(21, 12, 2026));
}

TEST_F(SignInTest, AFileWhoseLastPracticeIsInTheFutureIsStillUsable) {
    install({{"Ann", "", dmy_to_daynum(22, 12, 2079)}});
    // Enter accepts the proposed date, which is the last practice in 2079. The limit set by the
    // computer's date must not stop it, or this student could never sign in.
    t.keys().script(std::string("x wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU);
    ASSERT_EQ(sign_in(t.program), 0);
    EXPECT_EQ(t.program.ctx.today, dmy_to_daynum(22, 12, 2079));
}

TEST_F(SignInTest, StudentSettingsTakeEffectAtSignIn) {
    // Ann has settings of her own, while Bob keeps the defaults, so the two sign-ins must come out
    // differently.
    install({{"Ann", "", 0, 0, 2}, {"Bob"}});
    ASSERT_EQ(run(std::string("wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU),
              0);
    EXPECT_FALSE(t.program.ctx.sound.enabled);
    EXPECT_EQ(t.program.ctx.typing.practice_limit, 15);
    // The same class again, this time with Bob chosen. His sound is on and his limit is 30 against
    // Ann's 15, so the settings come from the chosen student and not from the first record in the
    // file.
    test::TestProgram other;
    test::install_class(other, {{"Ann", "", 0, 0, 2}, {"Bob"}});
    other.keys().script(std::string("x wait:10 Down Down Enter wait:10 Enter ") +
                        test::RETURNING_TO_MAIN_MENU);
    ASSERT_EQ(sign_in(other.program), 0);
    EXPECT_TRUE(other.program.ctx.sound.enabled);
    EXPECT_EQ(other.program.ctx.typing.practice_limit, 30);
}

}  // namespace
}  // namespace kw
