// What generated text can ask of the word list: the first key level at which
// each kind of group is asked for, the groups each generator draws from
// (checked against the generators themselves), and the groups that stand side
// by side or before a closing mark.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "textgen/template_reach.h"
#include "textgen_test_support.h"

namespace kw {
namespace {

int first_key_level_asking(int group) {
    for (int k = 0; k < REACH_KEY_LEVELS; ++k) {
        if (reach_at(k).groups.test(static_cast<std::size_t>(group))) return k;
    }
    return -1;
}

TEST(TemplateReach, EachGroupIsFirstAskedForWhereItsTemplatesArrive) {
    struct Case {
        int group;
        int key_level;  // the first that asks for it
        int letter_level;
    };
    const Case cases[] = {
        {14, 0, 0},   // the home-key words, for every request at first
        {9, 8, 4},    {13, 8, 4}, {16, 8, 4}, {24, 8, 4},  // templates 5 and 6 once the "e" is in
        {12, 9, 5},   {25, 9, 5},                          // templates 7 and 8
        {17, 15, 9},  {27, 15, 9},                         // the comma's templates 12 and 13
        {0, 16, 10},  {23, 16, 10},                        // the basic templates of the "h"
        {41, 30, 22}, {38, 32, 22}, {21, 33, 22},          // the colon, question mark, exclamation mark
        {2, 37, 22},  {4, 37, 22},                         // addresses with the digits
        {7, 57, 22},  {8, 57, 22},                         // dates written out, with the slash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        EXPECT_EQ(first_key_level_asking(c.group), c.key_level);
        EXPECT_EQ(letter_level_at(c.key_level), c.letter_level);
    }
    // Below the ninth key nothing but the home-key group is asked for.
    EXPECT_EQ(reach_at(7).groups.count(), 1U);
    EXPECT_FALSE(reach_at(8).groups.test(HOME_KEYS_WORD_GROUP));
}

// The letters that widen the basic templates count wherever a layout puts
// them, but not before as many letters are learnt as QWERTY has with them:
// QWERTY learns e, i, h and g at letter levels 4, 5, 10 and 16; Dvorak has e
// among its first four and h at level 1, which wait for levels 4 and 10, i at
// 6 and g at 14, which waits for 16; Colemak's e, i, h and g come at levels
// 2, 3, 6 and 12 and all wait for QWERTY's.
TEST(TemplateReach, BasicTemplatesGrowWithTheLettersTheyNeed) {
    struct Case {
        const Layout& layout;
        const char* counts;  // by letter level 0-22, in base 36
    };
    const Case cases[] = {
        {QwertyLayout, "1111244444ffffffggggggg"},
        {DvorakLayout, "1111224444ffffffggggggg"},
        {ColemakLayout, "1111244444ffffffggggggg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        std::string counts;
        for (int level = 0; level <= 22; ++level) {
            counts += "0123456789abcdefg"[basic_template_count(level, c.layout.key_order)];
        }
        EXPECT_EQ(counts, c.counts);
    }
}

// The templates of a focus key follow its character, not its number; a plain
// letter leads to the basic templates, from 7 on once the "i" is learnt and
// the key level has reached QWERTY's ninth key, where QWERTY learns it.
TEST(TemplateReach, FocusTemplatesFollowTheCharacter) {
    struct Case {
        const Layout& layout;
        char focus;
        int key_level;
        int letter_level;
        int first;
        int count;
    };
    const Case cases[] = {
        {QwertyLayout, ',', 15, 9, 12, 4},   {DvorakLayout, ',', 14, 9, 12, 4},
        {ColemakLayout, ',', 14, 9, 12, 4},  {QwertyLayout, '\'', 29, 22, 40, 3},
        {QwertyLayout, '#', 53, 22, 43, 1},  {QwertyLayout, 'e', 8, 4, 5, 2},
        {QwertyLayout, 'i', 9, 5, 7, 2},     {DvorakLayout, 's', 7, 4, 5, 2},
        {DvorakLayout, '.', 8, 4, 5, 2},     {DvorakLayout, 'i', 10, 6, 7, 2},
        {DvorakLayout, 'p', 15, 10, 7, 13},  {ColemakLayout, 'i', 6, 3, 5, 1},
        {ColemakLayout, '.', 8, 4, 5, 2},    {ColemakLayout, 'd', 9, 5, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << " focus " << c.focus);
        const auto key = static_cast<int>(c.layout.key_order.find(c.focus));
        const TemplateRun run = focus_key_templates(key, c.key_level, c.letter_level, c.layout.key_order);
        EXPECT_EQ(run.first, c.first);
        EXPECT_EQ(run.count, c.count);
    }
}

// What a key level reaches depends on the letters its layout has learnt by
// then and on how many: Dvorak's home keys hold the h, but its fifteen basic
// templates wait for the tenth letter level as QWERTY's do, and its later
// basic templates for its i, the eleventh key.
TEST(TemplateReach, LetterLevelsAndTemplatesFollowTheLayoutsOrder) {
    struct Case {
        const Layout& layout;
        int key_level;
        int letter_level;
        int first_template;  // the lowest and highest template reached
        int last_template;
    };
    const Case cases[] = {
        {QwertyLayout, 8, 4, 5, 6},    {QwertyLayout, 9, 5, 7, 8},  {QwertyLayout, 12, 7, 7, 8},
        {DvorakLayout, 7, 4, 5, 6},    {DvorakLayout, 8, 4, 5, 6},  {DvorakLayout, 12, 8, 7, 8},
        {DvorakLayout, 15, 10, 7, 19}, {ColemakLayout, 5, 2, 5, 5}, {ColemakLayout, 12, 8, 7, 8},
        {ColemakLayout, 14, 9, 7, 15}, {ColemakLayout, 15, 10, 7, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << " key level " << c.key_level);
        EXPECT_EQ(letter_level_at(c.key_level, c.layout.key_order), c.letter_level);
        const KeyLevelReach reach = reach_at(c.key_level, c.layout.key_order);
        int first = -1;
        int last = -1;
        for (int t = 0; t < TEMPLATE_COUNT; ++t) {
            if (!reach.templates.test(static_cast<std::size_t>(t))) continue;
            if (first < 0) first = t;
            last = t;
        }
        EXPECT_EQ(first, c.first_template);
        EXPECT_EQ(last, c.last_template);
    }
    // Below the ninth key every layout asks for the home-key group alone.
    for (const Layout* layout : Layouts) {
        EXPECT_EQ(reach_at(7, layout->key_order).groups.count(), 1U) << layout->name;
    }
}

// A list in which every group holds one word of its own, so that a drawn word
// tells its group; the words end in a consonant and share no prefix, so they
// survive the endings the generators add.
std::string marker(int group) {
    const std::string consonants = "bcdfghjklmnpqrstvwxz";
    return std::string("z") + consonants[static_cast<std::size_t>(group / 20)] +
           consonants[static_cast<std::size_t>(group % 20)];
}

const test::PackedList& marker_list() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (int g = 0; g < REACH_WORD_GROUPS; ++g) w.push_back(marker(g));
        return w;
    }();
    static const test::PackedList list = [] {
        std::vector<test::ListEntry> entries;
        for (int g = 0; g < REACH_WORD_GROUPS; ++g) entries.push_back({g, words[static_cast<std::size_t>(g)]});
        return test::PackedList(entries);
    }();
    return list;
}

std::set<int> groups_in(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::set<int> found;
    for (int g = 0; g < REACH_WORD_GROUPS; ++g) {
        if (lowered.find(marker(g)) != std::string::npos) found.insert(g);
    }
    return found;
}

TEST(TemplateReach, GeneratorsDrawFromTheGroupsListedForThem) {
    for (int n = 0; n < GENERATOR_COUNT; ++n) {
        const auto generator = static_cast<Generator>(n);
        SCOPED_TRACE(testing::Message() << "generator " << n);
        std::set<int> listed;
        const GroupSet groups = generator_word_groups(generator);
        for (int g = 0; g < REACH_WORD_GROUPS; ++g) {
            if (groups.test(static_cast<std::size_t>(g))) listed.insert(g);
        }
        std::set<int> seen;
        for (std::uint16_t seed = 0; seed < 300; ++seed) {
            test::GenFixture f(63, seed, marker_list());
            const std::set<int> drawn = groups_in(f.run(generator));
            seen.insert(drawn.begin(), drawn.end());
        }
        EXPECT_EQ(seen, listed);
    }
}

TEST(TemplateReach, NeighboursAndClosingMarks) {
    const auto pairs = side_by_side_groups();
    auto side_by_side = [&](int before, int after) {
        for (const GroupPair& p : pairs) {
            if (p.before == before && p.after == after) return true;
        }
        return false;
    };
    EXPECT_TRUE(side_by_side(FAMILY_NAME_GROUP, STREET_KIND_GROUP));  // "7 Hill Road"
    EXPECT_TRUE(side_by_side(0, 2));                                 // "Mia Cox's birthday"
    EXPECT_TRUE(side_by_side(37, 15));                               // "is still very old"
    EXPECT_TRUE(side_by_side(13, 24));                               // "A desk skis."
    EXPECT_TRUE(side_by_side(ARTICLE_WORD_GROUP, 12));               // the article and its noun
    EXPECT_FALSE(side_by_side(2, 0));
    EXPECT_FALSE(side_by_side(23, 23));  // a list's items stand between commas
    const GroupSet closing = groups_before_sentence_close();
    EXPECT_TRUE(closing.test(STREET_KIND_GROUP));  // an address that ends on its street
    EXPECT_TRUE(closing.test(13));                 // "A sad desk."
    EXPECT_FALSE(closing.test(8));                 // a month is followed by its day
    EXPECT_FALSE(closing.test(ARTICLE_WORD_GROUP));
}

}  // namespace
}  // namespace kw
