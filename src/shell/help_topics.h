// The topics of the help file: which topic each screen shows, and where
// each one starts. The topics stand one after another, each ended by a word
// beginning with "^", so they are found in the file itself and an edited
// help text can never leave a topic pointing into the middle of another.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kw {

class Files;

inline constexpr int HELP_TOPIC_COUNT = 10;

enum HelpTopic : int {
    HELP_INTRODUCTION = 0,
    HELP_LESSONS_MENU = 1,
    HELP_TESTS_MENU = 2,
    HELP_REPORTS_MENU = 3,
    HELP_OPTIONS_MENU = 4,
    HELP_INSTRUCTOR_MAIN_MENU = 5,
    HELP_MAIN_MENU = 6,
    HELP_GAME_MENU = 7,
    HELP_INSTRUCTOR_REPORTS_MENU = 8,
    HELP_FILES = 9,  // for the teacher: after the instructor's Main Menu help
};

using HelpTopicOffsets = std::array<std::uint64_t, HELP_TOPIC_COUNT>;

// Byte offsets of the topics in the help file's text: topic 0 at the start,
// topic n just after the n-th "^" that begins a word. A topic the text has
// no end marker for starts at the end of the text and reads as empty.
HelpTopicOffsets help_topic_offsets(std::span<const std::uint8_t> text);
// Where topic starts in the help file in files; nothing when the file
// cannot be read.
std::optional<std::uint64_t> help_topic_offset(const Files& files, HelpTopic topic);

// Where a topic starts in the help file and, when the file cannot show it,
// why, for the user: larger than any help file, or cut off or overwritten
// before the topic's end mark (damage is empty when the topic is whole).
struct HelpTopicPlace {
    std::uint64_t offset = 0;
    std::optional<std::string> damage;
};
// Both from one read of the help file in files; nothing when the file
// cannot be read.
std::optional<HelpTopicPlace> find_help_topic(const Files& files, HelpTopic topic);

}  // namespace kw
