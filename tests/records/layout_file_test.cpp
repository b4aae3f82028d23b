// The installation's layout file: each layout saved and read back, a
// missing file taken as QWERTY without a word, a damaged one as QWERTY with
// a notice, and a new file made with the history file's mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "records/layout_file.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

// Saves and reads a layout choice through a Files object on a temporary folder, then compares the
// file's text and the returned LayoutChoice with what is expected. The first test goes round write
// and read, the second plants the contents directly so that only the reader is exercised, and the
// third looks at the file the writer leaves. Layouts are compared by address, so the reader must
// hand back the shared layout objects themselves.
TEST(LayoutFile, EachLayoutIsSavedAndReadBack) {
    test::TempDir dir;
    Files files(dir.path());
    dir.write("KWJ.HIS", "history");
    // The folder outlives the loop, so the second and third saves each replace the file left by
    // the one before.
    for (const Layout* layout : {&DvorakLayout, &ColemakLayout, &QwertyLayout}) {
        SCOPED_TRACE(layout->name);
        const WriteResult saved = write_layout_file(files, *layout);
        ASSERT_TRUE(saved.ok()) << saved.message;
        EXPECT_EQ(dir.read("KWJ.LAY"), std::string(layout->name) + "\n");
        const LayoutChoice choice = read_layout_file(files);
        EXPECT_EQ(choice.layout, layout);
        EXPECT_EQ(choice.notice, "");
    }
}

TEST(LayoutFile, MissingMeansQwertySilentlyAndDamagedMeansQwertyWithANotice) {
    struct Case {
        const char* what;
        const char* contents;  // nullptr: no file
        const Layout* layout;
        bool notice;
    };
    // The whole contents must be a known name in lower case and one newline: "dvorak\n" is taken,
    // while "dvorak" alone gives QWERTY and the notice.
    const Case cases[] = {
        {"no file", nullptr, &QwertyLayout, false},
        {"dvorak", "dvorak\n", &DvorakLayout, false},
        {"no newline", "dvorak", &QwertyLayout, true},
        {"an unknown name", "azerty\n", &QwertyLayout, true},
        {"capitals", "COLEMAK\n", &QwertyLayout, true},
        {"empty", "", &QwertyLayout, true},
        {"a second line", "dvorak\ncolemak\n", &QwertyLayout, true},
        {"too long", "colemak\n                        \n", &QwertyLayout, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        Files files(dir.path());
        if (c.contents != nullptr) dir.write("KWJ.LAY", c.contents);
        const LayoutChoice choice = read_layout_file(files);
        EXPECT_EQ(choice.layout, c.layout);
        EXPECT_EQ(choice.notice.empty(), !c.notice) << choice.notice;
        if (c.notice) {
            EXPECT_EQ(choice.notice,
                      "KWJ.LAY is damaged, so the class is taught on the QWERTY layout.  "
                      "keywright-install --layout chooses the layout again.");
        }
    }
}

TEST(LayoutFile, ANewFileTakesTheHistoryFilesModeAndAnOldOneIsReplacedWhole) {
    test::TempDir dir;
    Files files(dir.path());
    dir.write("KWJ.HIS", "history");
    ASSERT_EQ(::chmod((dir.path() + "/KWJ.HIS").c_str(), 0640), 0);
    ASSERT_TRUE(write_layout_file(files, ColemakLayout).ok());
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() + "/KWJ.LAY").c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640U);
    // "qwerty\n" is one byte shorter than the "colemak\n" it replaces, so a byte left over from
    // the old file would show.
    ASSERT_TRUE(write_layout_file(files, QwertyLayout).ok());
    EXPECT_EQ(dir.read("KWJ.LAY"), "qwerty\n");
    // A save that cannot complete leaves the old choice.
    files.faults.rename_error = 5;
    EXPECT_FALSE(write_layout_file(files, DvorakLayout).ok());
    EXPECT_EQ(dir.read("KWJ.LAY"), "qwerty\n");
}

}  // namespace
}  // namespace kw
