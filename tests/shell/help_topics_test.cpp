// Finding the help topics by their end markers, and the installed help file
// itself: every topic where its menu expects it, beginning with the words
// that menu's help starts with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "shell/help_topics.h"
#include "shell/installed_files.h"

namespace kw {
namespace {

std::span<const std::uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(HelpTopicOffsets, TopicsBeginAfterEachEndMarkerThatBeginsAWord) {
    struct Case {
        const char* name;
        std::string text;
        std::uint64_t topic1, topic2, topic3;
    };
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
        EXPECT_EQ(offsets[9], c.topic3);
    }
}

std::string_view installed_help_file() {
    for (const InstalledFile& file : installed_files()) {
        if (std::strcmp(file.name, "KW.HLP") == 0)
            return {reinterpret_cast<const char*>(file.data), file.size};
    }
    ADD_FAILURE() << "KW.HLP is not installed";
    return {};
}

// Guards the help text against an edit that moves, merges or empties a
// topic: each screen's topic must open with its own subject.
TEST(InstalledHelpFile, EveryTopicOpensWithTheWordsItsScreenExpects) {
    const char* const first_words[HELP_TOPIC_COUNT] = {
        "Welcome to Keywright IV!",
        "The Lessons Menu teaches the keys.",
        "The Tests Menu measures your typing.",
        "The Reports Menu shows how you are doing.",
        "The Options Menu changes the settings",
        "The instructor's Main Menu is where a teacher",
        "The Main Menu is where every session starts.",
        "The Game Menu plays Glyph Raiders",
        "The instructor's Reports Menu shows the results",
        "The files of Keywright IV",
    };
    const std::string_view text = installed_help_file();
    const HelpTopicOffsets offsets = help_topic_offsets(bytes(text));
    for (int topic = 0; topic < HELP_TOPIC_COUNT; ++topic) {
        SCOPED_TRACE(topic);
        const std::size_t at = offsets[static_cast<std::size_t>(topic)];
        ASSERT_LT(at, text.size());
        // A first byte of 1 would mark an encrypted text.
        EXPECT_NE(text[at], '\x01');
        const std::size_t start = text.find_first_not_of(" \r\n\t", at);
        ASSERT_NE(start, std::string_view::npos);
        EXPECT_EQ(text.substr(start, std::strlen(first_words[topic])), first_words[topic]);
    }
}

}  // namespace
}  // namespace kw
