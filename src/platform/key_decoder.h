// Turns the bytes a terminal sends into the program's key codes: characters
// in UTF-8, Esc on its own, Esc with a letter as Alt, and the escape
// sequences of arrows, editing and function keys. Sequences the program has
// no key for (mouse reports, focus reports, answers to queries) are taken
// whole and dropped, so that their tails never arrive as typed keys. Pure:
// bytes and the times they arrived go in, keys come out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// How long an Esc waits for the rest of a sequence before it counts as Esc
// alone. Remote links split sequences by far more than a local terminal
// does, so this is what terminal programs use over networks.
inline constexpr int ESC_DELAY_DEFAULT_MS = 100;
inline constexpr int ESC_DELAY_MAX_MS = 10000;

// The escape delay given by the text of the ESCDELAY variable (milliseconds),
// or the default when it is unset or not a number from 0 to ESC_DELAY_MAX_MS.
int escape_delay_ms(const char* text);

// A sequence a particular terminal sends for a key, besides the usual ones.
struct KeySequence {
    std::string bytes;
    int code = 0;
};

enum class KeyParse {
    KEY,         // a key: code, made of length bytes
    DROPPED,     // length bytes that make no key
    INCOMPLETE,  // the start of a sequence whose rest may still come
};

struct ParsedKey {
    KeyParse kind = KeyParse::INCOMPLETE;
    int code = 0;
    std::size_t length = 0;
};

// The key at the start of bytes, which is not empty. When more_may_follow is
// false nothing more is coming soon, and a sequence cut short is decided
// from what is there: Esc alone is Esc, a cut-off sequence is dropped.
ParsedKey parse_key(std::string_view bytes, bool more_may_follow, std::span<const KeySequence> extra = {});

// Holds the bytes of a sequence that is not yet complete and decides it when
// the escape delay has passed since its last byte.
class KeyDecoder {
public:
    explicit KeyDecoder(int escape_delay_ms = ESC_DELAY_DEFAULT_MS) : escape_delay_ms_(escape_delay_ms) {}

    // Adds a sequence from the terminal's description; only sequences that
    // begin with Esc are kept, as every other byte is a key of its own.
    void add_sequence(std::string bytes, int code);
    // Takes the bytes read at now_ms (none when the caller only lets time
    // pass) and returns the keys that are complete.
    std::vector<int> feed(std::string_view bytes, std::int64_t now_ms);
    // The time at which bytes held back become a decision, if any are held.
    std::optional<std::int64_t> deadline_ms() const;

private:
    int escape_delay_ms_;
    std::string held_;
    std::int64_t last_byte_ms_ = 0;
    std::vector<KeySequence> extra_;
};

}  // namespace kw
