// Saves that apply only what the session changed, to the file as it is when
// it is saved: two copies of the program on one folder registering at once
// or signed in as one student, a file put back or changed by the instructor
// meanwhile, a class that filled up, and the instructor's writes finding the
// student they were meant for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/dates.h"
#include "records/history_store.h"
#include "records/password.h"
#include "records/session_save.h"
#include "shell/program.h"
#include "shell/session_end.h"
#include "shell/sign_in.h"
#include "support/class_fixture.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

using test::record_on_file;
using test::screen_has;

// Another copy of the program working on the same folder, as from a
// second terminal, that takes no lock (as an older version would not).
struct OtherCopy {
    explicit OtherCopy(const std::string& dir) : files(dir) {}
    FakeMachine machine;
    Files files;
    Program program{machine.platform(), files};
};

// Signs in by keys, as the program does before the menus.
void sign_in_with(Program& program, FakeKeyboard& keys, const char* script) {
    keys.script(std::string("x ") + script);
    ASSERT_EQ(sign_in(program), 0);
    program.shell.signed_in = true;
    program.shell.session_start_time = clock_now(program.ctx.platform.clock);
}

// What a lesson leaves: correct keystrokes of key 0 and the session's slot.
void type_keys(Program& program, std::int32_t correct) {
    program.ctx.record.results[RESULT_SLOT_SESSION].correct += correct;
    program.ctx.record.results[RESULT_SLOT_SESSION].time += correct * 100;
    program.ctx.typing.session.sess_key_correct[0] += correct;
    program.ctx.typing.session.sess_key_time[0] += correct * 20;
}

// Session end answering the question with the keys; true when it ended.
bool quit(Program& program, FakeKeyboard& keys, const char* script) {
    keys.script(script);
    try {
        session_end(program, "Main Menu");
    } catch (const ProgramEnded&) {
        return true;
    }
    return false;
}

std::string new_student(const std::string& name) {
    return "wait:10 Enter text:" + name + " Enter wait:10 Enter " + test::NEW_BEGINNER_TO_MAIN_MENU;
}

// The student in list position n (1 the first registered) signing in again.
std::string returning(int n) {
    std::string keys = "wait:10";
    for (int i = 0; i < n; ++i) keys += " Down";
    return keys + " Enter wait:10 Enter " + test::RETURNING_TO_MAIN_MENU;
}

class SessionSaveTest : public ::testing::Test {
protected:
    void edit_file(const std::function<void(HistoryImage&)>& edit) {
        ASSERT_TRUE(edit_history(t.files, [&](HistoryImage& image) {
                        edit(image);
                        return WriteResult{};
                    }).ok());
    }
    std::vector<std::string> names_on_file() {
        StudentNames names;
        const int n = count_students(t.files, &names).value_or(0);
        return {names.begin(), names.begin() + n};
    }
    test::TestProgram t;
};

TEST_F(SessionSaveTest, TwoCopiesRegisteringAtOnceBothReachTheFile) {
    test::install_class(t, {{"Cy"}});
    OtherCopy other(t.dir.path());
    sign_in_with(t.program, t.keys(), new_student("Ann").c_str());
    sign_in_with(other.program, other.machine.keyboard, new_student("Bob").c_str());
    EXPECT_EQ(t.program.ctx.student_slot, 1);
    EXPECT_EQ(other.program.ctx.student_slot, 1) << "both took the free slot at sign-in";
    type_keys(t.program, 30);
    type_keys(other.program, 50);
    ASSERT_TRUE(quit(t.program, t.keys(), "x wait:10 Enter"));
    ASSERT_TRUE(quit(other.program, other.machine.keyboard, "x wait:10 Enter"));
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Cy", "Ann", "Bob"}));
    EXPECT_EQ(record_on_file(t, 1).key_correct[0], 30);
    EXPECT_EQ(record_on_file(t, 2).key_correct[0], 50);
    EXPECT_EQ(record_on_file(t, 2).first_date, dmy_to_daynum(21, 12, 2026));
}

