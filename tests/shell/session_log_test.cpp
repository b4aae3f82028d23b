// The session log as session end and instructor mode write it: a saved
// session adds exactly its rows after the history file's save, a session
// not saved or a save that fails adds none, and a log that cannot be
// written is told while the history is saved all the same.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "records/dates.h"
#include "records/history_store.h"
#include "records/results_table.h"
#include "records/session_log.h"
#include "shell/instructor.h"
#include "shell/program.h"
#include "shell/session_end.h"
#include "shell/sign_in.h"
#include "support/class_fixture.h"
#include "support/result_entries.h"

namespace kw {
namespace {

using test::screen_has;

constexpr const char* Header =
    "date,event,name,registered,label,minutes,correct,errors,lines,wpm,accuracy_pct,letter_wpm,"
    "number_wpm,symbol_wpm,keys_above_goal,keys_learnt,speed_goal,practice_goal_hours\r\n";

class SessionLogTest : public ::testing::Test {
protected:
    // Ann, registered on 1 September 2026 with a goal of 30 WPM and 3-4
    // hours a week, signs in on 21 December 2026.
    void sign_in_ann() {
        test::install_class(t, {{"Ann", "", dmy_to_daynum(1, 12, 2026)}, {"Bob"}});
        const WriteResult set = edit_history(t.files, [](HistoryImage& image) {
            StudentRecord ann = read_student_record(record_block(image, 0), QwertyLayout);
            ann.first_date = dmy_to_daynum(1, 9, 2026);
            ann.speed_goal = 30;
            ann.practice_goal = 1;
            write_student_record(ann, record_block(image, 0), QwertyLayout);
            return WriteResult{};
        });
        ASSERT_TRUE(set.ok()) << set.message;
        t.keys().script(std::string("x wait:10 Down Enter wait:10 Enter ") +
                        test::RETURNING_TO_MAIN_MENU);
        ASSERT_EQ(sign_in(t.program), 0);
        t.program.shell.signed_in = true;
        t.program.shell.session_start_time = clock_now(t.program.ctx.platform.clock);
    }
    // Half a minute of lessons, 40 keys right, and a practice test.
    void type_a_lesson_and_a_test() {
        ResultEntry& session = t.program.ctx.record.results[RESULT_SLOT_SESSION];
        session.correct = 40;
        session.time = 3000;
        t.program.ctx.typing.session.sess_key_correct[0] = 12;
        t.program.ctx.typing.session.sess_key_time[0] = 300;
        ResultEntry test_result = test::result_entry("Practice", dmy_to_daynum(21, 12, 2026),
                                                     {6000, 190, 10}, 6, {6000, 190, 10});
        test_result.keys_above = {9, 8, 7, 1};
        insert_result(t.program.ctx.record, 0, test_result);
        note_inserted_result(t.program.ctx.typing.result_origins, 0);
    }
    bool end(const char* keys) { return test::run_session_end(t, keys); }
    std::string log() { return t.dir.read(SESSION_LOG_NAME); }

    test::TestProgram t;
};

TEST_F(SessionLogTest, ASavedSessionAddsItsRowAndOneForEachTestTaken) {
    sign_in_ann();
    type_a_lesson_and_a_test();
    ASSERT_EQ(log(), Header);
    ASSERT_TRUE(end("x wait:10 Enter"));
    EXPECT_EQ(log(), std::string(Header) + "2026-12-21,session,Ann,2026-09-01,This session"
                         ",0.50,40,0,0,16,100,,,,1,4,30,3\r\n"
                         "2026-12-21,test,Ann,2026-09-01,Practice,1.00,190,10,6,37,95,40,,,7,4,30,3\r\n");
    EXPECT_EQ(test::record_on_file(t, 0).results[RESULT_SLOT_HISTORY].correct, 40);
}

TEST_F(SessionLogTest, NoRowsWithoutASave) {
    struct Case {
        const char* what;
        const char* keys;
        int rename_error;
    };
    const Case cases[] = {
        {"answered No", "x wait:10 Down Enter", 0},
        // The save is refused and the question comes back; No then leaves,
        // and the random state cannot be saved either.
        {"the save failed", "x wait:10 Enter wait:10 x wait:10 Down Enter wait:10 x", EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::renew(t);
        sign_in_ann();
        type_a_lesson_and_a_test();
        t.files.faults.rename_error = c.rename_error;
        ASSERT_TRUE(end(c.keys));
        EXPECT_EQ(log(), Header);
        EXPECT_EQ(test::record_on_file(t, 0).key_correct[0], 0);
    }
}

TEST_F(SessionLogTest, ALogThatCannotBeWrittenIsToldAndTheHistoryIsSavedAllTheSame) {
    sign_in_ann();
    type_a_lesson_and_a_test();
    t.files.faults.append_error = ENOSPC;
    t.keys().stop_at_end = true;
    EXPECT_THROW(end("x wait:10 Enter"), ScriptEnded);
    EXPECT_TRUE(screen_has(t.machine.terminal.shown, "The session was saved, but it could not be"));
    EXPECT_TRUE(screen_has(t.machine.terminal.shown, "No space left on device"));
    EXPECT_EQ(test::record_on_file(t, 0).key_correct[0], 12);
    EXPECT_EQ(test::record_on_file(t, 0).results[RESULT_SLOT_HISTORY].correct, 40);
    EXPECT_EQ(log(), Header);
}

TEST_F(SessionLogTest, AnInstallationWithoutALogGetsOneAtTheFirstSave) {
    sign_in_ann();
    type_a_lesson_and_a_test();
    t.dir.remove(SESSION_LOG_NAME);
    ASSERT_TRUE(end("x wait:10 Enter"));
    EXPECT_EQ(log().substr(0, std::string(Header).size()), Header);
    EXPECT_NE(log().find("2026-12-21,session,Ann,2026-09-01,"), std::string::npos);
}

// Neither password is written, only who had theirs changed and who was
// removed, dated by the computer's calendar.
TEST_F(SessionLogTest, InstructorChangesAreRowsWithoutThePassword) {
    test::install_class(t, {{"Ann", "old"}, {"Bob"}});
    const WriteResult set = edit_history(t.files, [](HistoryImage& image) {
        StudentRecord bob = read_student_record(record_block(image, 1), QwertyLayout);
        bob.first_date = dmy_to_daynum(2, 9, 2026);
        write_student_record(bob, record_block(image, 1), QwertyLayout);
        return WriteResult{};
    });
    ASSERT_TRUE(set.ok()) << set.message;
    t.program.ctx.record.name = INSTRUCTOR_NAME;
    t.keys().script("Down Down Enter text:abc Enter x");
    change_password(t.program);
    t.keys().script("Enter text:new Enter x");
    change_password(t.program);
    t.machine.calendar.date = {3, 1, 2027};
    t.keys().script("wait:1 Down Enter");
    remove_student_action(t.program, "Main Menu");
    EXPECT_EQ(log(), std::string(Header) +
                         "2026-12-21,password changed,Bob,2026-09-02,,,,,,,,,,,,,,\r\n"
                         "2026-12-21,password changed,Instructor,,,,,,,,,,,,,,,\r\n"
                         "2027-01-03,removed,Bob,2026-09-02,,,,,,,,,,,,,,\r\n");
    EXPECT_EQ(log().find("ABC"), std::string::npos);
}

}  // namespace
}  // namespace kw
