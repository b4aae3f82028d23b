// The model student of the drill samples: the letters learnt among the keys
// so far in its layout's order, capitals once past the home keys, even weights.
#include <gtest/gtest.h>

#include "textgen/sample_student.h"

namespace kw {
namespace {

TEST(SampleStudent, LearnsTheLettersAmongTheKeysInOrder) {
    struct Case {
        const Layout& layout;
        int key_level;
        int letter_level;
        bool caps_on;
    };
    const Case cases[] = {
        {QwertyLayout, 3, 0, false},  {QwertyLayout, 4, 1, false},   {QwertyLayout, 7, 3, false},
        {QwertyLayout, 8, 4, true},   {QwertyLayout, 11, 6, true},   {QwertyLayout, 15, 9, true},
        {QwertyLayout, 16, 10, true}, {QwertyLayout, 28, 22, true},  {QwertyLayout, 63, 22, true},
        {DvorakLayout, 7, 4, false},  {DvorakLayout, 8, 4, true},    {DvorakLayout, 10, 6, true},
        {DvorakLayout, 28, 22, true}, {ColemakLayout, 7, 4, false},  {ColemakLayout, 8, 4, true},
        {ColemakLayout, 9, 5, true},  {ColemakLayout, 28, 22, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << " key level " << c.key_level);
        SampleStudent s = make_sample_student(c.layout, c.key_level, 7);
        EXPECT_EQ(s.letter_level, c.letter_level);
        EXPECT_EQ(s.caps_on, c.caps_on);
        EXPECT_EQ(s.letter_weight_sum, 100 * (c.letter_level + 4));
        EXPECT_EQ(s.rand_seed, 7);
    }
}

}  // namespace
}  // namespace kw
