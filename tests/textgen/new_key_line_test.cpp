// The key-group line of a new-key introduction: partners, whole groups of
// the partner and the new key, the first group of a fresh activity in order
// and the others shuffled.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "textgen/new_key_line.h"
#include "textgen_test_support.h"

namespace kw {
namespace {

TEST(PartnerKeyTable, PairsEachKeyWithItsHomeKey) {
    const std::string partners =
        "asdffdsa" "dkfljflk" "jd;jjjfs" "ffsaa;;;" ";al;;fjd" "ksla;fj;" "f;fjkdsk" "l;;;;;j;";
    EXPECT_EQ(std::string(partner_key_table.begin(), partner_key_table.end()), partners);
}

std::string key_line(test::GenFixture& f, char new_key, int width) {
    f.keys.new_key = new_key;
    std::vector<char> buf(static_cast<std::size_t>(width) + 1, '#');
    make_new_key_line(f.gen, buf, width);
    return buf.data();
}

TEST(MakeNewKeyLine, WritesWholeGroupsAndStartsAFreshActivityInOrder) {
    struct Case {
        char new_key;
        int width;
        const char* first_group;
        const char* group_letters;  // sorted
        std::size_t length;
    };
    const Case cases[] = {
        {'j', 40, "fjfj", "ffjj", 39},  // 8 groups
        {'e', 40, "dede", "ddee", 39},
        {'a', 72, "aaaa", "aaaa", 69},  // a home key is its own partner
        {'4', 43, "f4f4", "44ff", 39},
        {'4', 44, "f4f4", "44ff", 44},  // a ninth group just fits
        {'t', 4, "ftft", "fftt", 4},
    };
    for (const Case& c : cases) {
        for (std::uint16_t seed = 0; seed < 50; ++seed) {
            SCOPED_TRACE(testing::Message() << "key " << c.new_key << " width " << c.width << " seed " << seed);
            test::GenFixture f(40, seed);
            f.state.sentence_start = true;
            const std::string line = key_line(f, c.new_key, c.width);
            EXPECT_FALSE(f.state.sentence_start);
            EXPECT_EQ(line.size(), c.length) << line;
            EXPECT_EQ(line.substr(0, 4), c.first_group);
            EXPECT_TRUE(std::regex_match(line, std::regex(R"(\S{4}( \S{4})*)"))) << line;
            for (std::size_t i = 0; i < line.size(); i += 5) {
                std::string group = line.substr(i, 4);
                std::sort(group.begin(), group.end());
                EXPECT_EQ(group, c.group_letters) << line;
            }
        }
    }
}

TEST(MakeNewKeyLine, ShufflesEveryGroupOnceTheActivityIsUnderWay) {
    std::set<std::string> firsts;
    for (std::uint16_t seed = 0; seed < 200; ++seed) {
        test::GenFixture f(40, seed);
        f.state.sentence_start = false;
        firsts.insert(key_line(f, 'j', 40).substr(0, 4));
    }
    // All six orders of two f and two j.
    EXPECT_EQ(firsts, (std::set<std::string>{"ffjj", "fjfj", "fjjf", "jffj", "jfjf", "jjff"}));
}

}  // namespace
}  // namespace kw
