// The random source and the weighted choice of learnt keys: the generator's
// exact sequence, learnt and unlearnt keys, and the weight walk and the gate
// on both sides of their boundaries.
#include <gtest/gtest.h>

#include "textgen/random.h"
#include "textgen/student_keys.h"
#include "textgen_test_support.h"

namespace kw {
namespace {

TEST(RandBelow, FollowsTheGeneratorBitForBit) {
    struct Step {
        std::uint32_t n;
        std::uint16_t seed_after;
        std::uint32_t result;
    };
    const Step steps[] = {{100, 8358, 12}, {100, 19703, 29}, {7, 55932, 5},
                          {65535, 48837, 48639}, {0, 15522, 0}, {1000, 34083, 519}};
    std::uint16_t seed = 12345;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "n " << step.n);
        EXPECT_EQ(rand_below(seed, step.n), step.result);
        EXPECT_EQ(seed, step.seed_after);
    }
    seed = 0;
    EXPECT_EQ(rand_below(seed, 256), 54u);  // 13849 / 256
    EXPECT_EQ(seed, 13849);
}

TEST(KeyLearnt, CoversKeysUpToTheKeyLevelInEitherCase) {
    test::GenFixture f(8, 1);  // a s d f j k l ; e
    struct Case {
        char c;
        bool learnt;
    };
    const Case cases[] = {{'a', true},  {'A', true},  {' ', true},   {';', true}, {'e', true},
                          {'E', true},  {'i', false}, {'I', false},  {'.', false}, {'\\', false},
                          {'`', false}, {'|', false}, {'~', false},  {'\t', false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "char code " << static_cast<int>(c.c));
        EXPECT_EQ(key_learnt(f.keys, c.c), c.learnt);
    }
}

TEST(PickLearntChar, WalksTheWeightsUpToTheDraw) {
    // a and s weigh 100 each: a draw of 0-100 gives "a", 101-199 gives "s".
    struct Case {
        int draw;
        char expected;
    };
    const Case cases[] = {{0, 'a'}, {100, 'a'}, {101, 's'}, {199, 's'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw);
        test::GenFixture f(3, test::seed_for_draws({{200, c.draw}}));
        EXPECT_EQ(pick_learnt_char(f.keys, "as"), c.expected);
    }
}

TEST(PickLearntChar, OffersOnlyLearntKeysAndDrawsNothingWithoutOne) {
    for (std::uint16_t seed = 0; seed < 200; ++seed) {
        test::GenFixture f(3, seed);
        EXPECT_EQ(pick_learnt_char(f.keys, "eai"), 'a') << "seed " << seed;
    }
    test::GenFixture f(3, 77);
    EXPECT_EQ(pick_learnt_char(f.keys, "eit"), 0);
    EXPECT_EQ(pick_learnt_char(f.keys, ""), 0);
    EXPECT_EQ(f.student.rand_seed, 77);
}

TEST(PickLearntChar, ZeroWeightKeyIsTakenOnlyByADrawOfZeroWhenFirst) {
    struct Case {
        int draw;
        char expected;
    };
    // a weighs 0 and comes first; s weighs 100.
    const Case cases[] = {{0, 'a'}, {1, 's'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw);
        test::GenFixture f(3, test::seed_for_draws({{100, c.draw}}));
        f.student.key_weight[0] = 0;
        EXPECT_EQ(pick_learnt_char(f.keys, "as"), c.expected);
    }
}

TEST(PickLearntCharGated, PassesWhenTheWeightReachesTheGateDraw) {
    struct Case {
        int weight;
        int gate;  // the draw of 0-126
        char expected;
    };
    const Case cases[] = {
        {50, 50, 'a'},   {50, 51, 0},  // the weight must reach the gate
        {0, 0, 'a'},     {0, 1, 0},    // weight 0 passes a gate of 0 only
        {126, 126, 'a'},               // 126 and more always pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << " gate " << c.gate);
        test::GenFixture f(3, test::seed_for_draws({{1, -1}, {127, c.gate}}));
        f.student.key_weight[0] = static_cast<std::uint8_t>(c.weight);
        EXPECT_EQ(pick_learnt_char_gated(f.keys, "a"), c.expected);
    }
}

}  // namespace
}  // namespace kw
