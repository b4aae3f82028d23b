// The decoded keys' queue the terminal and the page share: keys in the
// order typed, none while the program is held, and a wait cut short where
// a lone Esc must be decided, on both sides of the escape delay.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/key_input.h"
#include "platform/keys.h"

namespace kw {
namespace {

std::vector<int> take_all(KeyInput& keys) {
    std::vector<int> taken;
    while (keys.key_waiting()) taken.push_back(keys.take());
    return taken;
}

TEST(KeyInput, KeysComeInTheOrderTypedAndNoneWhileHeld) {
    KeyInput keys(100);
    EXPECT_FALSE(keys.key_waiting());
    EXPECT_EQ(keys.next(), KEY_NONE);
    keys.feed("ab", 0);
    keys.feed("c\x1b[A", 5, true);
    keys.feed("d\x1b[B", 10);
    EXPECT_EQ(keys.next(), 'a');
    EXPECT_EQ(keys.next(), 'a');
    EXPECT_EQ(take_all(keys), (std::vector<int>{'a', 'b', 'd', KEY_DOWN}));
    EXPECT_EQ(keys.next(), KEY_NONE);
}

TEST(KeyInput, TheTerminalsOwnSequencesAreKeys) {
    KeyInput keys;
    keys.add_sequences({{"\x1b[G", '5'}, {"\x1b[11^", KEY_F1}});
    keys.feed("\x1b[G\x1b[11^", 0);
    EXPECT_EQ(take_all(keys), (std::vector<int>{'5', KEY_F1}));
}

TEST(KeyInput, AWaitEndsWhenAHeldEscMustBeDecided) {
    KeyInput keys(100);
    // Nothing held back: the wait keeps its own limit.
    EXPECT_EQ(keys.wait_limit_ms(-1, 0), -1);
    EXPECT_EQ(keys.wait_limit_ms(500, 0), 500);

    keys.feed("\x1b", 1000);
    EXPECT_FALSE(keys.key_waiting());
    struct Case {
        std::int64_t timeout_ms;
        std::int64_t now_ms;
        std::int64_t expected;
    };
    const Case cases[] = {
        {-1, 1000, 100},  // no limit of its own: until the Esc is decided
        {500, 1000, 100},
        {50, 1000, 50},  // its own limit comes first
        {500, 1060, 40},
        {500, 1099, 1},
        {500, 1100, 0},  // the delay is up: no waiting at all
        {500, 1300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeout_ms << " at " << c.now_ms);
        EXPECT_EQ(keys.wait_limit_ms(c.timeout_ms, c.now_ms), c.expected);
    }

    // One millisecond short of the delay the Esc still waits for its sequence;
    // at the delay it is Esc on its own.
    keys.feed("", 1099);
    EXPECT_FALSE(keys.key_waiting());
    keys.feed("", 1100);
    EXPECT_EQ(take_all(keys), (std::vector<int>{KEY_ESC}));
    EXPECT_EQ(keys.wait_limit_ms(-1, 1100), -1);
}

}  // namespace
}  // namespace kw
