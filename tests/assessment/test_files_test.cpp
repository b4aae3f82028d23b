// Test files on disk: which files the picker offers and in what order, the
// encryption as a round trip through the reader on generated texts, the
// failures that must leave a teacher's file byte for byte, and the
// instructor's Encrypt screen.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assessment/test_files.h"
#include "support/browser_build.h"
#include "support/child_process.h"
#include "support/class_fixture.h"
#include "support/file_words.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

using test::row_text;
using test::screen_has;

// Lists whatever the directory holds, hidden names and broken links too, so that comparing it with
// the expected set also catches a temporary copy left behind. A set makes the order in which the
// system lists the names irrelevant.
std::set<std::string> entries(const test::TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename());
    return names;
}

// lstat looks at the name itself and not at what a link points to. A missing file gives 0, which
// differs from each mode the tests expect.
unsigned mode_of(const test::TempDir& dir, const std::string& name) {
    struct stat st {};
    if (::lstat((dir.path() + "/" + name).c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

using Words = test::FileWords;
using test::read_file_words;

// Nine good test files in an order no sort gives, and files that must not
// be offered: another extension, a directory, a broken link, a pipe, names
// too long for the picker's field or not printable.
void write_nine_and_decoys(const test::TempDir& dir) {
    // Each file's text names the file, and none begins with the byte 0x01 that marks an encrypted
    // one, so all nine count as plain.
    for (const char* name :
         {"g.tst", "b.tst", "i.tst", "A.TST", "e.tst", "H.TsT", "c.Tst", "F.tst", "D.tst"})
        dir.write(name, std::string("text of ") + name);
    dir.write("notes.txt", "not a test");
    dir.write(".tst", "a name with nothing before the suffix");
    // Of two names that differ only in case just one is offered, and the tests expect A.TST.
    dir.write("a.tst", "differs from A.TST only in case");
    dir.write("thirteen1.tst", "a name of 13");
    dir.write("tab\tname.tst", "a tab in the name");
    dir.write("\xc3\xa9t\xc3\xa9.tst", "not shown as itself on the screen");
    std::filesystem::create_directory(dir.path() + "/dir.tst");
    std::filesystem::create_symlink(dir.path() + "/gone", dir.path() + "/broken.tst");
    // The browser build's file system has no FIFOs.
    if (!IN_BROWSER_BUILD) {
        // Opening a pipe for reading blocks until a writer comes, so a picker that opened every
        // name to look for the encryption mark would hang here. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(::mkfifo((dir.path() + "/pipe.tst").c_str(), 0600), 0);
    }
}

TEST(TestFiles, TheFirstEightTestFilesAreOfferedSortedWithoutRegardToCase) {
    test::TempDir dir;
    write_nine_and_decoys(dir);
    Files files(dir.path());
    // Nine names qualify and i.tst, the last in order, is the one dropped. Each name keeps the
    // case it has on disk.
    EXPECT_EQ(test_file_names(files, false),
              (std::vector<std::string>{"A.TST", "b.tst", "c.Tst", "D.tst", "e.tst", "F.tst",
                                        "g.tst", "H.TsT"}));
    // Left out for the encryption, an encrypted file makes room for the ninth.
    dir.write("b.tst", "\x01\x02");
    EXPECT_EQ(test_file_names(files, true),
              (std::vector<std::string>{"A.TST", "c.Tst", "D.tst", "e.tst", "F.tst", "g.tst",
                                        "H.TsT", "i.tst"}));
    // The encrypted b.tst is left out only when asked for; the summary's list still has it in
    // second place.
    EXPECT_EQ(test_file_names(files, false)[1], "b.tst");
    // Twelve characters fit the field.
    dir.write("a2345678.tst", "twelve");
    // The new name comes right after A.TST, because a full stop sorts before the digit 2.
    EXPECT_EQ(test_file_names(files, false)[1], "a2345678.tst");
}

TEST(TestFiles, ThePickerListsTheNamesAndReturnsTheOneChosen) {
    test::TestProgram t;
    write_nine_and_decoys(t.dir);
    // The selection starts on the first name, so two Downs reach the third, c.Tst.
    t.keys().script("Down Down Enter");
    std::string name;
    EXPECT_EQ(pick_test_file(t.program.ctx, false, false, name), 0);
    EXPECT_EQ(name, "c.Tst");
    const Grid& g = t.console().grid;
    // Eight items of width 13 under a two-row prompt: the item box from row
    // 8, column 32.
    const char* shown[] = {"A.TST", "b.tst", "c.Tst", "D.tst", "e.tst", "F.tst", "g.tst", "H.TsT"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // An item is a blank and the name, filled up to 14 cells. Comparing the filling too shows
        // that nothing of a longer item stands behind a short name.
        std::string item = std::string(" ") + shown[i];
        item.resize(14, ' ');
        EXPECT_EQ(row_text(g, 9 + i, 33, 14), item);
    }
    EXPECT_EQ(row_text(g, 8, 32, 1), "╔");
    EXPECT_EQ(row_text(g, 17, 32, 1), "╚");
    EXPECT_EQ(row_text(g, 24, 32, 16), "Esc -> Main Menu");
}

TEST(TestFiles, HistoryIsAppendedForTheSummaryAndEscLeaves) {
    struct Case {
        const char* name;
        bool with_file;
        bool skip_encrypted;
        const char* keys;
        int result;
        const char* chosen;
    };
    // A result of 0 with an empty name means that there was nothing to choose. That happens when
    // encrypted files are skipped and no plain one is left: HISTORY is not added then, though the
    // call asks for it, and no key is read. Esc gives -1.
    const Case cases[] = {
        {"no test files: HISTORY alone", false, false, "Enter", 0, "HISTORY"},
        {"after the test files", true, false, "Down Enter", 0, "HISTORY"},
        {"never for the encryption", false, true, "", 0, ""},
        {"Esc", true, false, "Esc", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram t;
        if (c.with_file) t.dir.write("only.tst", "words");
        t.keys().script(c.keys);
        // The old content must be replaced even when nothing is chosen, so a caller cannot take an
        // earlier name for the answer.
        std::string name = "stale";
        EXPECT_EQ(pick_test_file(t.program.ctx, c.skip_encrypted, true, name), c.result);
        EXPECT_EQ(name, c.chosen);
    }
}

// Words of printable characters between runs of spaces, tabs and both
// kinds of line end, and what the reader must give for them.
std::pair<std::string, Words> generated_text(unsigned seed) {
    // The standard fixes the numbers mt19937 gives for a seed, and the code takes remainders
    // itself instead of using a distribution, whose results differ between libraries. A failing
    // seed therefore gives the same text everywhere.
    std::mt19937 random(seed);
    const char* separators[] = {" ", "  ", "\n", "\r\n", "\t", "\r\n\r\n", " \t\n", "\n\n\n"};
    std::string text;
    Words words;
    const int count = 1 + static_cast<int>(random() % 200);
    // Up to two blanks may stand before the first word and belong to it, as each word is paired
    // with the spacing in front of it.
    int spaces = static_cast<int>(random() % 3);
    text.append(static_cast<std::size_t>(spaces), ' ');
    for (int w = 0; w < count; ++w) {
        std::string word;
        const int length = 1 + static_cast<int>(random() % 12);
        // The 94 characters from '!' to '~' leave out the blank, so a word never breaks in two.
        for (int i = 0; i < length; ++i) word += static_cast<char>('!' + random() % 94);
        text += word;
        words.emplace_back(spaces, word);
        const std::string separator = separators[random() % std::size(separators)];
        text += separator;
        spaces = 0;
        // Each separator character counts as one space, except CR: "\r\n\r\n" counts 2 and " \t\n"
        // counts 3. The sum goes to the next word.
        for (const char ch : separator) spaces += ch != '\r';
    }
    // Half the texts end without a line end.
    if (seed % 2 == 0) text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return {text, words};
}

TEST(TestFiles, EncryptionReadsBackAsTheSameWordsAndSpacing) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const auto [text, words] = generated_text(seed);
        test::TempDir dir;
        dir.write("plain.tst", text);
        // Both files get the same text and only one is encrypted, so the plain one shows what the
        // reader makes of the text without the encryption.
        dir.write("coded.tst", text);
        Files files(dir.path());
        const WriteResult result = encrypt_test_file(files, "coded.tst");
        ASSERT_TRUE(result.ok()) << result.message;
        const std::string coded = dir.read("coded.tst");
        std::size_t chars = 0;
        for (const char ch : text) chars += ch != '\r';
        // The encrypted file is a mark byte, a two-byte count and one byte for each character
        // kept; CRs are dropped. The longest text the generator can make is about 3,200
        // characters, far below the limit of 32,767.
        ASSERT_EQ(coded.size(), chars + 3);
        EXPECT_EQ(coded[0], '\x01');
        // The count is stored low byte first: 300 characters would give 0x2C, 0x01. The bytes go
        // through unsigned char because a plain char may be signed, and a byte from 0x80 up would
        // then turn negative and spoil the sum.
        EXPECT_EQ(static_cast<std::size_t>(static_cast<unsigned char>(coded[1]) |
                                           static_cast<unsigned char>(coded[2]) << 8),
                  chars);
        EXPECT_EQ(read_file_words(files, "plain.tst"), words);
        EXPECT_EQ(read_file_words(files, "coded.tst"), words);
    }
}

TEST(TestFiles, EncryptionKeepsPermissionsAndLeavesOtherFilesAlone) {
    test::TempDir dir;
    // 32,763 letters and the four characters of " end" make 32,767, the longest text that can be
    // encrypted. Its count is 0x7FFF, stored as 0xFF, 0x7F.
    const std::string text = std::string(32767 - 4, 'x') + " end";
    dir.write("full.tst", text);
    ::chmod((dir.path() + "/full.tst").c_str(), 0640);
    // The name an older encryption used for its copy, as a file and as a link.
    dir.write("fzvf.txt", "someone's notes");
    dir.write("target", "what the link points at");
    std::filesystem::create_symlink(dir.path() + "/target", dir.path() + "/FZVF.TXT");
    Files files(dir.path());
    const WriteResult result = encrypt_test_file(files, "full.tst");
    ASSERT_TRUE(result.ok()) << result.message;
    const std::string coded = dir.read("full.tst");
    EXPECT_EQ(coded.substr(0, 3), "\x01\xff\x7f");
    EXPECT_EQ(mode_of(dir, "full.tst"), 0640u);
    EXPECT_EQ(dir.read("fzvf.txt"), "someone's notes");
    EXPECT_EQ(dir.read("target"), "what the link points at");
    // Besides the four names nothing may remain, so the working copy must be gone once it has
    // replaced the file.
    EXPECT_EQ(entries(dir), (std::set<std::string>{"full.tst", "fzvf.txt", "target", "FZVF.TXT"}));
    // The reader cuts a word at 144 characters and drops the rest of it, but still finds the blank
    // and the word after it.
    EXPECT_EQ(read_file_words(files, "full.tst"), (Words{{0, std::string(144, 'x')}, {1, "end"}}));
}

TEST(TestFiles, AFailedEncryptionLeavesTheFileByteForByte) {
    struct Case {
        const char* name;
        std::string text;
        // Runs after the Files object is made and sets the failure in its faults. The cases that
        // fail because of the file itself pass no_fault.
        std::function<void(FileFaults&, const test::TempDir&)> fault;
        const char* says;
        unsigned mode;
        std::string after;  // what the file holds afterwards, when not text
    };
    const std::string words = "Some words of a test.\r\nAnd a second line.\r\n";
    const auto no_fault = [](FileFaults&, const test::TempDir&) {};
    // In the CR and NUL case, 32,766 letters and two LFs make 32,768, one too many, while two CRs
    // and three NULs add nothing. That string gives its length, 7, because a NUL would otherwise
    // end it. The encrypted text is written as two literals because "abc" are hex digits and would
    // be read as part of the escape \x03.
    const Case cases[] = {
        {"the directory takes no new file", words,
         [](FileFaults& f, const test::TempDir&) { f.create_error = EACCES; }, "Permission denied",
         0604, ""},
        {"the disk fills up", words,
         [](FileFaults& f, const test::TempDir&) {
             // The failure comes in the middle of the copy, so a part of it already exists and has
             // to be removed again.
             f.write_fails_after_bytes = 8;
             f.write_error = ENOSPC;
         },
         "No space left on device", 0604, ""},
        {"the copy cannot be flushed", words,
         [](FileFaults& f, const test::TempDir&) { f.flush_error = EIO; },
         KW_LIBC_WORDS("Input/output error", "I/O error"), 0604, ""},
        {"the copy cannot be put in place", words,
         [](FileFaults& f, const test::TempDir&) { f.rename_error = EBUSY; }, "busy", 0604, ""},
        {"another program replaced the file meanwhile", words,
         [](FileFaults& f, const test::TempDir& dir) {
             // As an editor saves: a new file renamed over the old one.
             f.before_commit = [&dir] {
                 dir.write("theirs", "theirs");
                 std::filesystem::rename(dir.path() + "/theirs", dir.path() + "/t.tst");
             };
         },
         "replaced", 0604, "theirs"},
        {"a read-only file", words, no_fault, "read-only", 0444, ""},
        {"a text of 32,768 characters", std::string(32768, 'z'), no_fault,
         "more than 32,767 characters", 0604, ""},
        {"CR and NUL do not count, the rest does",
         std::string(32766, 'y') + std::string("\r\n\r\n\0\0\0", 7), no_fault,
         "more than 32,767 characters", 0604, ""},
        {"encrypted already",
         "\x01\x03"
         "abc",
         no_fault, "t.tst is encrypted already.", 0604, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        dir.write("t.tst", c.text);
        ::chmod((dir.path() + "/t.tst").c_str(), c.mode);
        Files files(dir.path());
        c.fault(files.faults, dir);
        const WriteResult result = encrypt_test_file(files, "t.tst");
        EXPECT_FALSE(result.ok());
        // Only a piece of the message is compared, as much of it is the system's own wording for
        // the error.
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        // No case may leave its copy behind, whatever step it failed at.
        EXPECT_EQ(entries(dir), std::set<std::string>{"t.tst"});
        EXPECT_EQ(dir.read("t.tst"), c.after.empty() ? c.text : c.after);
        // A file put there by the other program has a mode of its own, so the mode is compared
        // only where the original must have survived.
        if (c.after.empty()) {
            EXPECT_EQ(mode_of(dir, "t.tst"), c.mode);
        }
    }
}

// Each in a process of its own, as the program is: a file-size limit (ulimit
// -f 16) below the encrypted copy, and a test name planted as a link to a
// file the instructor may write elsewhere.
TEST(TestFiles, AnEncryptionThatMayNotWriteSaysWhyAndChangesNothing) {
    KW_SKIP_IN_BROWSER_BUILD(
        "a file size limit needs a child process, which the module cannot start");
    // 27,000 characters are within what the encryption accepts, and the copy of 27,003 bytes is
    // above the limit of 16,384, so it is the write that fails.
    const std::string words(27000, 'w');
    struct Case {
        const char* what;
        rlim_t limit_bytes;  // 0: none
        bool linked_out;
        const char* says;
    };
    const Case cases[] = {
        {"a file-size limit below the copy", 16384, false, ": File too large). The file is left as it was."},
        {"a link to a file outside the folder", 0, true,
         "Could not encrypt t.tst (t.tst leads to a file outside this folder, which the program "
         "does not write). The file is left as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::TempDir elsewhere;
        if (c.linked_out) {
            elsewhere.write("notes.txt", words);
            std::filesystem::create_symlink(elsewhere.path() + "/notes.txt", dir.path() + "/t.tst");
        } else {
            dir.write("t.tst", words);
        }
        // A lowered hard limit cannot be raised again by an ordinary user and would hold for every
        // later test, so it is set in a child. The child hands back the message as its output.
        const test::ChildResult child = test::run_in_child([&] {
            const rlimit limit{c.limit_bytes, c.limit_bytes};
            // If the limit cannot be set, this text becomes the output and the comparison of the
            // message fails, so the case cannot pass without its limit.
            if (c.limit_bytes > 0 && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
            Files files(dir.path());
            return encrypt_test_file(files, "t.tst").message;
        });
        // Writing past the limit raises SIGXFSZ, which by default kills the process. The child
        // must survive it and report the error instead.
        ASSERT_TRUE(child.ended_normally()) << "status " << child.status;
        EXPECT_TRUE(child.output.ends_with(c.says)) << child.output;
        EXPECT_EQ(entries(dir), std::set<std::string>{"t.tst"});
        // For the link, the text to protect is in the other directory; the link itself must still
        // be the only entry in this one.
        EXPECT_EQ(c.linked_out ? elsewhere.read("notes.txt") : dir.read("t.tst"), words);
        EXPECT_EQ(entries(elsewhere), c.linked_out ? std::set<std::string>{"notes.txt"} : std::set<std::string>{});
    }
}

TEST(TestFiles, AMissingFileIsNotMadeByTheEncryption) {
    test::TempDir dir;
    Files files(dir.path());
    const WriteResult result = encrypt_test_file(files, "gone.tst");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.message, "Could not encrypt gone.tst: it cannot be read.");
    // Checked as well as the message, since opening a missing file for writing could have created
    // an empty one.
    EXPECT_TRUE(entries(dir).empty());
}

TEST(TestFiles, AReadOnlyDirectoryLeavesTheFileByteForByte) {
    if (::geteuid() == 0) GTEST_SKIP() << "needs a user who is not root: the folder's permissions do not bind root";
    test::TempDir dir;
    dir.write("t.tst", "words\n");
    ::chmod(dir.path().c_str(), 0555);
    Files files(dir.path());
    // The file itself may be written, but the directory takes no new name, so the copy cannot be
    // made beside it. Write permission is given back right after the call, because without it
    // nothing in the directory could be deleted.
    const WriteResult result = encrypt_test_file(files, "t.tst");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(dir.read("t.tst"), "words\n");
    EXPECT_EQ(entries(dir), std::set<std::string>{"t.tst"});
}

TEST(TestFiles, EncryptScreenOffersOnlyPlainFilesAndTellsOfAFailure) {
    struct Case {
        const char* name;
        bool fail;
        std::string shows;
        bool encrypted_after;
    };
    const Case cases[] = {
        {"encrypted", false, "Encrypting file...", true},
        {"the copy cannot be made", true, "Could not encrypt plain.tst", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram t;
        t.dir.write("plain.tst", "plain words\n");
        // A complete encrypted file: the mark, the count 2 stored low byte first, and two bytes of
        // text. The length 5 is given because the NUL in the count would end the string early.
        t.dir.write("done.tst", std::string("\x01\x02\x00\x0b\x0b", 5));
        t.files.faults.create_error = c.fail ? EACCES : 0;
        // Keys typed before the screen are thrown away; these come after.
        t.keys().script(c.fail ? "wait:1 Enter Enter" : "wait:1 Enter");
        encrypt_action(t.program.ctx, "Main Menu");
        EXPECT_TRUE(t.keys().script_done());
        const Grid& g = t.console().grid;
        EXPECT_EQ(test::trimmed_row(g, 0).substr(0, 28), " Encrypt a test file on disk");
        EXPECT_TRUE(screen_has(g, c.shows));
        EXPECT_EQ(t.dir.read("plain.tst")[0] == '\x01', c.encrypted_after);
        EXPECT_EQ(t.dir.read("done.tst"), std::string("\x01\x02\x00\x0b\x0b", 5));
        EXPECT_EQ(screen_has(g, "Press any key to continue."), c.fail);
    }
}

TEST(TestFiles, EncryptScreenThrowsAwayKeysTypedBeforeIt) {
    test::TestProgram t;
    t.dir.write("plain.tst", "plain words\n");
    // Were the first Enter kept, it would pick plain.tst and encrypt it. Since it is thrown away,
    // the Esc after the wait is the first key the picker sees.
    t.keys().script("Enter wait:1 Esc");
    encrypt_action(t.program.ctx, "Main Menu");
    EXPECT_TRUE(t.keys().script_done());
    EXPECT_EQ(t.dir.read("plain.tst"), "plain words\n");
    // Leaving this screen by Esc queues no keys for the menu, unlike the disk test summary, which
    // leaves MENU_KEYS_BACK.
    EXPECT_EQ(t.program.ctx.menu_keys_pending, "");
}

TEST(TestFiles, EncryptScreenWithNothingToEncryptSaysSo) {
    test::TestProgram t;
    t.dir.write("done.tst", std::string("\x01\x02\x00\x0b\x0b", 5));
    // The only file is encrypted already, so there is no list to pick from; the Enter answers the
    // "Press any key" prompt.
    t.keys().script("wait:1 Enter");
    encrypt_action(t.program.ctx, "Main Menu");
    EXPECT_TRUE(t.keys().script_done());
    const Grid& g = t.console().grid;
    EXPECT_EQ(row_text(g, 11, 24, 24), "There are no test files.");
    EXPECT_EQ(test::trimmed_row(g, 24), std::string(27, ' ') + "Press any key to continue.");
}

}  // namespace
}  // namespace kw
