// The file layer on real files in a temporary directory: names that lead to
// pipes, directories or huge sparse files, stale or planted copies beside a
// file, a file reached through a link, a read-only file, a shared class
// folder, and every fault of a save, each leaving the old file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/browser_build.h"
#include "support/child_process.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// More than one write's worth, so that short writes and faults part-way
// through have somewhere to happen.
Bytes new_content() {
    // The length equals that of OLD_CONTENT, so a file's size alone cannot tell the old content
    // from the new; the tests have to compare bytes.
    Bytes bytes(15466);
    // The cast keeps the low eight bits, so the values run 1, 8, 15 and so on, and byte 37 wraps
    // from 260 to 4. As 7 is odd, the pattern repeats only after 256 bytes, and a lost or doubled
    // piece of 1000 or 333 bytes shifts what follows and shows in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return bytes;
}

// One repeated letter, quite unlike the pattern of new_content, so a file that holds part of each
// matches neither.
const std::string OLD_CONTENT(15466, 'o');

// Gives each test a directory of its own with one history file in it and a Files object on that
// directory. GoogleTest builds a new fixture for every test, so files, injected faults, hooks and
// a held lock do not carry over from one test to the next.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("KWJ.HIS", OLD_CONTENT);
        // The mode is set outright because the one a new file gets depends on the umask of whoever
        // runs the tests, and later checks compare modes exactly.
        ASSERT_EQ(::chmod(path("KWJ.HIS").c_str(), 0600), 0);
    }
    // For direct system calls, which need the full path; the Files object and the TempDir take
    // names relative to the directory.
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    Bytes content(const std::string& name) const {
        const std::string text = dir.read(name);
        return Bytes(text.begin(), text.end());
    }
    // Every name in the directory, sorted: a copy left behind shows here.
    std::vector<std::string> names(const std::string& sub = "") const {
        // sub is appended as it stands and so needs its own leading slash, as in "/class". The
        // iterator gives no fixed order, hence the sort; it goes by bytes, so capitals come before
        // small letters in the expected lists.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.path() + sub))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // Members are initialised in the order they are declared, and files takes its path from dir,
    // so dir has to stay first. In the other direction, files is destroyed before the directory
    // is.
    test::TempDir dir;
    Files files{dir.path()};
};

// A group other than this account's own that its files may be given, as a
// class folder's group would be; any one for the superuser.
std::optional<gid_t> group_to_share() {
    // The superuser may give a file to a group that no account belongs to, so a fixed number will
    // do.
    if (::geteuid() == 0) return 4242;
    // With a size of 0 getgroups only reports how many groups there are. It returns -1 on failure,
    // which std::max turns into an empty list instead of a huge size after the cast.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    // The second call fills the list and returns how many entries it wrote; the resize drops
    // whatever lies beyond them.
    groups.resize(static_cast<std::size_t>(
        std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    // The account's effective group is passed over because new files would usually get it anyway,
    // and a test could not then tell a group that was kept from one that was merely the default.
    const auto other =
        std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
    // With no second group the question cannot be tested at all, so the callers skip rather than
    // pass.
    if (other == groups.end()) return std::nullopt;
    return *other;
}

// Opening a pipe without a writer blocks for ever; should that happen, the
// alarm ends the test instead of hanging the run.
class AlarmGuard {
public:
    // SIGALRM's default action ends the process, so after 20 seconds a blocked open stops the run
    // instead of holding it up.
    AlarmGuard() { ::alarm(20); }
    // Zero cancels the pending alarm; without this it would go off during some later test.
    ~AlarmGuard() { ::alarm(0); }
    // A copy's destructor would cancel the alarm while the original still relies on it.
    AlarmGuard(const AlarmGuard&) = delete;
    AlarmGuard& operator=(const AlarmGuard&) = delete;
};

TEST_F(FilesTest, OnlyRegularFilesAreReadAndNothingWaitsForAPipe) {
    KW_SKIP_IN_BROWSER_BUILD("its file system has no FIFOs");
    struct Case {
        const char* what;
        // Puts the thing to be refused at the path it is given.
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }},
        {"a link to a pipe",
         [this](const std::string& p) {
             ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
             fs::create_symlink("pipe", p);
         }},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a link to nothing", [](const std::string& p) { fs::create_symlink("missing", p); }},
    };
    // Declared before the loop, so the 20 seconds cover all the cases together.
    const AlarmGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away what the last case made, as mkfifo and create_symlink both fail on a name
        // that is taken. fs::remove deletes a link itself and not its target, so /dev/zero is not
        // touched.
        for (const char* name : {"KW.HLP", "pipe"}) fs::remove(path(name));
        c.make(path("KW.HLP"));
        EXPECT_FALSE(files.exists("KW.HLP"));
        // Asked for in small letters while the entry is in capitals: the lookup disregards case,
        // and what it finds must still be a regular file.
        EXPECT_FALSE(files.can_read("kw.hlp")) << "found in any case, refused all the same";
        EXPECT_FALSE(files.size_of("KW.HLP").has_value());
        EXPECT_FALSE(files.read_file("KW.HLP", 100).has_value());
        EXPECT_FALSE(files.read_at("KW.HLP", 0, 100).has_value());
        // Writing is refused as well: a rename onto the name would otherwise put a regular file
        // where the pipe, directory or link stood.
        EXPECT_FALSE(files.replace("KW.HLP", new_content()).ok());
    }
    // The last case left a link to nothing here, and the refused replace must not have put a file
    // in its place. The history beside it can still be read, so the refusals did not upset the
    // Files object.
    EXPECT_TRUE(fs::is_symlink(path("KW.HLP")));
    EXPECT_TRUE(files.can_read("KWJ.HIS"));
}

