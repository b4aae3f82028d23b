// Choosing the class's keyboard layout with keywright-install: a new class
// gets the layout file (QWERTY none, so that it stays as every class made
// before), a class with students is asked first, and then every student's
// lessons start again while the rest of their records stays byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/install.h"
#include "platform/files.h"
#include "support/browser_build.h"
#include "support/screen_helpers.h"

namespace kw {
namespace {

// What the installer said, and the questions it asked.
struct Conversation {
    std::vector<std::string> out;
    std::vector<std::string> error;
    std::vector<std::string> questions;
    std::optional<bool> answer;  // nothing: no terminal to ask at

    InstallConsole console() {
        return {[this](const std::string& line) { out.push_back(line); },
                [this](const std::string& line) { error.push_back(line); },
                [this](const std::string& question) {
                    questions.push_back(question);
                    return answer;
                }};
    }
};

// The names in a folder, sorted.
std::vector<std::string> file_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

int install(const std::vector<std::string>& args, Conversation& talk) {
    return run_install(args, std::string("Teach"), talk.console());
}

// The bytes of a record's field, for the offsets below.
void put(std::string& history, std::size_t at, const std::string& bytes) { history.replace(at, bytes.size(), bytes); }
std::string le32(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value >> 16 & 0xFF),
            static_cast<char>(value >> 24)};
}

constexpr std::size_t RECORD = 1679;
// Slot 0: Ann, far along (the digits learnt, '4' being introduced, capitals
// on); slot 1: Bob, at the letter n with capitals due. Both typed 'e', whose
// QWERTY number is 8, and Ann ';' (7).
std::string class_history(const std::string& installed) {
    std::string history = installed;
    put(history, 0, std::string("Ann\0", 4));
    put(history, 46, std::string("\x16\x28\x34", 3));   // letter level 22, key level 40, new key '4'
    put(history, 55, std::string("\x00\x01", 2));       // caps pending 0, caps on 1
    put(history, 57 + 8, "\xC8");                        // weight of 'e' 200
    put(history, 121 + 8 * 4, le32(56789));              // time on 'e'
    put(history, 377 + 8 * 4, le32(1234));               // correct 'e'
    put(history, 633 + 8 * 4, le32(56));                 // wrong 'e'
    put(history, 377 + 7 * 4, le32(321));                // correct ';'
    put(history, RECORD, std::string("Bob\0", 4));
    put(history, RECORD + 46, std::string("\x08\x0C\x6E", 3));  // letter level 8, key level 12, new key 'n'
    put(history, RECORD + 55, std::string("\x01\x00", 2));
    put(history, RECORD + 377 + 8 * 4, le32(77));
    return history;
}

// The history with both students' lesson progress back at a new
// student's: letter level 0, key level 3, no new key, no capitals.
std::string restarted(const std::string& history) {
    std::string expected = history;
    for (const std::size_t slot : {std::size_t{0}, RECORD}) {
        put(expected, slot + 46, std::string("\x00\x03\x00", 3));
        put(expected, slot + 55, std::string("\x00\x00", 2));
    }
    return expected;
}

// A class installed in dir with Ann and Bob on file (class_history); the
// history as written.
std::string install_class_with_students(test::TempDir& dir) {
    Conversation setup;
    EXPECT_EQ(install({dir.path()}, setup), 0);
    const std::string history = class_history(dir.read("KWJ.HIS"));
    dir.write("KWJ.HIS", history);
    return history;
}