TEST_F(SessionSaveTest, OneStudentInTwoCopiesKeepsBothSessions) {
    test::install_class(t, {{"Ann"}, {"Bob"}});
    edit_file([](HistoryImage& image) {
        write_i32(record_block(image, 0), REC_KEY_CORRECT, 100);
        write_i32(record_block(image, 0), REC_PRACTICE_TENTHS, 7);
    });
    OtherCopy other(t.dir.path());
    sign_in_with(t.program, t.keys(), returning(1).c_str());
    sign_in_with(other.program, other.machine.keyboard, returning(1).c_str());
    type_keys(t.program, 30);
    type_keys(other.program, 50);
    t.program.ctx.record.speed_goal = 35;  // an option changed in one of them
    t.machine.clock.advance_ms(30LL * 60 * 1000);
    other.machine.clock.advance_ms(60LL * 60 * 1000);
    ASSERT_TRUE(quit(t.program, t.keys(), "x wait:10 Enter"));
    ASSERT_TRUE(quit(other.program, other.machine.keyboard, "x wait:10 Enter"));
    const StudentRecord ann = record_on_file(t, 0);
    EXPECT_EQ(ann.key_correct[0], 180);
    EXPECT_EQ(ann.key_time[0], 1600);
    EXPECT_EQ(ann.results[RESULT_SLOT_HISTORY].correct, 80);
    EXPECT_EQ(ann.practice_tenths, 22);
    EXPECT_EQ(ann.speed_goal, 35) << "the other copy left the goal alone";
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Ann", "Bob"}));
}

// The file was put back from a copy in which the students stand in another
// order, and the instructor changed a password and the top scores
// meanwhile: the save finds the student and keeps everything else.
TEST_F(SessionSaveTest, AFileChangedMeanwhileKeepsItsChangesAndTheStudentIsFoundAgain) {
    test::install_class(t, {{"Ann"}, {"Bob"}, {"Cy"}});
    sign_in_with(t.program, t.keys(), returning(2).c_str());
    ASSERT_EQ(t.program.ctx.student_slot, 1);
    type_keys(t.program, 40);
    TopScoreEntry ours;
    ours.name = "Bob";
    ours.score = 300;
    t.program.ctx.header.top_scores[0][0] = ours;
    ASSERT_TRUE(remove_student(t.files, 0, identity_of(record_on_file(t, 0))).ok());
    const auto teach = scramble_password("new");
    ASSERT_TRUE(write_password(t.files, PasswordOwner::instructor(), {}, *teach).ok());
    TopScoreEntry theirs;
    theirs.name = "Cy";
    theirs.score = 500;
    edit_file([&](HistoryImage& image) {
        HistoryHeader header = read_history_header(header_block(image));
        header.top_scores[0][0] = theirs;
        write_history_header(header, header_block(image));
    });
    const StudentRecord cy_before = record_on_file(t, 1);

    ASSERT_TRUE(quit(t.program, t.keys(), "x wait:10 Enter"));
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Bob", "Cy"}));
    EXPECT_EQ(record_on_file(t, 0).key_correct[0], 40);
    EXPECT_EQ(record_on_file(t, 1), cy_before);
    const HistoryHeader header = read_history_header(header_block(load_history(t.files)->image));
    EXPECT_TRUE(password_matches(header.teacher_password, "NEW"));
    EXPECT_EQ(header.top_scores[0][0], theirs);
    EXPECT_EQ(header.top_scores[0][1], ours);
    EXPECT_TRUE(header.top_scores[0][2].name.empty());
}

