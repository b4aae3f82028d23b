// The word-list packer run as the build runs it, on small lists written out
// here: a list that gives every group a word in time packs, and one that
// leaves a group without a word at the level its templates first ask for, or
// breaks a rule of the article, the neighbours, the home row or the word
// forms the suffix rules can spell, stops the build with the group, the level
// or the entry named. Another layout's list is packed from the same groups
// with a file of its own, and checked under that layout's order.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/browser_build.h"

namespace kw {
namespace {

constexpr int GROUPS = 46;

using WordGroups = std::map<int, std::vector<std::string>>;

// One word of the first four letters of a layout's order per group (QWERTY's
// a s d f by default), no two alike and none starting with a vowel, so that
// the list is fine at every key level.
WordGroups good_list(const std::string& firsts = "sdf", const std::string& letters = "asdf") {
    WordGroups groups;
    int g = 0;
    for (char first : firsts) {
        for (char second : letters) {
            for (char third : letters) {
                if (g < GROUPS) groups[g++] = {std::string{first, second, third}};
            }
        }
    }
    return groups;
}

struct PackResult {
    int status = -1;
    std::string output;
    std::string packed;  // the generated source, when one was written
};

void write_groups(const std::filesystem::path& path, const WordGroups& groups) {
    std::ofstream out(path);
    out << "# a list for the packer's tests\n";
    for (const auto& [group, entries] : groups) {
        out << "[group " << group << "] test\n";
        for (const std::string& entry : entries) out << entry << '\n';
    }
}

// Packs groups as the QWERTY list, or with layout_args ("--layout NAME") and
// the layout's own groups as that layout's.
PackResult pack(const WordGroups& groups, const std::string& layout_args = "", const WordGroups* own = nullptr) {
    const auto dir = std::filesystem::temp_directory_path() / ("kw-wordpack-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto input = dir / "words.txt";
    write_groups(input, groups);
    std::string options = layout_args;
    if (own != nullptr) {
        write_groups(dir / "words-own.txt", *own);
        options += " --layout-words " + (dir / "words-own.txt").string();
    }
    const std::string command = std::string(KW_WORDPACK) + " " + options + " " + input.string() + " " +
                                (dir / "packed.cpp").string() + " 2>&1";
    PackResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) result.output += chunk.data();
    result.status = ::pclose(pipe);
    if (std::ifstream packed(dir / "packed.cpp"); packed) {
        std::ostringstream text;
        text << packed.rdbuf();
        result.packed = text.str();
    }
    std::filesystem::remove_all(dir);
    return result;
}

TEST(WordPack, AListWithEveryGroupInTimePacks) {
    KW_SKIP_IN_BROWSER_BUILD("the packer is a build-machine program the module cannot start");
    const PackResult r = pack(good_list());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(WordPack, AFaultyListStopsTheBuildNamingTheFault) {
    KW_SKIP_IN_BROWSER_BUILD("the packer is a build-machine program the module cannot start");
    struct Case {
        const char* what;
        int group;
        std::vector<std::string> entries;  // in place of the group's word
        const char* message;
    };
    const Case cases[] = {
        {"motion verbs only from the i", 24, {"sail"},
         "group 24 has no entry at level 4 (\"e\") or below, but key level 8 asks for it (template 6)"},
        {"foods only from the c", 23, {"cake", "pie"},
         "group 23 has no entry at level 10 (\"h\") or below, but key level 16 asks for it (template 10, 11)"},
        {"words of the ninth key for a home-key lesson", 14, {"fff", "desk"},
         "\"desk\" in the home-key group needs a letter beyond the home row"},
        {"a vowel before the n", 12, {"fff", "eel"},
         "\"eel\" follows an article and starts with a vowel, but sits at level 4 (\"e\"), before \"an\" can be written"},
        {"a street kind the same as a street name", 4, {"sad"},
         "\"sad\" (group 4) starts with the word that \"sad\" (group 2, line"},
        {"a street kind with a full stop", 4, {"rd."}, "\"rd.\" ends in a full stop, but group 4 can end a sentence"},
        {"a plural after x", 13, {"fff", "box"}, "\"box\" (group 13) takes \"s\" by rule, but after x and z it needs \"es\""},
        {"a plural of its own", 12, {"fff", "mouse"}, "\"mouse\" (group 12) has a plural of its own"},
        {"a past tense after a consonant and y", 25, {"fff", "carry"},
         "\"carry\" (group 25) takes \"ed\" by rule, but after a consonant y becomes \"ied\""},
        {"a consonant doubled before ed", 26, {"fff", "stop"}, "\"stop\" (group 26) doubles or adds to its last letter"},
        {"a past tense of its own", 22, {"fff", "sell"}, "\"sell\" (group 22) has a past tense of its own"},
        {"an ing that keeps the e", 26, {"fff", "tie"}, "\"tie\" (group 26) takes \"ing\" by rule, which drops its final e"},
        {"a u said as in you", 16, {"fff", "unique"}, "\"unique\" follows an article but is not said the way"},
        {"a hyphen the letters type as a space", 13, {"fff", "x-ray"}, "\"x-ray\" holds a hyphen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto groups = good_list();
        groups[c.group] = c.entries;
        const PackResult r = pack(groups);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("nothing written"), std::string::npos) << r.output;
    }
}

// Colemak's list: the shared groups (spelt with a r s t here), the home-key
// group of its own file in place of theirs, its tables named for the layout.
TEST(WordPack, ALayoutsListTakesItsHomeKeyGroupFromItsOwnFile) {
    KW_SKIP_IN_BROWSER_BUILD("the packer is a build-machine program the module cannot start");
    WordGroups shared = good_list("rst", "arst");
    shared[14] = {"fjfj", "dad"};
    const WordGroups own = {{14, {"a star", "rats"}}};
    const PackResult r = pack(shared, "--layout colemak", &own);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.packed.find("const std::uint16_t ColemakWordListIndex[1058] = {"), std::string::npos);
    EXPECT_NE(r.packed.find("const std::size_t ColemakWordListBodySize = "), std::string::npos);
    EXPECT_NE(r.packed.find("from data/words.txt and data/words-own.txt."), std::string::npos) << r.packed;
}

TEST(WordPack, ALayoutsListIsCheckedUnderItsOwnOrder) {
    KW_SKIP_IN_BROWSER_BUILD("the packer is a build-machine program the module cannot start");
    struct Case {
        const char* what;
        const char* layout_args;
        int group;  // -1: the shared groups as they are
        std::vector<std::string> entries;
        WordGroups own;
        const char* message;
    };
    const Case cases[] = {
        {"QWERTY's home keys are not Colemak's", "--layout colemak", -1, {}, {{14, {"a star", "fads"}}},
         "\"fads\" in the home-key group needs a letter beyond the home row"},
        {"a group Colemak asks for before its k", "--layout colemak", 25, {"like"}, {{14, {"a star"}}},
         "group 25 has no entry at level 5 (\"d\") or below, but key level 9 asks for it (template 7, 8)"},
        {"a vowel before Colemak's n", "--layout colemak", 12, {"rrr", "art"}, {{14, {"a star"}}},
         "\"art\" follows an article and starts with a vowel, but sits at level 0 (\"arst\")"},
        {"no home-key group of its own", "--layout colemak", -1, {}, {{25, {"start"}}},
         "words-own.txt: error: group 14 is missing"},
        {"an added entry the shared group has", "--layout colemak", -1, {}, {{14, {"a star"}}, {25, {"ssr"}}},
         "\"ssr\" repeats the entry at"},
        {"an added street name that a shared street kind starts with, named with its own file", "--layout colemak",
         -1, {}, {{2, {"rra"}}, {14, {"a star"}}}, "words-own.txt:3) ends with, and group 2 comes right before group 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordGroups shared = good_list("rst", "arst");
        if (c.group >= 0) shared[c.group] = c.entries;
        const PackResult r = pack(shared, c.layout_args, &c.own);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("nothing written"), std::string::npos) << r.output;
    }
}

TEST(WordPack, AnUnknownLayoutIsAUsageFault) {
    KW_SKIP_IN_BROWSER_BUILD("the packer is a build-machine program the module cannot start");
    const PackResult r = pack(good_list(), "--layout azerty");
    EXPECT_EQ(WEXITSTATUS(r.status), 2);
    EXPECT_NE(r.output.find("usage: wordpack [--layout qwerty|dvorak|colemak]"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace kw