TEST(InstallLayout, ANewClassGetsTheLayoutFileExceptForQwerty) {
    struct Case {
        const char* layout;
        const char* file;  // nullptr: no layout file
        const char* said;
    };
    const Case cases[] = {
        {"qwerty", nullptr, "the class is taught on the QWERTY layout already"},
        {"dvorak", "dvorak\n", "the class is taught on the Dvorak layout"},
        {"colemak", "colemak\n", "the class is taught on the Colemak layout"},
    };
    test::TempDir plain;
    Conversation plain_talk;
    ASSERT_EQ(install({plain.path()}, plain_talk), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        test::TempDir dir;
        Conversation talk;
        ASSERT_EQ(install({"--layout", c.layout, dir.path()}, talk), 0);
        EXPECT_TRUE(talk.questions.empty()) << "a new class has no students to ask about";
        EXPECT_TRUE(talk.error.empty());
        ASSERT_FALSE(talk.out.empty());
        EXPECT_EQ(talk.out.back(), dir.path() + ": " + c.said);
        Files files(dir.path());
        if (c.file == nullptr) {
            EXPECT_FALSE(files.exists("KWJ.LAY"));
        } else {
            EXPECT_EQ(dir.read("KWJ.LAY"), c.file);
        }
        // Everything else is what an installation without a layout gets.
        for (const char* name : {"KWJ.HIS", "KWJ.LOG", "KW.HLP", "initial.tst"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(dir.read(name), plain.read(name));
        }
        std::vector<std::string> names = file_names(dir.path());
        if (c.file != nullptr) {
            std::erase(names, "KWJ.LAY");
            std::erase(names, "KWJ.LCK");
        }
        EXPECT_EQ(names, file_names(plain.path()));
    }
}

TEST(InstallLayout, AClassWithStudentsIsAskedAndThenStartsItsLessonsAgain) {
    struct Case {
        const char* what;
        std::optional<bool> answer;  // nothing: no terminal
        bool yes_flag;
        int status;
        bool asked;
        bool changed;
        const char* last_line;  // of standard output, or of standard error when out has none after install
    };
    const Case cases[] = {
        {"answered yes", true, false, 0, true, true, "the class is taught on the Dvorak layout"},
        {"answered no", false, false, 1, true, false, "nothing was changed; the class stays on the QWERTY layout"},
        {"--yes, asked nothing", std::nullopt, true, 0, false, true, "the class is taught on the Dvorak layout"},
        {"no terminal", std::nullopt, false, 1, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string before = install_class_with_students(dir);
        Conversation talk;
        talk.answer = c.answer;
        std::vector<std::string> args = {"--layout", "dvorak", dir.path()};
        if (c.yes_flag) args.insert(args.begin(), "--yes");
        EXPECT_EQ(install(args, talk), c.status);
        if (c.asked) {
            ASSERT_EQ(talk.questions.size(), 1u);
            EXPECT_EQ(talk.questions[0],
                      dir.path() +
                          " has 2 students. On the Dvorak layout their lessons start again from the home keys; "
                          "what they typed on each key is kept. Change the layout from QWERTY to Dvorak? [y/N] ");
        } else {
            EXPECT_TRUE(talk.questions.empty());
        }
        Files files(dir.path());
        const std::string after = dir.read("KWJ.HIS");
        if (c.changed) {
            EXPECT_EQ(after, restarted(before));
            EXPECT_EQ(dir.read("KWJ.LAY"), "dvorak\n");
            ASSERT_EQ(talk.out.size(), 2u);
            EXPECT_EQ(talk.out[0], dir.path() +
                                       ": 2 students' lessons start again from the home keys; what they typed on "
                                       "each key is kept");
            // Each key's figures stay at the character's place: 'e' is 8.
            EXPECT_EQ(after.substr(377 + 8 * 4, 4), le32(1234));
            EXPECT_EQ(after.substr(57 + 8, 1), "\xC8");
            EXPECT_FALSE(files.exists("KWJ.HIS.new"));
        } else {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(files.exists("KWJ.LAY"));
        }
        if (c.last_line != nullptr) {
            ASSERT_FALSE(talk.out.empty());
            EXPECT_EQ(talk.out.back(), dir.path() + ": " + c.last_line);
        } else {
            ASSERT_EQ(talk.error.size(), 1u);
            EXPECT_EQ(talk.error[0], "keywright-install: " + dir.path() +
                                         " has 2 students, whose lessons would start again on the new layout; "
                                         "answer the question at a terminal, or add --yes to change the layout "
                                         "without it. Nothing was changed.");
        }
    }
}

TEST(InstallLayout, ChangingBackOrAgainFollowsTheFile) {
    struct Case {
        const char* what;
        const char* file_before;  // nullptr: none
        const char* chosen;
        const char* file_after;   // nullptr: none
        bool restarted;
        const char* question_change;  // the question's "from ... to ..."
    };
    const Case cases[] = {
        {"Dvorak back to QWERTY", "dvorak\n", "qwerty", "qwerty\n", true, "from Dvorak to QWERTY"},
        {"Dvorak to Colemak", "dvorak\n", "colemak", "colemak\n", true, "from Dvorak to Colemak"},
        {"Dvorak again", "dvorak\n", "dvorak", "dvorak\n", false, nullptr},
        // A damaged file taught QWERTY: choosing QWERTY mends the file and
        // leaves the lessons where they are.
        {"a damaged file, QWERTY", "dvorak", "qwerty", "qwerty\n", false, nullptr},
        {"a damaged file, Colemak", "Colemak\n", "colemak", "colemak\n", true, "from QWERTY to Colemak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string before = install_class_with_students(dir);
        if (c.file_before != nullptr) dir.write("KWJ.LAY", c.file_before);
        Conversation talk;
        talk.answer = true;
        EXPECT_EQ(install({"--layout", c.chosen, dir.path()}, talk), 0);
        EXPECT_EQ(dir.read("KWJ.LAY"), c.file_after);
        EXPECT_EQ(dir.read("KWJ.HIS"), c.restarted ? restarted(before) : before);
        if (c.question_change != nullptr) {
            ASSERT_EQ(talk.questions.size(), 1u);
            EXPECT_NE(talk.questions[0].find(c.question_change), std::string::npos) << talk.questions[0];
        } else {
            EXPECT_TRUE(talk.questions.empty());
        }
    }
}

TEST(InstallLayout, NothingChangesWhileTheTrainerRunsOrTheHistoryIsDamaged) {
    KW_SKIP_IN_BROWSER_BUILD("its file system has no locks between two holders");
    test::TempDir dir;
    const std::string before = install_class_with_students(dir);
    {
        Files trainer(dir.path());
        ASSERT_EQ(trainer.lock_installation("KWJ.LCK", "KWJ.HIS"), LockStatus::LOCKED);
        Conversation talk;
        talk.answer = true;
        EXPECT_EQ(install({"--layout", "colemak", dir.path()}, talk), 1);
        EXPECT_TRUE(talk.questions.empty());
        ASSERT_EQ(talk.error.size(), 1u);
        EXPECT_EQ(talk.error[0], "keywright-install: " + dir.path() +
                                     ": the trainer is running in this folder; end it first, then choose the layout");
        EXPECT_EQ(dir.read("KWJ.HIS"), before);
        EXPECT_FALSE(Files(dir.path()).exists("KWJ.LAY"));
    }
    const std::string cut = before.substr(0, 15000);
    dir.write("KWJ.HIS", cut);
    Conversation talk;
    talk.answer = true;
    EXPECT_EQ(install({"--layout", "colemak", dir.path()}, talk), 1);
    ASSERT_EQ(talk.error.size(), 1u);
    EXPECT_EQ(talk.error[0], "keywright-install: " + dir.path() +
                                 ": KWJ.HIS cannot be read whole, so the lessons of its students cannot be put to "
                                 "the new layout; nothing was changed");
    EXPECT_EQ(dir.read("KWJ.HIS"), cut);
    EXPECT_FALSE(Files(dir.path()).exists("KWJ.LAY"));
}

TEST(InstallLayout, AWrongArgumentMakesNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {{"--layout", "azerty", "DIR"}, "keywright-install: there is no layout azerty; choose qwerty, dvorak or colemak"},
        {{"DIR", "--layout"}, "keywright-install: --layout needs a layout: qwerty, dvorak or colemak"},
        {{"--layout", "Dvorak", "DIR"}, "keywright-install: there is no layout Dvorak; choose qwerty, dvorak or colemak"},
        {{"--lay", "DIR"}, "usage: keywright-install [--layout qwerty|dvorak|colemak] [--yes] DIRECTORY"},
        {{"DIR", "OTHER"}, "usage: keywright-install [--layout qwerty|dvorak|colemak] [--yes] DIRECTORY"},
        {{"--yes"}, "usage: keywright-install [--layout qwerty|dvorak|colemak] [--yes] DIRECTORY"},
    };
    for (const Case& c : cases) {
        test::TempDir parent;
        std::vector<std::string> args;
        std::string joined;
        for (const std::string& arg : c.args) {
            args.push_back(arg == "DIR" ? parent.path() + "/class" : arg);
            joined += arg + " ";
        }
        SCOPED_TRACE(joined);
        Conversation talk;
        EXPECT_EQ(install(args, talk), 2);
        EXPECT_TRUE(talk.out.empty());
        ASSERT_EQ(talk.error.size(), 1u);
        EXPECT_EQ(talk.error[0], c.said);
        EXPECT_FALSE(std::filesystem::exists(parent.path() + "/class"));
    }
}

// A class made before there was a choice keeps its help file, whose
// letters are QWERTY's: the installer says how to get one that follows.
TEST(InstallLayout, AnOlderHelpFileIsNamedWhenTheLayoutChanges) {
    struct Case {
        const char* what;
        const char* help;  // nullptr: the one installed today
        const char* layout;
        bool told;
    };
    const Case cases[] = {
        {"today's help", nullptr, "colemak", false},
        {"an older help, Colemak", "The left hand lies over '*': little finger on 'A'. ^", "colemak", true},
        {"an older help, QWERTY", "The left hand lies over '*': little finger on 'A'. ^", "qwerty", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        Conversation setup;
        ASSERT_EQ(install({"--layout", "dvorak", dir.path()}, setup), 0);
        if (c.help != nullptr) dir.write("KW.HLP", c.help);
        Conversation talk;
        ASSERT_EQ(install({"--layout", c.layout, dir.path()}, talk), 0);
        const std::string told = dir.path() +
                                 ": KW.HLP is an older help file that names QWERTY's keys; remove it and run "
                                 "keywright-install again for one that names the class's";
        EXPECT_EQ(!talk.out.empty() && talk.out.back() == told, c.told);
        if (c.help != nullptr) {
            EXPECT_EQ(dir.read("KW.HLP"), c.help);
        }
    }
}

}  // namespace
}  // namespace kw