// A class that filled up, or a name registered by someone else meanwhile,
// is told; nothing is written and the session waits for another try.
TEST_F(SessionSaveTest, ANewStudentWithoutRoomOrWithATakenNameIsToldAndKeepsTheSession) {
    struct Case {
        const char* what;
        std::vector<std::string> registered_meanwhile;
        const char* shown;
    };
    const Case cases[] = {
        {"the class filled up", {"S6"}, "Eight students are registered now"},
        {"the name was taken", {"Zoe"}, "Another student named Zoe has been registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestProgram fresh;
        test::install_class(fresh, {{"S0"}, {"S1"}, {"S2"}, {"S3"}, {"S4"}, {"S5"}, {"S7"}});
        sign_in_with(fresh.program, fresh.keys(), new_student("Zoe").c_str());
        type_keys(fresh.program, 25);
        ASSERT_TRUE(edit_history(fresh.files, [&](HistoryImage& image) {
                        StudentRecord record = read_student_record(record_block(image, 7), QwertyLayout);
                        record.name = c.registered_meanwhile[0].c_str();
                        write_student_record(record, record_block(image, 7), QwertyLayout);
                        return WriteResult{};
                    }).ok());
        const std::string before = fresh.dir.read("KWJ.HIS");
        fresh.keys().stop_at_end = true;
        EXPECT_THROW(quit(fresh.program, fresh.keys(), "x wait:10 Enter"), ScriptEnded);
        EXPECT_TRUE(screen_has(fresh.machine.terminal.shown, c.shown));
        EXPECT_EQ(fresh.dir.read("KWJ.HIS"), before);
        EXPECT_EQ(fresh.program.ctx.typing.session.sess_key_correct[0], 25);

        // Once a place is free and the name is not taken, the same session
        // is saved once.
        ASSERT_TRUE(remove_student(fresh.files, 7, identity_of(record_on_file(fresh, 7))).ok());
        fresh.keys().stop_at_end = false;
        ASSERT_TRUE(quit(fresh.program, fresh.keys(), "x Enter"));
        EXPECT_EQ(record_on_file(fresh, 7).name.str(), "Zoe");
        EXPECT_EQ(record_on_file(fresh, 7).key_correct[0], 25);
    }
}

// A student removed by the instructor while they practised comes back in
// the next free slot with everything they had.
TEST_F(SessionSaveTest, AStudentRemovedMeanwhileIsSavedInTheNextFreeSlot) {
    test::install_class(t, {{"Ann"}, {"Bob"}});
    edit_file([](HistoryImage& image) { write_i32(record_block(image, 0), REC_KEY_CORRECT, 100); });
    sign_in_with(t.program, t.keys(), returning(1).c_str());
    type_keys(t.program, 30);
    ASSERT_TRUE(remove_student(t.files, 0, identity_of(record_on_file(t, 0))).ok());
    ASSERT_TRUE(quit(t.program, t.keys(), "x wait:10 Enter"));
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(record_on_file(t, 1).key_correct[0], 130);
}

// A student removed while they practised, with another of the same name
// registered on another day meanwhile: the slot holds someone else, whose
// record this session must not touch, and the instructor's writes meant for
// the first are refused too.
TEST_F(SessionSaveTest, TheSameNameRegisteredOnAnotherDayIsSomeoneElse) {
    test::install_class(t, {{"Ann"}, {"Bob"}});
    sign_in_with(t.program, t.keys(), returning(1).c_str());
    type_keys(t.program, 30);
    const StudentIdentity first_ann = identity_of(record_on_file(t, 0));
    ASSERT_TRUE(remove_student(t.files, 0, first_ann).ok());
    edit_file([&](HistoryImage& image) {
        StudentRecord other = read_student_record(record_block(image, 1), QwertyLayout);
        other.name = "Ann";
        other.first_date = first_ann.first_date + 3;
        write_i32(record_block(image, 1), REC_KEY_CORRECT, 7);
        write_student_record(other, record_block(image, 1), QwertyLayout);
    });
    const std::string before = t.dir.read("KWJ.HIS");

    t.keys().stop_at_end = true;
    EXPECT_THROW(quit(t.program, t.keys(), "x wait:10 Enter"), ScriptEnded);
    EXPECT_TRUE(screen_has(t.machine.terminal.shown, "Another student named Ann has been registered"));
    const WriteResult password = write_password(t.files, PasswordOwner::student(0), first_ann, *scramble_password("pw"));
    EXPECT_EQ(password.message, "Ann is not in the history any more, so the password was not changed.");
    EXPECT_EQ(t.dir.read("KWJ.HIS"), before);
    EXPECT_EQ(t.program.ctx.typing.session.sess_key_correct[0], 30);
}

// The seed at exit, a password and a removal go to the student they were
// meant for wherever that student stands now, and to nobody once gone.
TEST_F(SessionSaveTest, TheInstructorsWritesFindTheStudentOrAreRefused) {
    test::install_class(t, {{"Ann"}, {"Bob"}, {"Cy"}});
    const StudentIdentity cy = identity_of(record_on_file(t, 2));
    const StudentIdentity ann = identity_of(record_on_file(t, 0));
    ASSERT_TRUE(remove_student(t.files, 0, ann).ok());
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Bob", "Cy"}));

    const auto stored = scramble_password("pw");
    ASSERT_TRUE(write_password(t.files, PasswordOwner::student(2), cy, *stored).ok());
    EXPECT_TRUE(password_matches(record_on_file(t, 1).password, "PW"));
    EXPECT_FALSE(has_password(record_on_file(t, 0).password));
    ASSERT_TRUE(write_seed(t.files, cy, 2, 0x4321).ok());
    EXPECT_EQ(record_on_file(t, 1).rand_seed, 0x4321);

    const std::string before = t.dir.read("KWJ.HIS");
    const WriteResult password = write_password(t.files, PasswordOwner::student(0), ann, *stored);
    EXPECT_EQ(password.message,
              "Ann is not in the history any more, so the password was not changed.");
    const WriteResult removed = remove_student(t.files, 0, ann);
    EXPECT_EQ(removed.message, "Ann is not in the history any more, so nothing was removed.");
    EXPECT_TRUE(write_seed(t.files, ann, 0, 0x1111).ok()) << "nothing to write is no failure";
    EXPECT_EQ(t.dir.read("KWJ.HIS"), before);

    ASSERT_TRUE(remove_student(t.files, 2, cy).ok());
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Bob"}));
}

// The record as the file holds it, with this session's changes applied
// field by field: what the session changed wins, what it left alone stays
// as the file has it, the counts are added to the file's.
TEST(ApplySession, ChangedFieldsWinUnchangedOnesStayAsOnFileAndCountsAdd) {
    StudentRecord before;
    before.name = "Ann";
    before.first_date = 2461000;
    before.speed_goal = 20;
    before.drills_per_lesson = 10;
    before.key_level = 5;
    before.key_weight[3] = 9;
    before.key_correct[0] = 100;
    before.practice_tenths = 4;
    StudentRecord on_file = before;
    on_file.drills_per_lesson = 15;  // changed by another program
    on_file.key_correct[0] = 150;
    on_file.key_weight[4] = 7;
    on_file.practice_tenths = 6;
    SessionSave save;
    save.before = before;
    save.on_file = true;
    save.now = before;
    save.now.speed_goal = 40;  // changed in this session
    save.now.key_level = 6;
    save.now.key_weight[3] = 30;
    save.now.rand_seed = 777;
    save.now.name = "Annie";  // renamed in the options
    save.now.results[RESULT_SLOT_SESSION].correct = 12;
    save.session.sess_key_correct[0] = 12;
    save.date = 2461010;
    save.tenths = 3;

    const StudentRecord out = apply_session(on_file, save);
    EXPECT_EQ(out.speed_goal, 40);
    EXPECT_EQ(out.key_level, 6);
    EXPECT_EQ(out.drills_per_lesson, 15);
    EXPECT_EQ(out.key_weight[3], 30);
    EXPECT_EQ(out.key_weight[4], 7);
    EXPECT_EQ(out.rand_seed, 777);
    EXPECT_EQ(out.key_correct[0], 162);
    EXPECT_EQ(out.results[RESULT_SLOT_HISTORY].correct, 12);
    EXPECT_EQ(out.results[RESULT_SLOT_SESSION].correct, 0);
    EXPECT_EQ(out.practice_tenths, 9);
    EXPECT_EQ(out.last_date, 2461010);
    EXPECT_EQ(out.name.str(), "Annie");
    EXPECT_EQ(out.first_date, 2461000);
}

// Tests taken in the session go in front of the file's own entries, which
// move on as the record's entries did in memory.
TEST(ApplySession, TestsOfTheSessionGoInFrontOfTheFilesOwnEntries) {
    const auto entry = [](const char* label) {
        ResultEntry e;
        e.label = label;
        e.correct = 1;
        return e;
    };
    struct Case {
        const char* what;
        std::vector<int> kinds;  // the tests taken, in order
        std::vector<std::string> labels;  // slots 0-7 afterwards
    };
    const Case cases[] = {
        {"one generated test", {0}, {"new0", "f0", "f1", "f2", "f4", "f5", "f6", "f7"}},
        {"a touch typist's test", {1}, {"f0", "new0", "f1", "f2", "f4", "f5", "f6", "f7"}},
        {"two disk tests", {4, 4}, {"f0", "f1", "f2", "f3", "new1", "new0", "f4", "f5"}},
        {"five generated tests", {0, 0, 0, 0, 0}, {"new4", "new3", "new2", "new1", "f4", "f5", "f6", "f7"}},
        {"none", {}, {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StudentRecord before;
        StudentRecord on_file;
        for (int s = 0; s < 8; ++s) {
            before.results[static_cast<std::size_t>(s)] = entry(std::string("b").append(std::to_string(s)).c_str());
            on_file.results[static_cast<std::size_t>(s)] = entry(std::string("f").append(std::to_string(s)).c_str());
        }
        SessionSave save;
        save.before = before;
        save.now = before;
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            insert_result(save.now, c.kinds[i], entry(("new" + std::to_string(i)).c_str()));
            note_inserted_result(save.result_origins, c.kinds[i]);
        }
        const StudentRecord out = apply_session(on_file, save);
        for (std::size_t s = 0; s < 8; ++s) EXPECT_EQ(out.results[s].label.str(), c.labels[s]) << s;
    }
}

TEST(ApplyHeader, TopScoresWonAreEnteredIntoTheTablesAsTheyAreNow) {
    const auto score = [](const char* name, std::int32_t points) {
        TopScoreEntry e;
        e.name = name;
        e.score = points;
        return e;
    };
    HistoryHeader before;
    before.top_scores[1][0] = score("Old", 200);
    HistoryHeader now = before;
    now.top_scores[1][0] = score("Ann", 300);
    now.top_scores[1][1] = score("Old", 200);
    now.top_scores[1][2] = score("Ann", 200);  // equal goes below
    HistoryHeader on_file = before;
    on_file.teacher_password = *scramble_password("zz");
    on_file.top_scores[1][0] = score("Bob", 250);
    on_file.top_scores[1][1] = score("Old", 200);

    const HistoryHeader out = apply_header(on_file, before, now);
    EXPECT_TRUE(password_matches(out.teacher_password, "ZZ"));
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"Ann", 300}, {"Bob", 250}, {"Old", 200}, {"Ann", 200}, {"", 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(out.top_scores[1][i].name.str(), expected[i].first) << i;
        EXPECT_EQ(out.top_scores[1][i].score, expected[i].second) << i;
    }
    EXPECT_EQ(out.top_scores[0], on_file.top_scores[0]);
    EXPECT_EQ(apply_header(before, before, now), now) << "a file nobody changed takes the tables whole";
}

}  // namespace
}  // namespace kw
