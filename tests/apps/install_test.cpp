// The installer: a new installation gets every file, an existing history
// file is never touched, and the instructor password is the one asked for
// or a generated one that the history file really holds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "apps/install.h"
#include "platform/environment.h"
#include "apps/installed_files.h"
#include "records/history_file.h"
#include "records/password.h"
#include "support/browser_build.h"
#include "support/file_words.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

// Takes the password in its stored form, to be compared through password_matches. The history must
// reach PASSWORD_BYTES past HEADER_OFFSET, as nothing here checks its length.
StoredPassword stored_instructor_password(const std::string& history) {
    StoredPassword stored{};
    std::copy_n(history.begin() + static_cast<long>(HEADER_OFFSET), PASSWORD_BYTES, stored.begin());
    return stored;
}

TEST(Install, NewDirectoryGetsEveryFile) {
    test::TempDir dir;
    Files files(dir.path());
    const InstallReport report = install_into(files, std::string("Pass"));
    ASSERT_TRUE(report.ok);
    // The report carries a password only when the installer had to make one up.
    EXPECT_FALSE(report.generated_password);
    for (const char* name : {"KWJ.HIS", "KW.HLP", "initial.tst"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(files.exists(name));
    }
    EXPECT_FALSE(files.list_with_suffix(".tst").empty());
    const std::string history = dir.read("KWJ.HIS");
    EXPECT_EQ(history.size(), 15466u);
    // Given as Pass and matched as pass: upper and lower case count as the same.
    EXPECT_TRUE(password_matches(stored_instructor_password(history), "pass"));
    // The session log starts with its header row alone.
    EXPECT_EQ(dir.read("KWJ.LOG"),
              "date,event,name,registered,label,minutes,correct,errors,lines,wpm,accuracy_pct,"
              "letter_wpm,number_wpm,symbol_wpm,keys_above_goal,keys_learnt,speed_goal,"
              "practice_goal_hours\r\n");
}

// Sets the process's umask for one case and puts the old one back.
class UmaskGuard {
public:
    // umask sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so it must be put back even when an assertion leaves the test early, which
    // the destructor sees to.
    explicit UmaskGuard(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(old_); }
    // A copy would put the old mask back a second time, perhaps over a newer one.
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t old_;
};

unsigned mode_of(const std::string& path) {
    struct stat st {};
    // The mask 07777 keeps the set-group-ID bit along with the permissions. A path that cannot be
    // read gives 0, which matches no expected mode.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A class folder made for a group with umask 002 must be the group's: the
// folder and its files get what the umask allows, and a folder that is
// there already keeps the mode its owner gave it.
TEST(Install, TheFolderAndItsFilesHaveTheModesTheUmaskAllows) {
    KW_SKIP_IN_BROWSER_BUILD("its file system applies no umask and keeps no set-group-ID folders");
    struct Case {
        const char* what;
        mode_t umask;
        mode_t parent_mode;
        mode_t folder_made_with;  // 0: the installer makes it
        unsigned folder_mode;
        unsigned file_mode;
    };
    // New folders start from 0777 and files from 0666, less the umask: 002 gives 0775 and 0664,
    // 077 gives 0700 and 0600. In the first case the new folder also takes over its parent's
    // set-group-ID bit, making 02775. In the last case the folder stays 02770, but the new files
    // in it still follow the umask.
    const Case cases[] = {
        {"umask 002 in a setgid group folder", 002, 02775, 0, 02775, 0664},
        {"umask 022", 022, 0755, 0, 0755, 0644},
        {"umask 077", 077, 0755, 0, 0700, 0600},
        {"a folder its owner made 2770", 002, 0755, 02770, 02770, 0664},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir parent;
        ASSERT_EQ(::chmod(parent.path().c_str(), c.parent_mode), 0);
        const std::string folder = parent.path() + "/class";
        if (c.folder_made_with != 0) {
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
            // The mode given to mkdir is cut by the umask in force, so chmod sets the exact one.
            ASSERT_EQ(::chmod(folder.c_str(), c.folder_made_with), 0);
        }
        {
            const UmaskGuard mask(c.umask);
            // Must also succeed when the folder is there already, as in the last case.
            ASSERT_TRUE(make_directories(folder));
            Files files(folder);
            ASSERT_TRUE(install_into(files, std::string("Pass")).ok);
        }
        EXPECT_EQ(mode_of(folder), c.folder_mode);
        for (const char* name : {"KWJ.HIS", "KWJ.LOG", "KW.HLP", "initial.tst"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(mode_of(folder + "/" + name), c.file_mode);
        }
    }
}

TEST(Install, ExistingHistoryFileIsKeptAndMissingFilesAreAdded) {
    test::TempDir dir;
    const std::string old_history(15466, 'h');
    // The lower-case names check that existing files are found whatever their case; otherwise a
    // second KWJ.HIS would be put beside this one. The content is no real history, so any
    // rewriting of it would show.
    dir.write("kwj.his", old_history);
    dir.write("KW.HLP", "our own help ^");
    dir.write("kwj.log", "our own log");
    Files files(dir.path());
    ASSERT_TRUE(install_into(files, std::nullopt).ok);
    EXPECT_EQ(dir.read("kwj.his"), old_history);
    EXPECT_EQ(dir.read("KW.HLP"), "our own help ^");
    EXPECT_EQ(dir.read("kwj.log"), "our own log");
    EXPECT_FALSE(files.exists("KWJ.HIS.new"));
    EXPECT_TRUE(files.exists("initial.tst"));
}

TEST(Install, GeneratedPasswordIsTheOneStored) {
    test::TempDir dir;
    Files files(dir.path());
    const InstallReport report = install_into(files, std::nullopt);
    ASSERT_TRUE(report.ok);
    ASSERT_TRUE(report.generated_password);
    EXPECT_EQ(report.generated_password->size(), 5u);
    // Checked against the file and not just the report, since the reported password is what the
    // instructor will type.
    EXPECT_TRUE(password_matches(stored_instructor_password(dir.read("KWJ.HIS")), *report.generated_password));
}

TEST(Install, UnusablePasswordIsRefusedBeforeAnythingIsWritten) {
    // An empty password, one of six characters and one with a space.
    for (const char* password : {"", "sixsix", "a b"}) {
        SCOPED_TRACE(password);
        test::TempDir dir;
        Files files(dir.path());
        const InstallReport report = install_into(files, std::string(password));
        EXPECT_FALSE(report.ok);
        EXPECT_FALSE(files.exists("KWJ.HIS"));
    }
}

TEST(Install, HelpFileHoldsTenTopics) {
    test::TempDir dir;
    Files files(dir.path());
    ASSERT_TRUE(install_into(files, std::string("x")).ok);
    const std::string help = dir.read("KW.HLP");
    // Each topic ends with a ^, so counting them counts the topics.
    EXPECT_EQ(std::count(help.begin(), help.end(), '^'), 10);
    // A first byte of 1 marks an encrypted file, as the sample tests below show; the help is
    // stored plain.
    EXPECT_NE(help.front(), '\x01');
}

TEST(Install, MarkedSampleTestsAreInstalledEncryptedAndReadAsTheirText) {
    test::TempDir dir;
    // Holds the unencrypted sources under the same names, so that one reader can read both forms
    // and the words can be compared.
    test::TempDir plain_dir;
    Files files(dir.path());
    Files plain(plain_dir.path());
    ASSERT_TRUE(install_into(files, std::string("x")).ok);
    int encrypted = 0;
    for (const InstalledFile& file : installed_files()) {
        SCOPED_TRACE(file.name);
        const std::string installed = dir.read(file.name);
        const std::string source(reinterpret_cast<const char*>(file.data), file.size);
        if (!file.encrypt) {
            EXPECT_EQ(installed, source);
            continue;
        }
        ++encrypted;
        EXPECT_NE(std::string(file.name), "initial.tst");
        // Stops here when the file is too short, before its first byte is looked at.
        ASSERT_GE(installed.size(), 3u);
        EXPECT_EQ(installed[0], '\x01');
        EXPECT_EQ(installed.find("the"), std::string::npos);
        plain_dir.write(file.name, source);
        const auto words = test::read_file_words(files, file.name);
        // Two empty lists would be equal, so the comparison below proves something only when words
        // were read.
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(words, test::read_file_words(plain, file.name));
    }
    // Without a marked file the loop would pass with no encryption tested at all.
    EXPECT_GE(encrypted, 1);
}

}  // namespace
}  // namespace kw
