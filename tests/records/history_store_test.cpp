// The history file on disk: a new installation's content, registering,
// removing a student, passwords and the seed written where they belong, and
// saves that replace the whole file without ever leaving it half written,
// grown or readable by others, and that say so when they fail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/history_store.h"
#include "records/password.h"
#include "records/session_save.h"
#include "shell/history_access.h"
#include "support/browser_build.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using Image = std::vector<std::uint8_t>;

// Each test gets its own directory with a freshly installed history in it, and compares the raw
// bytes on disk before and after an operation. A block number times 1679 gives its offset: blocks
// 0 to 7 are students, block 8 is the blank template, and the settings take the last 355 bytes
// from 15111 (9 * 1679) to 15466.
class HistoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files.create_new("KWJ.HIS", make_installed_history("abc"), true).ok());
    }

    // Returns the bytes as they lie on disk, without going through load_history, so a comparison
    // also covers bytes that no record field shows.
    Image file() const {
        const std::string text = t.dir.read("KWJ.HIS");
        return Image(text.begin(), text.end());
    }
    std::string path() const { return t.dir.path() + "/KWJ.HIS"; }
    // Saves the record in memory as session end does: a student registered
    // in memory goes to the next free slot, one on file to their own.
    WriteResult save_session(bool on_file = false) {
        // Both before and now are the record in memory, so this helper cannot show a change made
        // during a session; a test that needs the two to differ fills in a SessionSave of its own.
        SessionSave save;
        save.before = program.ctx.record;
        save.on_file = on_file;
        save.slot_hint = program.ctx.student_slot;
        save.now = program.ctx.record;
        return save_session_changes(files, save, QwertyLayout).written;
    }
    // Registers students by saving their records, as session end does.
    void register_students(const std::vector<std::string>& names) {
        // Each student must be saved before the next registers: registering writes nothing, so
        // without the save the next name would be given the same free slot.
        for (const std::string& name : names) {
            ASSERT_TRUE(register_student(program, name));
            // The slot number makes the dates differ: slot 0 gets 2461396 and slot 7 gets 2461403,
            // so the records differ in more than their names.
            program.ctx.record.first_date =
                static_cast<std::int32_t>(2461396 + program.ctx.student_slot);
            const WriteResult saved = save_session();
            ASSERT_TRUE(saved.ok()) << saved.message;
        }
    }
    // A file that cannot be read gives an empty list here, just like a file without students.
    // Tests that must tell the two apart ask count_students itself, which returns no value for the
    // unreadable file.
    std::vector<std::string> names_on_file() {
        StudentNames names;
        const int n = count_students(files, &names).value_or(0);
        return {names.begin(), names.begin() + n};
    }

    // Must stay declared before the two references below, which are bound to its members in the
    // order of declaration.
    test::TestProgram t;
    Files& files = t.files;
    Program& program = t.program;
};

