// The model student of the drill samples: the letters learnt among the keys
// so far, capitals once past the semicolon, even weights.
#include <gtest/gtest.h>

#include "textgen/sample_student.h"

namespace kw {
namespace {

TEST(SampleStudent, LearnsTheLettersAmongTheKeysInOrder) {
    struct Case {
        int key_level;
        int letter_level;
        bool caps_on;
    };
    const Case cases[] = {{3, 0, false},  {4, 1, false},  {7, 3, false},  {8, 4, true},  {11, 6, true},
                          {15, 9, true},  {16, 10, true}, {28, 22, true}, {63, 22, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key level " << c.key_level);
        SampleStudent s = make_sample_student(c.key_level, 7);
        EXPECT_EQ(s.letter_level, c.letter_level);
        EXPECT_EQ(s.caps_on, c.caps_on);
        EXPECT_EQ(s.letter_weight_sum, 100 * (c.letter_level + 4));
        EXPECT_EQ(s.rand_seed, 7);
    }
}

}  // namespace
}  // namespace kw
