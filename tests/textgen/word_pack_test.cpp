// The word-list packer run as the build runs it, on small lists written out
// here: a list that gives every group a word in time packs, and one that
// leaves a group without a word at the level its templates first ask for, or
// breaks a rule of the article, the neighbours, the home row or the word
// forms the suffix rules can spell, stops the build with the group, the level
// or the entry named.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/browser_build.h"

namespace kw {
namespace {

constexpr int GROUPS = 46;

// One word of a, s, d and f per group, no two alike and none starting with
// a vowel, so that the list is fine at every key level.
std::map<int, std::vector<std::string>> good_list() {
    std::map<int, std::vector<std::string>> groups;
    const std::string letters = "asdf";
    int g = 0;
    for (char first : std::string("sdf")) {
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
};

PackResult pack(const std::map<int, std::vector<std::string>>& groups) {
    const auto dir = std::filesystem::temp_directory_path() / ("kw-wordpack-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto input = dir / "words.txt";
    {
        std::ofstream out(input);
        out << "# a list for the packer's tests\n";
        for (const auto& [group, entries] : groups) {
            out << "[group " << group << "] test\n";
            for (const std::string& entry : entries) out << entry << '\n';
        }
    }
    const std::string command =
        std::string(KW_WORDPACK) + " " + input.string() + " " + (dir / "packed.cpp").string() + " 2>&1";
    PackResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) result.output += chunk.data();
    result.status = ::pclose(pipe);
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

}  // namespace
}  // namespace kw