TEST_F(HistoryStoreTest, NewInstallationHoldsNineBlankBeginnersAndTheInstructorPassword) {
    const Image bytes = file();
    ASSERT_EQ(bytes.size(), 15466u);
    const HistoryImage image = load_history(files)->image;
    // The yardstick for all nine blocks, so the template in block 8 is held to the same content as
    // the eight student slots.
    const StudentRecord slot0 = read_student_record(record_block(image, 0), QwertyLayout);
    for (int slot = 0; slot < 9; ++slot) {
        SCOPED_TRACE(slot);
        const StudentRecord r = read_student_record(record_block(image, slot), QwertyLayout);
        EXPECT_EQ(r, slot0);
        EXPECT_TRUE(r.name.empty());
        EXPECT_EQ(r.key_level, 3);
        EXPECT_EQ(r.letter_level, 0);
        EXPECT_EQ(r.new_key, 0);
        EXPECT_EQ(r.caps_pending, 0);
        EXPECT_EQ(r.caps_on, 0);
        EXPECT_FALSE(has_password(r.password));
        EXPECT_EQ(r.key_time, KeyCounters{});
        EXPECT_EQ(r.key_correct, KeyCounters{});
        EXPECT_EQ(r.key_errors, KeyCounters{});
        // An entry counts as empty even when it has a label: entries 8 and 9 pass this check and
        // are still required to have one below.
        for (const ResultEntry& e : r.results) EXPECT_TRUE(result_is_empty(e));
        // Together the three checks on the drills allow 5, 10, 15 or 20.
        EXPECT_GE(r.drills_per_lesson, 5);
        EXPECT_LE(r.drills_per_lesson, 20);
        EXPECT_EQ(r.drills_per_lesson % 5, 0);
        EXPECT_GE(r.speed_goal, 10);
        EXPECT_LE(r.speed_goal, 100);
        EXPECT_FALSE(r.results[8].label.empty());
        EXPECT_FALSE(r.results[9].label.empty());
    }
    const HistoryHeader header = read_history_header(header_block(image));
    // The file was made with "abc", so this match also shows that the case of a password does not
    // matter.
    EXPECT_TRUE(password_matches(header.teacher_password, "ABC"));
    EXPECT_EQ(header.top_scores, (HistoryHeader{}.top_scores));
    // An exact comparison: a single permission bit for the group or others would fail it.
    EXPECT_EQ(std::filesystem::status(path()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(HistoryStoreTest, RegisteringTakesTheBlankRecordOfTheFirstFreeSlotAndWritesNothing) {
    register_students({"Ann", "Bob"});
    const Image before = file();
    ASSERT_TRUE(register_student(program, "Cy"));
    // Slots count from 0, so the third student gets slot 2.
    EXPECT_EQ(program.ctx.student_slot, 2);
    EXPECT_EQ(program.ctx.record.name.view(), "Cy");
    EXPECT_EQ(program.ctx.record.key_level, 3);
    EXPECT_EQ(file(), before);
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(HistoryStoreTest, RemovingSlot2OfEightKeepsTheOrderAndCopiesTheTemplateDown) {
    register_students({"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"});
    EXPECT_FALSE(register_student(program, "S8")) << "no ninth student";
    const Image before = file();
    // The removal is given the identity of the student as well as the slot. It is read from the
    // file just before, so the two agree here.
    ASSERT_TRUE(remove_student(files, 2, identity_of(*read_record(files, 2, QwertyLayout))).ok());
    const Image after = file();
    ASSERT_EQ(after.size(), 15466u);
    EXPECT_EQ(names_on_file(),
              (std::vector<std::string>{"S0", "S1", "S3", "S4", "S5", "S6", "S7"}));
    // Slots 0-1 untouched, slots 2-6 are the old 3-7, byte for byte; slot 7
    // and the template 8 are the old template; the settings block stays.
    const auto slot = [](const Image& image, int s) {
        // Cuts out one block of 1679 bytes: slot 2 is bytes 3358 up to, but not including, 5037.
        return Image(image.begin() + s * 1679, image.begin() + (s + 1) * 1679);
    };
    for (int s = 0; s < 2; ++s) EXPECT_EQ(slot(after, s), slot(before, s)) << s;
    // Slot 2 now holds S3, and so on up to slot 6, which holds S7.
    for (int s = 2; s < 7; ++s) EXPECT_EQ(slot(after, s), slot(before, s + 1)) << s;
    EXPECT_EQ(slot(after, 7), slot(before, 8));
    EXPECT_EQ(slot(after, 8), slot(before, 8));
    // The 355 bytes of settings follow the ninth block and must not move with the records.
    EXPECT_EQ(Image(after.begin() + 15111, after.end()),
              Image(before.begin() + 15111, before.end()));
}

TEST_F(HistoryStoreTest, ARecordWithoutANameIsNeverWritten) {
    register_students({"Ann", "Bob"});
    const Image before = file();
    // Bob's record from memory with only its name cleared. The save is told that he is on file in
    // slot 1, so it has a student to write to, and it is the new content that must be refused.
    StudentRecord unnamed = program.ctx.record;
    unnamed.name = "";
    SessionSave save;
    save.before = *read_record(files, 1, QwertyLayout);
    save.on_file = true;
    save.slot_hint = 1;
    save.now = unnamed;
    const WriteResult result = save_session_changes(files, save, QwertyLayout).written;
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("no name"), std::string::npos) << result.message;
    EXPECT_EQ(file(), before);
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(HistoryStoreTest, PasswordsAndSeedChangeOnlyTheirOwnBytes) {
    register_students({"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"});
    struct Case {
        const char* what;
        PasswordOwner owner;
        const char* password;
        // Counted from the start of the file: byte 40 of a student's block, so 3398 for slot 2,
        // and the first byte of the settings block for the instructor.
        std::size_t offset;
        std::vector<std::uint8_t> stored;
        const char* reads_back;
    };
    // Each character is stored as itself plus 0x3B, 0x5A, 0x21, 0x77, 0x0D.
    const Case cases[] = {
        {"five characters, no terminator",
         PasswordOwner::student(2),
         "abcde",
         2 * 1679 + 40,
         {0x7C, 0x9C, 0x64, 0xBB, 0x52},
         "ABCDE"},
        {"two characters and the terminator", PasswordOwner::student(7), "Zq", 7 * 1679 + 40, {0x95, 0xAB, 0x21}, "ZQ"},
        {"the instructor's", PasswordOwner::instructor(), "x1", 15111, {0x93, 0x8B, 0x21}, "X1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image before = file();
        const auto stored = scramble_password(c.password);
        ASSERT_TRUE(stored.has_value());
        // The instructor has no slot and no record, so an empty identity goes with that password.
        const StudentIdentity owner = c.owner.student_slot
                                          ? identity_of(*read_record(files, *c.owner.student_slot, QwertyLayout))
                                          : StudentIdentity{};
        ASSERT_TRUE(write_password(files, c.owner, owner, *stored).ok());
        const Image after = file();
        Image expected = before;
        // The expected image takes every byte that scramble_password gave, so the comparison of
        // whole files shows that nothing outside the password field changed.
        std::copy(stored->begin(), stored->end(),
                  expected.begin() + static_cast<std::ptrdiff_t>(c.offset));
        EXPECT_EQ(after, expected);
        // Only the bytes listed in the case are compared, up to and including the terminator; what
        // follows it in the field is left open.
        EXPECT_EQ(Image(after.begin() + static_cast<std::ptrdiff_t>(c.offset),
                        after.begin() + static_cast<std::ptrdiff_t>(c.offset + c.stored.size())),
                  c.stored);
        // All five bytes are taken, because a password of five characters fills the field and has
        // no terminator to stop at.
        StoredPassword back{};
        std::copy_n(after.begin() + static_cast<std::ptrdiff_t>(c.offset), 5, back.begin());
        EXPECT_EQ(unscramble_password(back), c.reads_back);
        EXPECT_TRUE(password_matches(back, c.password));
    }
    const Image before = file();
    program.ctx.record.rand_seed = 0x1234;
    ASSERT_TRUE(write_seed(files, identity_of(*read_record(files, 5, QwertyLayout)), 5, 0x1234).ok());
    Image expected = before;
    // The seed is stored low byte first in the two bytes just before the password: for slot 5 that
    // is 8395 + 38 = 8433 for 0x34, and 8434 for 0x12.
    expected[5 * 1679 + 38] = 0x34;
    expected[5 * 1679 + 39] = 0x12;
    EXPECT_EQ(file(), expected);
}

TEST_F(HistoryStoreTest, ASaveReplacesTheFileWithTheBlockWritesAppliedAndKeepsItsMode) {
    // A mode other than the one a new installation gets, so a replacement file made with that
    // first mode would be noticed.
    ASSERT_EQ(::chmod(path().c_str(), 0644), 0);
    const Image before = file();
    program.ctx.record = read_record(files, 4, QwertyLayout).value();
    program.ctx.record.name = "Dee";
    program.ctx.record.key_correct[10] = 77;
    program.ctx.header.top_scores[0][0].name = "Dee";
    // Both blocks are changed in the one image, so the record and the settings reach the disk in a
    // single save.
    ASSERT_TRUE(edit_history(files, [&](HistoryImage& image) {
                    write_student_record(program.ctx.record, record_block(image, 4), QwertyLayout);
                    write_history_header(program.ctx.header, header_block(image));
                    return WriteResult{};
                }).ok());
    Image expected = before;
    // The same two functions write straight into the old bytes at 6716 and 15111. The test thus
    // checks where the blocks land and that all else stays, not how the fields are encoded.
    write_student_record(program.ctx.record, Bytes(expected).subspan(4 * 1679, 1679), QwertyLayout);
    write_history_header(program.ctx.header, Bytes(expected).subspan(15111, 355));
    EXPECT_EQ(file(), expected);
    EXPECT_EQ(std::filesystem::status(path()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // The one entry allowed is the history itself; a temporary copy that was not renamed or
    // removed would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no copy left beside the file";
}

TEST_F(HistoryStoreTest, AFailedRenameLeavesTheOldFileAndTheSaveCanBeTriedAgain) {
    const Image before = file();
    register_student(program, "Eve");
    files.faults.rename_error = EBUSY;
    const WriteResult failed = save_session();
    EXPECT_FALSE(failed.ok());
    // The reason in brackets is the C library's own text for the error, which is worded
    // differently from one library to another.
    EXPECT_EQ(failed.message,
              KW_LIBC_WORDS("The history could not be saved (KWJ.HIS: Device or resource busy).",
                            "The history could not be saved (KWJ.HIS: Resource busy)."));
    EXPECT_EQ(file(), before);
    // Zero rather than no value: the old file can still be read and simply has no student yet.
    EXPECT_EQ(count_students(files), 0);

    // The failed save left Eve in memory, so the second attempt needs no new registration.
    files.faults.rename_error = 0;
    ASSERT_TRUE(save_session().ok());
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Eve"}));
    EXPECT_EQ(file().size(), 15466u);
}

TEST_F(HistoryStoreTest, FailedSavesAreReportedInTheUsersWordsAndChangeNothing) {
    struct Case {
        const char* what;
        FileFaults faults;
        mode_t mode;
        WriteStatus status;
        const char* message;  // the start of it, or all of it
    };
    FileFaults no_copy;
    no_copy.create_error = EACCES;
    FileFaults no_rename;
    no_rename.rename_error = EXDEV;
    FileFaults replaced_meanwhile;
    // Puts another file under the same name before the save is completed. It has the size of a
    // real history, 15466 bytes, so the size alone cannot give the exchange away.
    replaced_meanwhile.before_commit = [this] {
        t.dir.write("other", std::string(15466, 'o'));
        std::filesystem::rename(t.dir.path() + "/other", path());
    };
    const Case cases[] = {
        {"the directory takes no copy", no_copy, 0600, WriteStatus::NO_SAFE_COPY,
         "KWJ.HIS cannot be saved safely here: the folder does not let this user make files in it "
         "(Permission denied), so nothing was saved."},
        {"the copy cannot be renamed", no_rename, 0600, WriteStatus::FAILED,
         KW_LIBC_WORDS("The history could not be saved (KWJ.HIS: Invalid cross-device link).",
                       "The history could not be saved (KWJ.HIS: Cross-device link).")},
        {"the file is read-only",
         {},
         0400,
         WriteStatus::READ_ONLY,
         "KWJ.HIS is read-only, so nothing was saved."},
        {"the file is replaced by another program meanwhile", replaced_meanwhile, 0600,
         WriteStatus::REPLACED,
         "KWJ.HIS was removed or replaced by another program meanwhile, so nothing was saved."},
    };
    // One registration serves every case: none of the saves succeeds, so Fay stays a student who
    // is not yet on file.
    register_student(program, "Fay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new history, since a case may leave another program's file or
        // another mode behind.
        ASSERT_TRUE(files.replace("KWJ.HIS", make_installed_history("abc")).ok());
        ASSERT_EQ(::chmod(path().c_str(), c.mode), 0);
        const Image before = file();
        files.faults = c.faults;
        const WriteResult result = save_session();
        // Cleared at once, because the next case restores the history through the same Files
        // object and would meet the fault itself.
        files.faults = {};
        ::chmod(path().c_str(), 0600);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        if (c.status == WriteStatus::REPLACED) {
            EXPECT_EQ(file(), Image(15466, 'o')) << "the other program's file stays";
        } else {
            EXPECT_EQ(file(), before);
        }
    }
}

// A shared classroom folder may let the program change the file but not
// create one beside it. Written in place, a save cut short by a kill would
// leave a record half old and half new, so the file is left as it is.
TEST_F(HistoryStoreTest, WithoutRoomForACopyTheFileIsNotTouched) {
    register_student(program, "Gus");
    struct stat before {};
    ASSERT_EQ(::stat(path().c_str(), &before), 0);
    const Image content = file();
    files.faults.create_error = EACCES;
    EXPECT_EQ(save_session().status, WriteStatus::NO_SAFE_COPY);
    struct stat after {};
    ASSERT_EQ(::stat(path().c_str(), &after), 0);
    // The same inode means that the file was not replaced, and the same modification time that it
    // was not written in place either.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(file(), content);
    EXPECT_EQ(names_on_file(), std::vector<std::string>{});
}

TEST_F(HistoryStoreTest, AReadOnlyDirectoryAndFileRefuseTheSave) {
    ASSERT_EQ(::chmod(path().c_str(), 0400), 0);
    // Without write permission on the directory no file can be made, renamed or removed in it. The
    // mode is set back to 0700 on both ways out, so that the directory can be emptied afterwards.
    ASSERT_EQ(::chmod(t.dir.path().c_str(), 0500), 0);
    // Permission bits do not hold root back, so for root the save could succeed and the test would
    // prove nothing.
    if (::access(t.dir.path().c_str(), W_OK) == 0) {
        ::chmod(t.dir.path().c_str(), 0700);
        GTEST_SKIP() << "needs a user who is not root: this one may write anywhere";
    }
    const Image before = file();
    register_student(program, "Hal");
    const WriteResult result = save_session();
    ::chmod(t.dir.path().c_str(), 0700);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(file(), before);
}

TEST_F(HistoryStoreTest, AFileRemovedMeanwhileIsReportedNotRecreated) {
    register_student(program, "Ida");
    // Removed only after the registration, so the save is the step that finds the file gone.
    std::filesystem::remove(path());
    const WriteResult result = save_session();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("cannot be opened"), std::string::npos) << result.message;
    EXPECT_FALSE(std::filesystem::exists(path()));
    // No value, not zero: a missing history must not pass for one without students.
    EXPECT_FALSE(count_students(files).has_value());
    // The end of the program arrives here as the exception ProgramEnded, so the test can go on and
    // look at what was left for the shell.
    EXPECT_THROW(count_students_or_exit(program), ProgramEnded)
        << "reading a missing file ends the program";
    EXPECT_TRUE(t.machine.terminal.printed_to_shell);
}

TEST_F(HistoryStoreTest, ATruncatedFileIsReadAsFarAsItGoesAndNeverWritten) {
    register_students({"Jo", "Kim"});
    const Image whole = file();
    // Keeps 1779 bytes: the whole of Jo's block and the first 100 bytes of Kim's.
    const Image cut(whole.begin(), whole.begin() + 1679 + 100);
    t.dir.write("KWJ.HIS", std::string(cut.begin(), cut.end()));
    const auto loaded = load_history(files);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(loaded->whole);
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Jo", "Kim"}))
        << "Kim's name lies within the bytes left";
    program.ctx.record = read_record(files, 1, QwertyLayout).value();
    program.ctx.student_slot = 1;
    EXPECT_EQ(program.ctx.record.name.view(), "Kim");
    EXPECT_EQ(program.ctx.record.key_time[63], 0) << "bytes past the end read as zeros";

    // Saved as a student on file, so the save is aimed at a slot that is only partly there.
    const WriteResult result = save_session(true);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("damaged"), std::string::npos) << result.message;
    EXPECT_EQ(file(), cut) << "the file neither grows nor changes";
}

// A file of many gigabytes that takes no room on the disk is a damaged
// history like any other: only the fixed size is ever read.
TEST_F(HistoryStoreTest, AHugeSparseFileIsNeitherReadWholeNorWritten) {
    KW_SKIP_IN_BROWSER_BUILD("its file system reads a sparse file back as empty");
    register_students({"Lou"});
    // 2 to the power of 36 bytes, or 64 GiB. Lengthening the file with truncate leaves its first
    // 15466 bytes as they were, which is why Lou can still be read.
    constexpr off_t HUGE_BYTES = off_t{1} << 36;
    ASSERT_EQ(::truncate(path().c_str(), HUGE_BYTES), 0);
    const auto loaded = load_history(files);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(loaded->whole);
    EXPECT_EQ(names_on_file(), (std::vector<std::string>{"Lou"}));
    const WriteResult result = save_session(true);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("damaged"), std::string::npos) << result.message;
    // The size is compared instead of the content, because file() would read all 64 GiB into
    // memory.
    EXPECT_EQ(std::filesystem::file_size(path()), static_cast<std::uintmax_t>(HUGE_BYTES));
}

TEST_F(HistoryStoreTest, ANamedPipeInPlaceOfTheFileEndsTheProgramWithoutWaiting) {
    KW_SKIP_IN_BROWSER_BUILD("its file system has no FIFOs");
    std::filesystem::remove(path());
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so code that waited would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    EXPECT_FALSE(load_history(files).has_value());
    EXPECT_FALSE(count_students(files).has_value());
    EXPECT_THROW(count_students_or_exit(program), ProgramEnded);
    EXPECT_TRUE(t.machine.terminal.printed_to_shell);
    // The edit itself reports no error, so the failure has to come from the pipe.
    EXPECT_FALSE(edit_history(files, [](HistoryImage&) { return WriteResult{}; }).ok());
    // The pipe must still be there: a save that renamed a new file over it would have put a
    // regular file in its place.
    EXPECT_TRUE(std::filesystem::is_fifo(path()));
}

TEST_F(HistoryStoreTest, ASaveFailureIsShownInABoxUntilAKeyIsPressed) {
    // The key is queued beforehand because show_save_failure returns only after it has been
    // pressed.
    t.keys().script("Enter");
    show_save_failure(
        program.ctx.console,
        WriteResult{WriteStatus::FAILED, "The history could not be saved (KWJ.HIS: disk full)."});
    // The screen is searched after the box has been answered, so its text must still be on the
    // grid then. Any of the 25 rows will do, which leaves the place of the box open.
    bool found = false;
    for (int row = 0; row < 25; ++row)
        found = found || test::row_text(program.ctx.console.grid, row).find("could not be saved") !=
                             std::string::npos;
    EXPECT_TRUE(found);
    // The key was really taken, which shows that the box waited for it.
    EXPECT_TRUE(t.keys().script_done());
}

}  // namespace
}  // namespace kw