TEST_F(FilesTest, AHugeSparseFileIsSizedFirstAndReadOnlyAsFarAsAsked) {
    KW_SKIP_IN_BROWSER_BUILD("its file system reads a sparse file back as empty");
    // 2 to the power 36 is 64 GiB. Extending the file with truncate takes almost no disk space,
    // but a reader that made a buffer of the file's whole size would run out of memory.
    constexpr std::uint64_t HUGE_BYTES = std::uint64_t{1} << 36;
    ASSERT_EQ(::truncate(path("KWJ.HIS").c_str(), static_cast<off_t>(HUGE_BYTES)), 0);
    // The limit equals the length of the old content, so the bytes returned are just that content
    // and none of the zeros after it, while size_bytes still gives the full size.
    const auto contents = files.read_file("KWJ.HIS", 15466);
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->size_bytes, HUGE_BYTES);
    EXPECT_EQ(contents->bytes, Bytes(OLD_CONTENT.begin(), OLD_CONTENT.end()));
    // The offset is 10 bytes before the end and 100 are asked for, so 10 come back, all zero
    // because truncate fills the extension with zeros.
    const auto tail = files.read_at("KWJ.HIS", HUGE_BYTES - 10, 100);
    ASSERT_TRUE(tail.has_value());
    EXPECT_EQ(*tail, Bytes(10, 0)) << "no more than the file holds past the offset";
    // An offset past the end is an empty result and not a failure: the optional has a value,
    // unlike for the entries that are not regular files.
    EXPECT_EQ(files.read_at("KWJ.HIS", HUGE_BYTES + 5, 100), Bytes{});
    // A limit of 0 is allowed and still describes the file; later tests read this way when they
    // want only its identity.
    EXPECT_EQ(files.read_file("KWJ.HIS", 0)->bytes, Bytes{});
}

// Whatever an earlier crash, another program or another user left under the
// old name of the copy stays exactly as it was, and the save still works.
TEST_F(FilesTest, AStaleCopyBesideTheFileIsLeftAloneAndTheSaveWorks) {
    KW_SKIP_IN_BROWSER_BUILD(
        "its file system has no hard links and reads a link back as an absolute path");
    struct Case {
        const char* what;
        // plant puts the old entry in place before the save; check shows afterwards that it has
        // not changed.
        std::function<void()> plant;
        std::function<void()> check;
        std::vector<std::string> names_after;
    };
    const Case cases[] = {
        {"a link to a file elsewhere",
         [this] {
             dir.write("victim", "victim's own");
             fs::create_symlink("victim", path("KWJ.HIS.new"));
         },
         [this] {
             // The link must still be a link with the same target. Had the save opened this name
             // for writing, the new content would have gone into victim.
             EXPECT_EQ(fs::read_symlink(path("KWJ.HIS.new")), "victim");
             EXPECT_EQ(dir.read("victim"), "victim's own");
         },
         {"KWJ.HIS", "KWJ.HIS.new", "victim"}},
        {"a directory",
         [this] {
             fs::create_directory(path("KWJ.HIS.new"));
             dir.write("KWJ.HIS.new/inside", "kept");
         },
         [this] { EXPECT_EQ(dir.read("KWJ.HIS.new/inside"), "kept"); },
         {"KWJ.HIS", "KWJ.HIS.new"}},
        {"a hard link to a backup",
         [this] {
             dir.write("KWJ.BAK", "last week's class");
             fs::create_hard_link(path("KWJ.BAK"), path("KWJ.HIS.new"));
         },
         [this] {
             EXPECT_EQ(dir.read("KWJ.BAK"), "last week's class");
             // Both names still share one file. Writing through the stale name would have changed
             // the backup as well, and deleting that name would have brought the count down to 1.
             EXPECT_EQ(fs::hard_link_count(path("KWJ.BAK")), 2u);
         },
         {"KWJ.BAK", "KWJ.HIS", "KWJ.HIS.new"}},
        {"another user's file",
         [this] {
             dir.write("KWJ.HIS.new", "someone else's");
             ASSERT_EQ(::chmod(path("KWJ.HIS.new").c_str(), 0444), 0);
             // Only the superuser may give a file away. For others the file stays their own, and
             // the case then checks just its content and its read-only mode.
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(path("KWJ.HIS.new").c_str(), 65534, 65534), 0);
             }
         },
         [this] {
             EXPECT_EQ(dir.read("KWJ.HIS.new"), "someone else's");
             struct stat st {};
             ASSERT_EQ(::stat(path("KWJ.HIS.new").c_str(), &st), 0);
             EXPECT_EQ(st.st_mode & 07777, 0444u);
             if (::geteuid() == 0) {
                 EXPECT_EQ(st.st_uid, 65534u);
             }
         },
         {"KWJ.HIS", "KWJ.HIS.new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // names() returns its own list, so removing entries during the loop is harmless.
        // remove_all is needed because one case leaves a directory with a file in it.
        for (const std::string& name : names())
            if (name != "KWJ.HIS") fs::remove_all(path(name));
        dir.write("KWJ.HIS", OLD_CONTENT);
        c.plant();
        const WriteResult result = files.replace("KWJ.HIS", new_content());
        EXPECT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(content("KWJ.HIS"), new_content());
        c.check();
        // The full listing shows both that the planted entries are still there and that the save's
        // own copy, made under another name, is gone.
        EXPECT_EQ(names(), c.names_after);
    }
}

