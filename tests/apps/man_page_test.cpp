// The manual pages made from the help file: every section with its topic's
// text as the help screens read it, a paragraph per paragraph mark, one
// sentence a line, and roff's special characters kept from acting.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "apps/install.h"
#include "apps/man_page.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

// getline drops the newline and gives no extra element after a final one, so a page that ends in a
// newline yields no empty last line. The test below relies on this when it requires that no line
// is empty.
std::vector<std::string> lines_of(const std::string& page) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares whole lines, so a request such as .PP counts only when it stands alone, not when the
// same letters occur inside a sentence.
bool has_line(const std::string& page, const std::string& line) {
    for (const std::string& l : lines_of(page))
        if (l == line) return true;
    return false;
}

TEST(ManPage, InstalledHelpMakesEveryPageWithEveryTopic) {
    test::TempDir dir;
    Files files(dir.path());
    // The pages are built from the installed help file, so nothing after this can hold if the
    // install fails.
    ASSERT_TRUE(install_into(files, std::string("Teach")).ok);
    const auto page = keywright_man_page(files);
    ASSERT_TRUE(page.has_value());
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(page->rfind(".TH KEYWRIGHT 1 ", 0), 0U);
    // Each pair is a heading, matched as a whole line, and the beginning of the line right after
    // it. ENVIRONMENT opens with a .TP request instead of prose because it is a list of items.
    const char* const sections[][2] = {
        {".SH \"DESCRIPTION\"", "Welcome to Keywright IV!"},
        {".SH \"MAIN MENU\"", "The Main Menu is where every session starts."},
        {".SH \"LESSONS MENU\"", "The Lessons Menu teaches the keys."},
        {".SH \"TESTS MENU\"", "The Tests Menu measures your typing."},
        {".SH \"REPORTS MENU\"", "The Reports Menu shows how you are doing."},
        {".SH \"OPTIONS MENU\"", "The Options Menu changes the settings"},
        {".SH \"GAME MENU\"", "The Game Menu plays Glyph Raiders"},
        {".SH \"INSTRUCTOR MODE\"", "The instructor's Main Menu is where a teacher"},
        {".SH \"INSTRUCTOR REPORTS MENU\"", "The instructor's Reports Menu shows the results"},
        {".SH \"KEYBOARD LAYOUT\"", "A class learns the keys of one keyboard layout: QWERTY, Dvorak or Colemak."},
        {".SH \"FILES\"", "The files of Keywright IV all live in one directory"},
        {".SH \"ENVIRONMENT\"", ".TP"},
    };
    const std::vector<std::string> lines = lines_of(*page);
    // Every search starts again at the first line, so the order of the sections is not checked.
    for (const auto& [heading, first] : sections) {
        SCOPED_TRACE(heading);
        const auto at = std::find(lines.begin(), lines.end(), heading);
        ASSERT_NE(at, lines.end());
        // A heading on the page's last line would make at + 1 the end iterator, which must not be
        // dereferenced below.
        ASSERT_NE(at + 1, lines.end());
        EXPECT_EQ((at + 1)->rfind(first, 0), 0U) << *(at + 1);
    }
    // The markers are gone: the home keys named, paragraphs as requests.
    EXPECT_NE(page->find("The left hand lies over 'ASDF':"), std::string::npos);
    EXPECT_NE(page->find("The right hand lies over 'JKL;':"), std::string::npos);
    // A page belongs to no class: it names QWERTY's keys and says that
    // the class may learn another layout.
    EXPECT_NE(page->find("New keys come in a fixed order, that of the keyboard layout your class learns: QWERTY, "
                         "unless keywright-install chose another.\nLessons start with A S D F; J, K, L and ; follow,"),
              std::string::npos);
    // The literal's \\- is \- on the page: a hyphen that stands alone is escaped.
    EXPECT_NE(page->find("Next come E I T . N R O , H C P U M Y G W V B X Q Z ' : \" ? ! ( ) \\-, then"),
              std::string::npos);
    for (const std::string& line : lines) {
        // front() on an empty string is undefined, so this has to stop the test first. It also
        // demands that paragraphs are parted by requests, not by blank lines.
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), '@') << line;
        EXPECT_NE(line.front(), '^') << line;
    }
    EXPECT_TRUE(has_line(*page, ".PP"));
    // A teacher finds here how to write a test file and how to keep it
    // from being read, each file of the folder and what the environment
    // changes.
    EXPECT_NE(page->find("so leave two spaces after a full stop inside a line and a blank line "
                         "between paragraphs."),
              std::string::npos);
    EXPECT_NE(page->find("A test that students should not read beforehand is encrypted"),
              std::string::npos);
    for (const char* item : {".B KWJ.HIS", ".B KWJ.LCK", ".B KWJ.LAY", ".B KW.HLP", ".B initial.tst", ".B *.tst",
                             ".B NO_COLOR", ".B ESCDELAY", ".B KW_AUDIO_DEVICE",
                             ".B KEYWRIGHT_STDERR_LOG", ".B KEYWRIGHT_HOME", ".B XDG_DATA_HOME",
                             ".B \\-B", ".B \\-i"}) {
        EXPECT_TRUE(has_line(*page, item)) << item;
    }

    const auto install = install_man_page(files);
    ASSERT_TRUE(install.has_value());
    EXPECT_EQ(install->rfind(".TH KEYWRIGHT-INSTALL 1 ", 0), 0U);
    EXPECT_TRUE(has_line(*install, ".SH \"FILES\""));
    EXPECT_NE(install->find("The files of Keywright IV all live in one directory"),
              std::string::npos);
    // Whole lines are compared, so quoting counts: this page has OPTIONS bare, while the export
    // page below has it in quotes.
    for (const char* item : {".B KWJ.HIS", ".B KEYWRIGHT_INSTRUCTOR_PASSWORD", ".SH OPTIONS", ".B \\-\\-yes",
                             ".SH \"EXIT STATUS\""})
        EXPECT_TRUE(has_line(*install, item)) << item;

    const auto exporter = export_man_page(files);
    ASSERT_TRUE(exporter.has_value());
    EXPECT_EQ(exporter->rfind(".TH KEYWRIGHT-EXPORT 1 ", 0), 0U);
    for (const char* item : {".SH \"DESCRIPTION\"", ".SH \"OPTIONS\"", ".SH \"EXIT STATUS\"",
                             ".B \\-\\-keys", ".B \\-\\-help", ".B \\-\\-version"}) {
        EXPECT_TRUE(has_line(*exporter, item)) << item;
    }
}

