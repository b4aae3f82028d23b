// The choice of a sentence template: the template each focus key leads to,
// the basic templates by stage, the doubled and sevenfold weights of keys not
// yet mastered, and, over many seeds and weights, no template before the keys
// it exercises.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "textgen/template_choice.h"
#include "textgen_test_support.h"

namespace kw {
namespace {

using test::GenFixture;

std::set<int> span(int first, int last) {
    std::set<int> out;
    for (int t = first; t <= last; ++t) out.insert(t);
    return out;
}

constexpr int SEEDS = 400;

TEST(TemplateForFocusKey, EachSpecialKeyHasItsTemplates) {
    struct Case {
        char key;
        std::set<int> templates;  // every one turns up
    };
    const Case cases[] = {
        {',', span(12, 15)}, {'\'', span(40, 42)}, {'"', span(40, 42)}, {':', {48, 49}}, {'?', span(26, 32)},
        {'!', {46, 47}},     {'(', {21}},          {')', {21}},         {'-', {14, 15}}, {'=', {22}},
        {'+', {22}},         {'%', {22}},          {'*', {22}},         {'@', {22}},     {'$', {44, 45}},
        {'&', {48, 49}},     {'#', {43}},          {'<', {21, 22}},     {'>', {21, 22}}, {'/', {22, 23, 24}},
        {'[', {21}},         {']', {21}},          {'{', {21}},         {'}', {21}},     {'^', {50}},
        {'_', {50}},         {'a', span(7, 20)},   {'y', span(7, 20)},  {'.', span(7, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        std::set<int> seen;
        for (int seed = 0; seed < SEEDS; ++seed) {
            GenFixture f(63, static_cast<std::uint16_t>(seed));
            seen.insert(template_for_focus_key(f.gen, static_cast<int>(test::TEST_KEY_ORDER.find(c.key))));
        }
        EXPECT_EQ(seen, c.templates);
    }
}

TEST(TemplateForFocusKey, BasicTemplatesGrowWithTheStage) {
    struct Case {
        int key_level;
        std::set<int> templates;
    };
    const Case cases[] = {
        {3, {5}},       {7, {5}},          {8, {5, 6}},        {9, {7, 8}},        {15, {7, 8}},
        {16, span(7, 19)}, {21, span(7, 19)}, {22, span(7, 20)}, {63, span(7, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key level " << c.key_level);
        std::set<int> seen;
        for (int seed = 0; seed < SEEDS; ++seed) {
            GenFixture f(c.key_level, static_cast<std::uint16_t>(seed));
            seen.insert(template_for_focus_key(f.gen, 0));
        }
        EXPECT_EQ(seen, c.templates);
    }
}

int index_of(char key) { return static_cast<int>(test::TEST_KEY_ORDER.find(key)); }

TEST(ChooseTemplate, LateKeysNotMasteredWeighDouble) {
    // "y" and "4" weigh 10 each; doubled, the digits hold 20 of a draw of 30,
    // and a draw of 15 falls to them; without the doubling it falls to "y".
    const std::uint16_t seed = test::seed_for_draws({{30, 15}});
    for (bool mastered : {false, true}) {
        SCOPED_TRACE(testing::Message() << "4 mastered " << mastered);
        GenFixture f(40, seed);
        f.student.key_weight.fill(0);
        f.student.key_weight[static_cast<std::size_t>(index_of('y'))] = 10;
        f.student.key_weight[static_cast<std::size_t>(index_of('4'))] = 10;
        f.keys.mastered.set(static_cast<std::size_t>(index_of('4')), mastered);
        const int t = choose_template(f.gen);
        if (mastered) {
            EXPECT_TRUE(t >= 7 && t <= 20) << t;
        } else {
            EXPECT_TRUE(t >= 33 && t <= 39) << t;
        }
    }
}

TEST(PickFocusKey, KeysNotMasteredWeighSevenfoldWhereTheRangeAsks) {
    struct Case {
        int low;
        char first;   // weighs 10
        char second;  // weighs 10
        std::uint32_t sum;  // the weights as they should count
        int draw;
        char expected;
    };
    const Case cases[] = {
        {21, 'y', '\'', 80, 20, '\''},  // a letter counts once, the apostrophe seven times
        {21, 'y', '\'', 80, 9, 'y'},
        {22, 'g', '\'', 140, 69, 'g'},  // from 22 on every key counts seven times
        {22, 'g', '\'', 140, 70, '\''},
        {47, '=', '$', 140, 69, '='},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "low " << c.low << " draw " << c.draw);
        GenFixture f(63, test::seed_for_draws({{c.sum, c.draw}}));
        f.student.key_weight.fill(0);
        f.student.key_weight[static_cast<std::size_t>(index_of(c.first))] = 10;
        f.student.key_weight[static_cast<std::size_t>(index_of(c.second))] = 10;
        EXPECT_EQ(pick_focus_key(f.gen, c.low, c.low < 47 ? 37 : 64), index_of(c.expected));
    }
    // Mastered keys count once.
    GenFixture f(63, test::seed_for_draws({{20, 10}}));
    f.student.key_weight.fill(0);
    f.student.key_weight[static_cast<std::size_t>(index_of('='))] = 10;
    f.student.key_weight[static_cast<std::size_t>(index_of('$'))] = 10;
    f.keys.mastered.set();
    EXPECT_EQ(pick_focus_key(f.gen, 47, 64), index_of('$'));
}

TEST(ChooseTemplate, NeverStartsASentenceBeforeItsKeysAreLearnt) {
    // The lowest key level at which each template can start a sentence; -1
    // for the ones only ever inserted into others.
    const int min_key_level[51] = {
        -1, -1, -1, -1, -1, 3,  8,  9,  9,  16, 16, 16, 15, 15, 15, 15, 16,
        16, 16, 16, 22, 34, 47, 37, 37, -1, 32, 32, 32, 32, 32, 32, 32, 37,
        37, 37, 37, 37, 37, 37, 29, 29, 29, 53, 48, 48, 33, 33, 30, 30, 62,
    };
    std::set<int> seen;
    for (int key_level = 3; key_level < 64; ++key_level) {
        for (std::uint16_t seed = 0; seed < 60; ++seed) {
            SCOPED_TRACE(testing::Message() << "key level " << key_level << " seed " << seed);
            GenFixture f(key_level, seed);
            // Weights and mastery scattered by the seed, the same way every run.
            std::mt19937 scatter(seed);
            for (auto& w : f.student.key_weight) w = static_cast<std::uint8_t>(scatter() % 256);
            for (std::size_t k = 0; k < KEY_COUNT; ++k) f.keys.mastered.set(k, scatter() % 2 != 0);
            for (int i = 0; i < 5; ++i) {
                const int t = choose_template(f.gen);
                ASSERT_TRUE(t >= 0 && t < 51) << t;
                EXPECT_NE(min_key_level[t], -1) << "template " << t;
                EXPECT_GE(key_level, min_key_level[t]) << "template " << t;
                seen.insert(t);
            }
        }
    }
    std::set<int> startable;
    for (int t = 0; t < 51; ++t) {
        if (min_key_level[t] >= 0) startable.insert(t);
    }
    EXPECT_EQ(seen, startable);
}

}  // namespace
}  // namespace kw
