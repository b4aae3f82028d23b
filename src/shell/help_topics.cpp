// Finding the topics of the help file by their end markers.
#include "shell/help_topics.h"

#include "platform/files.h"
#include "shell/startup.h"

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
constexpr std::size_t HELP_FILE_SCANNED_BYTES = std::size_t{1} << 20;

}  // namespace

HelpTopicOffsets help_topic_offsets(std::span<const std::uint8_t> text) {
    HelpTopicOffsets offsets{};
    std::size_t end = 0;
    while (end < text.size() && text[end] != END_OF_TEXT) ++end;
    offsets.fill(end);
    offsets[0] = 0;
    int topic = 1;
    bool word_start = true;
    for (std::size_t i = 0; i < end && topic < HELP_TOPIC_COUNT; ++i) {
        const std::uint8_t byte = text[i];
        if (unseen(byte)) continue;
        if (word_start && byte == TOPIC_END) offsets[static_cast<std::size_t>(topic++)] = i + 1;
        word_start = byte <= LAST_WHITESPACE;
    }
    return offsets;
}

std::optional<std::uint64_t> help_topic_offset(const Files& files, HelpTopic topic) {
    const auto contents = files.read_file(HELP_FILE_NAME, HELP_FILE_SCANNED_BYTES);
    if (!contents) return std::nullopt;
    const std::uint64_t at = help_topic_offsets(contents->bytes)[static_cast<std::size_t>(topic)];
    // A topic not found in what was looked at reads as empty.
    return at == contents->bytes.size() ? contents->size_bytes : at;
}

}  // namespace kw