TEST(ManPage, SentencesEndLinesAndRoffCharactersAreEscaped) {
    test::TempDir dir;
    // A help file alone is enough for this page; nothing else is installed. The text has CRLF line
    // ends, a sentence end marked by two spaces, and both markers: @ between paragraphs and ^ at
    // the end.
    dir.write("KW.HLP",
              "Type it.  Then go\r\n.tst files, 'quoted' words.  A back\\slash and -x, not e-mail."
              "\r\n@\r\nSecond paragraph, Dr. Who.\r\n^\r\n");
    Files files(dir.path());
    const auto page = keywright_man_page(files);
    ASSERT_TRUE(page.has_value());
    const std::string description = ".SH \"DESCRIPTION\"\n";
    const auto at = page->find(description);
    ASSERT_NE(at, std::string::npos);
    // The line break after "go" becomes a space, so .tst lands inside a line and needs no
    // protection. "Dr. Who" stays whole because one space ends no sentence. The backslash turns
    // into \e, and the hyphen of -x is escaped while the one in e-mail is left.
    const std::string expected =
        "Type it.\n"
        "Then go .tst files, 'quoted' words.\n"
        "A back\\eslash and \\-x, not e-mail.\n"
        ".PP\n"
        "Second paragraph, Dr. Who.\n";
    // Only as many characters as expected holds are compared; whatever follows the section is left
    // open.
    EXPECT_EQ(page->substr(at + description.size(), expected.size()), expected);
}

// Here the sentence breaks themselves move a dot and a quote to the start of a line, where roff
// would take either for a request. The zero-width \& before them keeps them text.
TEST(ManPage, LeadingDotOrQuoteOfALineIsNoRequest) {
    test::TempDir dir;
    dir.write("KW.HLP", "End.  .tst files.  'Tis so.\r\n^\r\n");
    Files files(dir.path());
    const auto page = keywright_man_page(files);
    ASSERT_TRUE(page.has_value());
    EXPECT_NE(page->find("\nEnd.\n\\&.tst files.\n\\&'Tis so.\n"), std::string::npos);
}

// With no help file the result is nullopt, not an empty page.
TEST(ManPage, NoHelpFileNoPage) {
    test::TempDir dir;
    Files files(dir.path());
    EXPECT_FALSE(keywright_man_page(files).has_value());
    EXPECT_FALSE(install_man_page(files).has_value());
}

}  // namespace
}  // namespace kw