TEST_F(FilesTest, ALinkedFileIsSavedThroughTheLinkWhichStays) {
    KW_SKIP_IN_BROWSER_BUILD("its file system reads a link back as an absolute path");
    fs::create_directory(path("class"));
    dir.write("class/KWJ.HIS", OLD_CONTENT);
    // A mode unlike the 0600 of the fixture's file, so the check below shows that the mode comes
    // from the file behind the link.
    ASSERT_EQ(::chmod(path("class/KWJ.HIS").c_str(), 0640), 0);
    fs::remove(path("KWJ.HIS"));
    fs::create_symlink("class/KWJ.HIS", path("KWJ.HIS"));

    const WriteResult result = files.replace("KWJ.HIS", new_content());
    ASSERT_TRUE(result.ok()) << result.message;
    // Checked with ASSERT because read_symlink on the next line throws if the name has become a
    // regular file.
    ASSERT_TRUE(fs::is_symlink(path("KWJ.HIS")));
    EXPECT_EQ(fs::read_symlink(path("KWJ.HIS")), "class/KWJ.HIS");
    EXPECT_EQ(content("class/KWJ.HIS"), new_content());
    EXPECT_EQ(fs::status(path("class/KWJ.HIS")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Neither folder holds a leftover copy, whichever of the two it was made in.
    EXPECT_EQ(names(), (std::vector<std::string>{"KWJ.HIS", "class"}));
    EXPECT_EQ(names("/class"), (std::vector<std::string>{"KWJ.HIS"}));
}

// The superuser could write it anyway; a file nobody may write was made
// read-only on purpose and is refused all the same.
TEST_F(FilesTest, AReadOnlyFileIsRefusedAsSuchAndNothingIsWritten) {
    // Neither mode has a write bit for anyone. As the superuser an attempt to write would succeed,
    // so the refusal has to come from looking at the mode and not from a failed open.
    for (const mode_t mode : {mode_t{0400}, mode_t{0444}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(path("KWJ.HIS").c_str(), mode), 0);
        const WriteResult result = files.replace("KWJ.HIS", new_content());
        EXPECT_EQ(result.status, WriteStatus::READ_ONLY);
        EXPECT_EQ(result.message, "KWJ.HIS is read-only");
        EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
        // The file must not be made writable for the attempt and left that way.
        EXPECT_EQ(fs::status(path("KWJ.HIS")).permissions(), static_cast<fs::perms>(mode));
        EXPECT_EQ(names(), (std::vector<std::string>{"KWJ.HIS"}));
    }
}

// In a folder shared by a class through a group, a save by one account
// must not lock out the others.
TEST_F(FilesTest, ASaveInASharedFolderKeepsTheFilesGroupAndMode) {
    KW_SKIP_IN_BROWSER_BUILD("its file system has one user and keeps no owner or group");
    const auto group = group_to_share();
    if (!group) GTEST_SKIP() << "this account belongs to one group only";
    // The superuser saves a file that belongs to somebody else, which shows that the owner is kept
    // too. An ordinary account cannot give its files away, so there the owner is the account
    // itself.
    const uid_t owner = ::geteuid() == 0 ? 4243 : ::geteuid();
    // The setgid bit gives new files the folder's group. The history is given a group chosen
    // separately, so a copy does not get the right one by itself: the save has to set it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 02775), 0);
    ASSERT_EQ(::chown(path("KWJ.HIS").c_str(), owner, *group), 0);
    ASSERT_EQ(::chmod(path("KWJ.HIS").c_str(), 0660), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path("KWJ.HIS").c_str(), &before), 0);

    const WriteResult result = files.replace("KWJ.HIS", new_content());
    ASSERT_TRUE(result.ok()) << result.message;
    struct stat after {};
    ASSERT_EQ(::stat(path("KWJ.HIS").c_str(), &after), 0);
    EXPECT_EQ(content("KWJ.HIS"), new_content());
    // A rename brings the copy's own inode with it; an unchanged inode number would mean the old
    // file had been opened and overwritten.
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced through a copy, not written in place";
    EXPECT_EQ(after.st_gid, *group);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type that
    // st_mode also holds.
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(names(), (std::vector<std::string>{"KWJ.HIS"}));
}

TEST_F(FilesTest, ANewFileIsOwnerOnlyWhenAskedAndNeverOverwritesOne) {
    // The last argument asks for a file that only its owner can read and write; with false, the
    // group can read it too.
    ASSERT_TRUE(files.create_new("private", new_content(), true).ok());
    ASSERT_TRUE(files.create_new("shared", new_content(), false).ok());
    EXPECT_EQ(fs::status(path("private")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(path("shared")).permissions() & fs::perms::group_read,
              fs::perms::group_read);
    // Creating over an existing file fails with the system's own reason and leaves the content
    // alone. Replacing a file is a separate call.
    const WriteResult again = files.create_new("KWJ.HIS", new_content(), true);
    EXPECT_EQ(again.message, "KWJ.HIS: File exists");
    EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
    // The link's target does not exist, so a plain create that followed links would make a file
    // called elsewhere. The planted name itself already counts as taken.
    fs::create_symlink("elsewhere", path("planted"));
    EXPECT_FALSE(files.create_new("planted", new_content(), true).ok());
    EXPECT_FALSE(fs::exists(path("elsewhere"))) << "a link is never followed to create its target";
}

TEST_F(FilesTest, TheNewContentArrivesWholeThroughShortWrites) {
    struct Case {
        const char* what;
        FileFaults faults;
    };
    FileFaults short_writes;
    // At 1000 bytes a write, the 15466 bytes need 16 writes, the last of 466. With 333 they need
    // 47, the last of 148, so the end of the content never falls on the end of a full piece.
    short_writes.write_chunk_bytes = 1000;
    FileFaults odd_writes;
    odd_writes.write_chunk_bytes = 333;
    const Case cases[] = {
        {"an ordinary save", {}},
        {"every write takes only part", short_writes},
        {"every write takes an odd part", odd_writes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("KWJ.HIS", OLD_CONTENT);
        ASSERT_EQ(::chmod(path("KWJ.HIS").c_str(), 0640), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path("KWJ.HIS").c_str(), &before), 0);
        files.faults = c.faults;
        // Reading one byte is enough to get the file's identity. Passing it on makes the save
        // check that the file is still the one that was read, which must hold here although the
        // content takes many writes.
        const WriteResult result =
            files.replace("KWJ.HIS", new_content(), files.read_file("KWJ.HIS", 1)->identity);
        // Faults stay in force until they are cleared, so they are reset before the results are
        // looked at and the next case is set up.
        files.faults = {};
        EXPECT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(content("KWJ.HIS"), new_content());
        struct stat after {};
        ASSERT_EQ(::stat(path("KWJ.HIS").c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced through a copy, never written in place";
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(names(), (std::vector<std::string>{"KWJ.HIS"}));
    }
}

// Every way a save can fail is reported with the file that failed and the
// system's reason; the old file stays byte for byte and no copy is left.
TEST_F(FilesTest, EveryFailedSaveIsReportedAndLeavesTheOldFileAndNoCopy) {
    struct Case {
        // Each case is saved with its faults switched on. The message is compared at both ends
        // only, because the copy's name has a varying part after "KWJ.HIS.new-".
        const char* what;
        FileFaults faults;
        WriteStatus status;
        const char* file;    // the name the message starts with
        const char* reason;  // the end of the message
        std::string left;    // the content of KWJ.HIS afterwards; empty: no file
    };
    // Starts from a FileFaults with nothing switched on and lets the case set just the fields it
    // needs, so each case has one cause of failure.
    const auto faults = [](auto set) {
        FileFaults f;
        set(f);
        return f;
    };
    const std::string other(100, 'x');
    // Runs through before_commit, when the copy is written but not yet in place. The rename brings
    // in a file with another identity, so the last check before the commit must notice it and
    // leave that file there.
    const auto replace_meanwhile = [this, other] {
        dir.write("other", other);
        fs::rename(path("other"), path("KWJ.HIS"));
    };
    const auto remove_meanwhile = [this] { fs::remove(path("KWJ.HIS")); };
    // The error number decides the status: EMFILE on creating the copy is a plain failure, while
    // EACCES means the folder allows no copy at all and gives NO_SAFE_COPY. A write that stops
    // without an error number is reported as an input/output error. The system's texts are given
    // in two wordings because C libraries word them differently.
    const Case cases[] = {
        {"the copy cannot be created", faults([](FileFaults& f) { f.create_error = EMFILE; }),
         WriteStatus::FAILED, "KWJ.HIS.new-",
         KW_LIBC_WORDS(": Too many open files", ": No file descriptors available"), OLD_CONTENT},
        {"a write stops short", faults([](FileFaults& f) {
             f.write_fails_after_bytes = 4096;
             f.write_error = EIO;
         }),
         WriteStatus::FAILED, "KWJ.HIS.new-", KW_LIBC_WORDS(": Input/output error", ": I/O error"),
         OLD_CONTENT},
        {"a write takes nothing and says nothing",
         faults([](FileFaults& f) { f.write_fails_after_bytes = 5000; }), WriteStatus::FAILED,
         "KWJ.HIS.new-", KW_LIBC_WORDS(": Input/output error", ": I/O error"), OLD_CONTENT},
        {"the disk is full", faults([](FileFaults& f) {
             f.write_fails_after_bytes = 8192;
             f.write_error = ENOSPC;
         }),
         WriteStatus::FAILED, "KWJ.HIS.new-", ": No space left on device", OLD_CONTENT},
        {"the flush fails", faults([](FileFaults& f) { f.flush_error = EIO; }), WriteStatus::FAILED,
         "KWJ.HIS.new-", KW_LIBC_WORDS(": Input/output error", ": I/O error"), OLD_CONTENT},
        {"the rename fails", faults([](FileFaults& f) { f.rename_error = EBUSY; }),
         WriteStatus::FAILED, "KWJ.HIS",
         KW_LIBC_WORDS(": Device or resource busy", ": Resource busy"), OLD_CONTENT},
        {"the folder takes no copy", faults([](FileFaults& f) { f.create_error = EACCES; }),
         WriteStatus::NO_SAFE_COPY, "KWJ.HIS cannot be saved safely here",
         ": the folder does not let this user make files in it (Permission denied)", OLD_CONTENT},
        {"the copy cannot have the file's group",
         faults([](FileFaults& f) { f.keep_group_fails = true; }), WriteStatus::NO_SAFE_COPY,
         "KWJ.HIS cannot be saved safely here",
         ": a new copy of it cannot be given the file's group", OLD_CONTENT},
        {"the file is replaced while the copy is written",
         faults([&](FileFaults& f) { f.before_commit = replace_meanwhile; }), WriteStatus::REPLACED,
         "KWJ.HIS", " was removed or replaced by another program meanwhile", other},
        {"the file is removed while the copy is written",
         faults([&](FileFaults& f) { f.before_commit = remove_meanwhile; }), WriteStatus::REPLACED,
         "KWJ.HIS", " was removed or replaced by another program meanwhile", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("KWJ.HIS", OLD_CONTENT);
        // Read anew for each case: the cases that replace or remove the file leave another one
        // behind, and an identity from before would make the next save fail for the wrong reason.
        const FileIdentity identity = files.read_file("KWJ.HIS", 0)->identity;
        files.faults = c.faults;
        const WriteResult result = files.replace("KWJ.HIS", new_content(), identity);
        files.faults = {};
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.message.starts_with(c.file)) << result.message;
        EXPECT_TRUE(result.message.ends_with(c.reason)) << result.message;
        // An empty left marks the case in which the file was removed during the save: the finished
        // copy must not be renamed into the empty place, and must itself be gone.
        if (c.left.empty()) {
            EXPECT_EQ(names(), std::vector<std::string>{}) << "a removed file is not brought back";
        } else {
            EXPECT_EQ(dir.read("KWJ.HIS"), c.left);
            EXPECT_EQ(names(), (std::vector<std::string>{"KWJ.HIS"}));
        }
    }
}

// A file that is no longer the one the caller read, or that is gone, is
// never replaced with what was read from the old one.
TEST_F(FilesTest, ASaveOfAFileReplacedSinceItWasReadIsRefused) {
    // The identity is taken before another file is renamed over the name. The name and folder stay
    // the same, so only the identity can tell the two files apart.
    const FileIdentity read = files.read_file("KWJ.HIS", 0)->identity;
    dir.write("other", "another class");
    fs::rename(path("other"), path("KWJ.HIS"));
    const WriteResult replaced = files.replace("KWJ.HIS", new_content(), read);
    EXPECT_EQ(replaced.status, WriteStatus::REPLACED);
    EXPECT_EQ(dir.read("KWJ.HIS"), "another class");

    fs::remove(path("KWJ.HIS"));
    // With an identity to compare, a missing file counts as replaced. Without one, on the next
    // line, the same absence is reported as the system's plain "No such file or directory".
    EXPECT_EQ(files.replace("KWJ.HIS", new_content(), read).status, WriteStatus::REPLACED);
    const WriteResult missing = files.replace("KWJ.HIS", new_content());
    EXPECT_EQ(missing.message, "KWJ.HIS: No such file or directory");
    EXPECT_EQ(names(), std::vector<std::string>{});
}

// The copies that saves cut short left behind go once the lock is held;
// whatever else merely looks like one stays.
TEST_F(FilesTest, CopiesLeftByInterruptedSavesAreRemovedAndNothingElse) {
    KW_SKIP_IN_BROWSER_BUILD("its file system has one user and keeps no owner or group");
    // The ending after "new-" has eight characters in a real copy's name. "short" has five and
    // stays for that reason; "linkedto", "adirecto" and "otheruse" have eight, so those entries
    // must be spared for being a link, a directory or another user's file.
    dir.write("KWJ.HIS.new-a1b2c3d4", "cut short");
    dir.write("KWJ.HIS.new-zzzzzzzz", "cut short too");
    dir.write("KWJ.HIS.new-short", "not a copy's name");
    dir.write("KWJ.HIS.new", "an old program's");
    dir.write("victim", "victim's own");
    fs::create_symlink("victim", path("KWJ.HIS.new-linkedto"));
    fs::create_directory(path("KWJ.HIS.new-adirecto"));
    dir.write("KWJ.HIS.new-otheruse", "someone else's");
    // Only the superuser can make this file somebody else's. For an ordinary account it remains
    // its own and is removed as a stale copy, which is why the expected count below is 3 instead
    // of 2.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path("KWJ.HIS.new-otheruse").c_str(), 65534, 65534), 0);
    }
    // The same for the copies that interrupted encryptions of tests left.
    for (const char* name : {"a.tst", "a.tst.new-a1b2c3d4", "B.TST.new-zzzzzzzz", "a.tst.new-short",
                             ".tst.new-a1b2c3d4", "a.txt.new-a1b2c3d4"})
        dir.write(name, "a test or what looks like a copy of one");
    fs::create_symlink("victim", path("c.tst.new-linkedto"));
    std::vector<std::string> kept = {".tst.new-a1b2c3d4",    "KWJ.HIS",
                                     "KWJ.HIS.new",          "KWJ.HIS.new-adirecto",
                                     "KWJ.HIS.new-linkedto", "KWJ.HIS.new-short",
                                     "a.tst",                "a.tst.new-short",
                                     "a.txt.new-a1b2c3d4",   "c.tst.new-linkedto",
                                     "victim"};
    // Position 5 lies between "linkedto" and "short", which keeps the list in the byte order that
    // names() returns.
    if (::geteuid() == 0) kept.insert(kept.begin() + 5, "KWJ.HIS.new-otheruse");

    // The name is given in small letters and still matches the copies of KWJ.HIS.
    EXPECT_EQ(files.remove_stale_copies("kwj.his"), ::geteuid() == 0 ? 2 : 3);
    // The two are the copies of a.tst and B.TST. The others stay: one has nothing before the
    // suffix, one belongs to a .txt file, one has a short ending, and one is a link.
    EXPECT_EQ(files.remove_stale_copies_with_suffix(".tst"), 2);
    EXPECT_EQ(names(), kept);
    EXPECT_EQ(dir.read("victim"), "victim's own");
    EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
}

// Whatever the folder holds under the lock's name, one program gets the
// lock and the next is told it is held, or, where something other than a
// regular file stands there, every program is refused: falling back to a
// lock on the history itself would let a copy that finds the lock file
// another way run beside it. Nothing waits, and nothing but a missing lock
// file is made.
TEST_F(FilesTest, OneProgramHoldsTheLockWhateverStandsUnderItsName) {
    KW_SKIP_IN_BROWSER_BUILD(
        "flock locks nothing there; the page holds one tab per installation itself");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        // What the first program is told, and again a third one after both have gone; second is
        // what a program gets while the first is still running.
        LockStatus first;
        LockStatus second;
        std::vector<std::string> names_after;
    };
    constexpr LockStatus LOCKED = LockStatus::LOCKED;
    constexpr LockStatus UNSAFE = LockStatus::UNSAFE;
    const Case cases[] = {
        {"no lock file yet", [] {}, LOCKED, LockStatus::HELD_ELSEWHERE, {"KWJ.HIS", "KWJ.LCK"}},
        {"a lock file left by an earlier run", [&] { dir.write("KWJ.LCK", ""); }, LOCKED,
         LockStatus::HELD_ELSEWHERE, {"KWJ.HIS", "KWJ.LCK"}},
        {"a lock file this user may only read",
         [&] {
             // A lock with flock needs only an open descriptor, not write permission, so a
             // read-only lock file still serves.
             dir.write("KWJ.LCK", "");
             ::chmod(path("KWJ.LCK").c_str(), 0400);
         },
         LOCKED, LockStatus::HELD_ELSEWHERE, {"KWJ.HIS", "KWJ.LCK"}},
        {"a pipe", [&] { ::mkfifo(path("KWJ.LCK").c_str(), 0600); }, UNSAFE, UNSAFE,
         {"KWJ.HIS", "KWJ.LCK"}},
        {"a directory", [&] { fs::create_directory(path("KWJ.LCK")); }, UNSAFE, UNSAFE,
         {"KWJ.HIS", "KWJ.LCK"}},
        {"a link to another file",
         [&] {
             dir.write("elsewhere", "");
             fs::create_symlink(path("elsewhere"), path("KWJ.LCK"));
         },
         UNSAFE, UNSAFE, {"KWJ.HIS", "KWJ.LCK", "elsewhere"}},
        {"a link to nothing", [&] { fs::create_symlink(path("elsewhere"), path("KWJ.LCK")); },
         UNSAFE, UNSAFE, {"KWJ.HIS", "KWJ.LCK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlarmGuard alarm;
        // Clears the last case's entry, which may be a file, a pipe, an empty directory or a link;
        // fs::remove handles them all and does not mind a missing name.
        fs::remove(path("KWJ.LCK"));
        fs::remove(path("elsewhere"));
        c.prepare();
        {
            // flock ties a lock to the open file and not to the process, so two Files objects in
            // one process shut each other out just as two programs would.
            Files first(dir.path());
            Files second(dir.path());
            EXPECT_EQ(first.lock_installation("KWJ.LCK", "KWJ.HIS"), c.first);
            EXPECT_EQ(second.lock_installation("KWJ.LCK", "KWJ.HIS"), c.second);
        }
        // Both objects are gone by now and their lock with them, so a third gets the first one's
        // answer. The lock file itself stays behind, and its presence alone does not mean the lock
        // is held.
        Files after(dir.path());
        EXPECT_EQ(after.lock_installation("KWJ.LCK", "KWJ.HIS"), c.first);
        // In the case of the link to nothing, the list also shows that its target was not created.
        EXPECT_EQ(names(), c.names_after);
        EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
    }
}

// Everyone who may change the history may take the lock: a new lock file
// has the history's mode and group.
TEST_F(FilesTest, ANewLockFileHasTheHistorysModeAndGroup) {
    KW_SKIP_IN_BROWSER_BUILD("its file system has one user and keeps no owner or group");
    const auto group = group_to_share();
    if (!group) GTEST_SKIP() << "this account belongs to one group only";
    // The usual umask of 022 takes group write away from a new file, so 0664 on the lock file
    // shows that the mode was set outright and not left to the create call.
    ASSERT_EQ(::chmod(path("KWJ.HIS").c_str(), 0664), 0);
    // An owner of -1 tells chown to leave the owner alone and change just the group.
    ASSERT_EQ(::chown(path("KWJ.HIS").c_str(), static_cast<uid_t>(-1), *group), 0);
    ASSERT_EQ(files.lock_installation("KWJ.LCK", "KWJ.HIS"), LockStatus::LOCKED);
    struct stat st {};
    ASSERT_EQ(::stat(path("KWJ.LCK").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_gid, *group);
    EXPECT_EQ(st.st_size, 0);
}

// Adding to a file: a missing one is made with the guarded file's mode and
// group, an existing one only grows, and a link or a folder under the name
// is refused without anything written.
TEST_F(FilesTest, AnAppendAddsToTheEndAndMakesAMissingFileLikeItsNeighbour) {
    KW_SKIP_IN_BROWSER_BUILD("its file system has one user and keeps no owner or group");
    const auto group = group_to_share();
    if (!group) GTEST_SKIP() << "this account belongs to one group only";
    ASSERT_EQ(::chmod(path("KWJ.HIS").c_str(), 0664), 0);
    ASSERT_EQ(::chown(path("KWJ.HIS").c_str(), static_cast<uid_t>(-1), *group), 0);
    const Bytes first = {'a', '\r', '\n'};
    const Bytes second = {'b', '\r', '\n'};
    // The last argument names the file whose mode and group a newly made log takes.
    ASSERT_TRUE(files.append("KWJ.LOG", first, "KWJ.HIS").ok());
    // The small letters must find the existing KWJ.LOG; a second file made under this spelling
    // would leave only the first line in the log.
    ASSERT_TRUE(files.append("kwj.log", second, "KWJ.HIS").ok());
    EXPECT_EQ(dir.read("KWJ.LOG"), "a\r\nb\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path("KWJ.LOG").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_gid, *group);

    // The link points at the history itself, so an append that followed it would add bytes to the
    // one file the check at the end compares.
    ASSERT_EQ(::symlink(path("KWJ.HIS").c_str(), path("LINK.LOG").c_str()), 0);
    ASSERT_EQ(::mkdir(path("DIR.LOG").c_str(), 0700), 0);
    for (const char* name : {"LINK.LOG", "DIR.LOG"}) {
        SCOPED_TRACE(name);
        const WriteResult added = files.append(name, first, "KWJ.HIS");
        EXPECT_EQ(added.status, WriteStatus::FAILED);
        EXPECT_EQ(added.message, std::string(name) + ": not a regular file");
    }
    EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
}

// Content that must never be half written goes only through a complete
// copy: where none can be made, the file is left as it was.
TEST_F(FilesTest, AReplaceNeverWritesIntoTheFile) {
    struct stat before {};
    ASSERT_EQ(::stat(path("KWJ.HIS").c_str(), &before), 0);
    // The refusal is injected instead of taking the folder's write permission away, as that would
    // not stop the superuser.
    files.faults.create_error = EACCES;
    const WriteResult refused = files.replace("KWJ.HIS", new_content());
    EXPECT_EQ(refused.status, WriteStatus::NO_SAFE_COPY);
    EXPECT_TRUE(refused.message.ends_with("(Permission denied)")) << refused.message;
    EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
    EXPECT_EQ(names(), (std::vector<std::string>{"KWJ.HIS"}));

    files.faults = {};
    const WriteResult written = files.replace("KWJ.HIS", new_content());
    EXPECT_TRUE(written.ok()) << written.message;
    EXPECT_EQ(content("KWJ.HIS"), new_content());
    struct stat after {};
    ASSERT_EQ(::stat(path("KWJ.HIS").c_str(), &after), 0);
    // The same inode check in the case that succeeds: even with nothing in the way, the save goes
    // through a copy.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
}

// With a file-size limit (ulimit -f) the kernel would end the program at
// the first write past it; the write fails instead, like a full disk.
TEST_F(FilesTest, PastAFileSizeLimitTheSaveFailsAndTheProgramGoesOn) {
    KW_SKIP_IN_BROWSER_BUILD(
        "a file size limit needs a child process, which the module cannot start");
    // The limit applies to a whole process, and an ordinary account cannot raise a lowered hard
    // limit again, so it is set in a child.
    const test::ChildResult child = test::run_in_child([this] {
        // 8192 bytes is less than the 15466 to be saved, so the limit is reached part-way through
        // the copy.
        const rlimit limit{8192, 8192};
        // If the limit cannot be set, this text comes back and fails the checks on the message, so
        // the test cannot pass without having tested anything.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
        Files limited(dir.path());
        return limited.replace("KWJ.HIS", new_content()).message;
    });
    // Being ended by the signal for the size limit, SIGXFSZ, would show here as an abnormal end.
    ASSERT_TRUE(child.ended_normally()) << "status " << child.status;
    EXPECT_TRUE(child.output.starts_with("KWJ.HIS.new-")) << child.output;
    EXPECT_TRUE(child.output.ends_with(": File too large")) << child.output;
    EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
    EXPECT_EQ(names(), (std::vector<std::string>{"KWJ.HIS"}));
}

// A link planted in the folder must not have the program write over a
// file elsewhere (anything at all when it runs as root).
TEST_F(FilesTest, ANameThatLeadsOutOfTheFolderIsNeverWritten) {
    const test::TempDir elsewhere;
    elsewhere.write("notes.txt", "my notes");
    const std::string outside = elsewhere.path() + "/notes.txt";
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a link to a file elsewhere", [&] { fs::create_symlink(outside, path("a.tst")); }},
        {"a relative link up and out",
         [&] {
             // Climbs out of the test's directory and down into the other one, which works because
             // both temporary directories have the same parent.
             fs::create_symlink("../" + fs::path(elsewhere.path()).filename().string() +
                                    "/notes.txt",
                                path("a.tst"));
         }},
        {"a link to a link that leads out",
         [&] {
             fs::create_symlink(outside, path("inner"));
             // The first step stays inside the folder and only the second leads out, so looking at
             // the first link's target alone would not be enough.
             fs::create_symlink("inner", path("a.tst"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"a.tst", "inner"}) fs::remove(path(name));
        c.plant();
        const std::string says =
            "a.tst leads to a file outside this folder, which the program does not write";
        // The check made beforehand and the save itself must give the same status and the same
        // words.
        const WriteResult look = files.can_replace("a.tst");
        EXPECT_EQ(look.status, WriteStatus::FAILED);
        EXPECT_EQ(look.message, says);
        const WriteResult save = files.replace("a.tst", new_content());
        EXPECT_EQ(save.status, WriteStatus::FAILED);
        EXPECT_EQ(save.message, says);
        EXPECT_EQ(elsewhere.read("notes.txt"), "my notes");
        EXPECT_TRUE(fs::is_symlink(path("a.tst")));
        EXPECT_EQ(fs::directory_iterator(elsewhere.path())->path().filename(), "notes.txt");
    }
}

// A copy that started after the lock file went holds a lock of its own, so
// this one's saves could undo the other's.
TEST_F(FilesTest, ASaveIsRefusedOnceTheLockFileIsNoLongerTheOneHeld) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool saved;
        std::vector<std::string> names_after;
    };
    const Case cases[] = {
        {"nothing happened to it", [] {}, true, {"KWJ.HIS", "KWJ.LCK"}},
        {"removed", [&] { fs::remove(path("KWJ.LCK")); }, false, {"KWJ.HIS"}},
        {"removed and made anew by another copy",
         [&] {
             fs::remove(path("KWJ.LCK"));
             // This object goes at the end of the lambda and releases its lock, but its lock file
             // stays. The save must therefore be refused because the name no longer leads to the
             // file the holder has locked, not because somebody holds a lock at that moment.
             Files other(dir.path());
             ASSERT_EQ(other.lock_installation("KWJ.LCK", "KWJ.HIS"), LockStatus::LOCKED);
         },
         false,
         {"KWJ.HIS", "KWJ.LCK"}},
        {"another file renamed over it",
         [&] {
             dir.write("theirs", "");
             // The rename puts a different file under the lock's name, while the holder's lock
             // stays on the old one, which no longer has a name.
             fs::rename(path("theirs"), path("KWJ.LCK"));
         },
         false,
         {"KWJ.HIS", "KWJ.LCK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path("KWJ.LCK"));
        dir.write("KWJ.HIS", OLD_CONTENT);
        // A new holder for each case, since the one before it ended with a lock on a file that is
        // gone.
        Files holder(dir.path());
        ASSERT_EQ(holder.lock_installation("KWJ.LCK", "KWJ.HIS"), LockStatus::LOCKED);
        c.change();
        const WriteResult save = holder.replace("KWJ.HIS", new_content());
        if (c.saved) {
            EXPECT_TRUE(save.ok()) << save.message;
            EXPECT_EQ(content("KWJ.HIS"), new_content());
        } else {
            EXPECT_EQ(save.status, WriteStatus::LOCK_LOST);
            EXPECT_EQ(save.message,
                      "KWJ.LCK, which keeps a second copy of the program out of this folder, was "
                      "removed or replaced meanwhile");
            EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
        }
        EXPECT_EQ(names(), c.names_after);
    }
}

// A class folder where the save is bound to fail must say so before a
// student spends a session in it, with the reason the save would give.
// The folder and the file belong to others, the program runs as a student.
TEST_F(FilesTest, WhereASaveCannotWorkTheLookBeforeItSaysWhyAndTheSaveRefusesTheSame) {
    KW_SKIP_IN_BROWSER_BUILD(
        "its file system has one user, and the module cannot start a child process");
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser, to give files to other users and act as a user "
                        "who is not root";
    // Numbers only; no such accounts have to exist on the machine. The student belongs to CLASS
    // but not to ANOTHER_GROUP, which is what the last case depends on.
    constexpr uid_t STUDENT = 4301;
    constexpr uid_t OTHER_STUDENT = 4302;
    constexpr gid_t STUDENT_GROUP = 4301;
    constexpr gid_t CLASS = 4310;
    constexpr gid_t ANOTHER_GROUP = 4311;
    struct Case {
        const char* what;
        mode_t folder_mode;
        uid_t file_owner;
        gid_t file_group;
        mode_t file_mode;
        const char* says;  // empty: the save works
    };
    // 02775 is a setgid folder, and 03775 adds the sticky bit, under which only the owner of the
    // file, the owner of the folder or the superuser may rename over an entry. In the last case
    // everyone may write both folder and file, yet the save is refused, as an account cannot give
    // a file to a group it is not in.
    const Case cases[] = {
        {"a setgid class folder, the file another student's", 02775, OTHER_STUDENT, CLASS, 0660,
         ""},
        {"a sticky class folder, the file the student's own", 03775, STUDENT, CLASS, 0660, ""},
        {"a sticky class folder, the file another student's", 03775, OTHER_STUDENT, CLASS, 0660,
         "KWJ.HIS cannot be saved safely here: the folder is sticky and the file belongs to "
         "another user, who alone may put a new copy in its place"},
        {"a file of a group the student is not in", 0777, OTHER_STUDENT, ANOTHER_GROUP, 0666,
         "KWJ.HIS cannot be saved safely here: a new copy of it cannot be given the file's "
         "group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("KWJ.HIS", OLD_CONTENT);
        // The folder belongs to the superuser, so the student never gets round the sticky bit by
        // owning the folder.
        ASSERT_EQ(::chown(dir.path().c_str(), 0, CLASS), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), c.folder_mode), 0);
        ASSERT_EQ(::chown(path("KWJ.HIS").c_str(), c.file_owner, c.file_group), 0);
        ASSERT_EQ(::chmod(path("KWJ.HIS").c_str(), c.file_mode), 0);
        // The permission checks have to meet a real unprivileged user, and a child process can
        // become one without the test losing its own rights. Only text comes back, so both
        // messages and statuses are joined with bars.
        const test::ChildResult child =
            test::run_as_user(STUDENT, STUDENT_GROUP, {STUDENT_GROUP, CLASS}, [this] {
                Files mine(dir.path());
                const WriteResult look = mine.can_replace("KWJ.HIS");
                const WriteResult save = mine.replace("KWJ.HIS", new_content());
                return look.message + "|" + std::to_string(static_cast<int>(look.status)) + "|" +
                       save.message + "|" + std::to_string(static_cast<int>(save.status));
            });
        ASSERT_TRUE(child.ended_normally()) << child.status;
        const std::string status = std::to_string(static_cast<int>(
            *c.says == '\0' ? WriteStatus::OK : WriteStatus::NO_SAFE_COPY));
        // The same words and status are expected twice, first from the look and then from the
        // save; an empty text goes with OK.
        EXPECT_EQ(child.output,
                  std::string(c.says) + "|" + status + "|" + c.says + "|" + status);
        if (*c.says == '\0') {
            EXPECT_EQ(content("KWJ.HIS"), new_content());
        } else {
            EXPECT_EQ(dir.read("KWJ.HIS"), OLD_CONTENT);
        }
        EXPECT_EQ(names(), (std::vector<std::string>{"KWJ.HIS"}));
    }
    ::chmod(dir.path().c_str(), 0700);
}

TEST_F(FilesTest, NamesWithASuffixAreListedWithoutRegardToCase) {
    // Ignoring case puts a before B, where byte order would put the capitals first; B.tst and
    // b.tst are then equal, and the capital comes first. d.txt has another suffix, and the
    // directory e.tst is left out in spite of its name.
    for (const char* name : {"b.tst", "C.TST", "a.Tst", "B.tst", "d.txt"}) dir.write(name, "x");
    fs::create_directory(path("e.tst"));
    EXPECT_EQ(files.list_with_suffix(".tst"),
              (std::vector<std::string>{"a.Tst", "B.tst", "b.tst", "C.TST"}));
}

// Where the folder is a copy of slower storage, every change is handed on
// after it is in the folder, and a change the storage could not take is
// reported as failed; a lock held outside the folder holds this one off.
TEST_F(FilesTest, StorageHooksSeeEveryChangeAndTheirFailureIsTheChangesFailure) {
    struct Case {
        const char* what;
        // Makes the change on the Files object it is given, so both kinds go through the same
        // checks.
        std::function<WriteResult(Files&)> change;
        const char* name;
        std::optional<std::string> content_then;  // what the folder holds when the hook runs
    };
    const Bytes new_bytes = new_content();
    const std::string new_text(new_bytes.begin(), new_bytes.end());
    const Case cases[] = {
        {"a replacement", [](Files& f) { return f.replace("KWJ.HIS", new_content()); }, "KWJ.HIS", new_text},
        {"a new file", [](Files& f) { return f.create_new("new.tst", Bytes{'a', 'b'}, false); }, "new.tst",
         std::string("ab")},
    };
    // The value is what the hook returns: 0 for success, otherwise the error number that ends up
    // in the message.
    for (const int storage_error : {0, EIO}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (storage_error != 0 ? ", refused by the storage" : ""));
            // create_new refuses a name that exists, so the file from the previous round has to go
            // first.
            fs::remove(path("new.tst"));
            dir.write("KWJ.HIS", OLD_CONTENT);
            int calls = 0;
            std::optional<std::string> seen;
            // The hook refers to this round's variables and must not be called after them; the
            // next round, or the counting hook after the loops, replaces it before another change
            // is made.
            files.hooks.after_change = [&] {
                ++calls;
                seen = fs::exists(path(c.name)) ? std::optional(dir.read(c.name)) : std::nullopt;
                return storage_error;
            };
            const WriteResult result = c.change(files);
            // Exactly one call for each change, also when the storage reports an error: the hook
            // is not tried again.
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(seen, c.content_then);
            EXPECT_EQ(result.ok(), storage_error == 0) << result.message;
            if (storage_error != 0) {
                EXPECT_EQ(result.status, WriteStatus::FAILED);
                EXPECT_EQ(result.message, std::string(c.name) +
                                              KW_LIBC_WORDS(": Input/output error", ": I/O error"));
            }
        }
    }
    // A change refused before it reached the folder has nothing to hand on.
    dir.write("KWJ.HIS", OLD_CONTENT);
    int calls = 0;
    files.hooks.after_change = [&] { return ++calls, 0; };
    // The identity is made up and does not match the file, so the replace stops before the commit.
    // The create stops because the name is taken.
    EXPECT_EQ(files.replace("KWJ.HIS", new_content(), FileIdentity{1, 2}).status, WriteStatus::REPLACED);
    EXPECT_EQ(files.create_new("KWJ.HIS", Bytes{'x'}, false).status, WriteStatus::FAILED);
    EXPECT_EQ(calls, 0);

    Files other(dir.path());
    // No program holds the file lock at this point, so the answer comes from the hook alone. Once
    // the hook says false, the same object can take the lock.
    files.hooks.held_elsewhere = [] { return true; };
    EXPECT_EQ(files.lock_installation("KWJ.LCK", "KWJ.HIS"), LockStatus::HELD_ELSEWHERE);
    files.hooks.held_elsewhere = [] { return false; };
    EXPECT_EQ(files.lock_installation("KWJ.LCK", "KWJ.HIS"), LockStatus::LOCKED);
    // In the browser build flock locks nothing: there the hook alone tells.
    if (!IN_BROWSER_BUILD) {
        // The other object has no hooks set, so it is turned away by the file lock that the first
        // one now holds.
        EXPECT_EQ(other.lock_installation("KWJ.LCK", "KWJ.HIS"), LockStatus::HELD_ELSEWHERE);
    }
}

}  // namespace
}  // namespace kw
