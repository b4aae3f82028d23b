// Finding the topics of the help file by their end markers.
#include "shell/help_topics.h"

#include "platform/files.h"
#include "shell/startup.h"
#include "textgen/text_reader.h"

namespace kw {
namespace {

constexpr std::uint8_t TOPIC_END = '^';
// As the reader sees the text: every byte up to the blank is whitespace
// between words, carriage returns and NUL bytes are not there at all, and
// Ctrl-Z ends the text.
constexpr std::uint8_t LAST_WHITESPACE = ' ';
constexpr std::uint8_t END_OF_TEXT = 26;

bool unseen(std::uint8_t byte) { return byte == '\r' || byte == 0; }

// The topics are looked for this far into the help file; ours is a few
// tens of kilobytes.
constexpr std::size_t HELP_FILE_SCANNED_BYTES = MAX_TEXT_FILE_BYTES;

// The end of the text as the reader sees it.
std::size_t text_end(std::span<const std::uint8_t> text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != END_OF_TEXT) ++end;
    return end;
}

// Calls mark with the offset of each topic end mark in the text, at most
// HELP_TOPIC_COUNT of them.
template <typename Mark>
void each_end_mark(std::span<const std::uint8_t> text, Mark mark) {
    const std::size_t end = text_end(text);
    int marks = 0;
    bool word_start = true;
    for (std::size_t i = 0; i < end && marks < HELP_TOPIC_COUNT; ++i) {
        const std::uint8_t byte = text[i];
        if (unseen(byte)) continue;
        if (word_start && byte == TOPIC_END) {
            mark(i);
            ++marks;
        }
        word_start = byte <= LAST_WHITESPACE;
    }
}

}  // namespace

HelpTopicOffsets help_topic_offsets(std::span<const std::uint8_t> text) {
    HelpTopicOffsets offsets{};
    offsets.fill(text_end(text));
    offsets[0] = 0;
    std::size_t topic = 1;
    each_end_mark(text, [&](std::size_t at) {
        if (topic < offsets.size()) offsets[topic++] = at + 1;
    });
    return offsets;
}

namespace {

std::uint64_t offset_in(const FileContents& contents, HelpTopic topic) {
    const std::uint64_t at = help_topic_offsets(contents.bytes)[static_cast<std::size_t>(topic)];
    // A topic not found in what was looked at reads as empty.
    return at == contents.bytes.size() ? contents.size_bytes : at;
}

std::optional<std::string> damage_in(const FileContents& contents, HelpTopic topic) {
    if (contents.size_bytes > HELP_FILE_SCANNED_BYTES) return "it is larger than 1 MiB";
    int marks = 0;
    each_end_mark(contents.bytes, [&](std::size_t) { ++marks; });
    if (marks <= static_cast<int>(topic))
        return "it ends before this topic does";
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> help_topic_offset(const Files& files, HelpTopic topic) {
    const auto contents = files.read_file(HELP_FILE_NAME, HELP_FILE_SCANNED_BYTES);
    if (!contents) return std::nullopt;
    return offset_in(*contents, topic);
}

std::optional<HelpTopicPlace> find_help_topic(const Files& files, HelpTopic topic) {
    const auto contents = files.read_file(HELP_FILE_NAME, HELP_FILE_SCANNED_BYTES);
    if (!contents) return std::nullopt;
    return HelpTopicPlace{offset_in(*contents, topic), damage_in(*contents, topic)};
}

}  // namespace kw
