// Finding the help topics by their end markers. The installed help file's
// topics are checked on their screens (help_screen_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/help_topics.h"

namespace kw {
namespace {

// Runs help_topic_offsets on short texts in memory and checks the byte at which each topic begins.
// The span from bytes only views the string, so the text must outlive it.
std::span<const std::uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(HelpTopicOffsets, TopicsBeginAfterEachEndMarkerThatBeginsAWord) {
    struct Case {
        const char* name;
        std::string text;
        std::uint64_t topic1, topic2, topic3;
    };
    // In the first text the carets are bytes 5 and 13, so topics 1 and 2 begin at 6 and 14, and
    // topic 3 at the length, 21.
    const Case cases[] = {
        {"markers on lines of their own", "one\r\n^\r\ntwo\r\n^\r\nthree", 6, 14, 21},
        {"a marker ending a line of text", "one two ^\nthree ^ four", 9, 17, 22},
        {"a caret inside a word is text", "x^y one ^two", 9, 12, 12},
        {"a text with fewer markers ends every later topic", "only ^", 6, 6, 6},
        {"a carriage return alone is no blank", "one\r^ two ^", 11, 11, 11},
        {"nothing after Ctrl-Z is read", "one ^ two \x1a ^ three ^", 5, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HelpTopicOffsets offsets = help_topic_offsets(bytes(c.text));
        EXPECT_EQ(offsets[0], 0U);
        EXPECT_EQ(offsets[1], c.topic1);
        EXPECT_EQ(offsets[2], c.topic2);
        EXPECT_EQ(offsets[3], c.topic3);
        // No text has more than two markers that count, so topic 9 shares topic 3's offset.
        EXPECT_EQ(offsets[9], c.topic3);
    }
}

}  // namespace
}  // namespace kw
