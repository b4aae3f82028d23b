// The terminal key decoder: the escape-sequence tables of the terminals in
// common use (xterm and its followers, the Linux console, rxvt, screen and
// tmux), and the parsing of CSI and SS3 sequences as a whole.
#include "platform/key_decoder.h"

#include <array>
#include <charconv>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace kw {
namespace {

constexpr char ESC = '\x1B';
// No terminal sends a key as a CSI this long.
constexpr std::size_t CSI_MAX_BYTES = 32;
// X10 mouse reports: ESC [ M and three raw bytes.
constexpr std::size_t X10_MOUSE_BYTES = 6;

struct FinalKey {
    char final;
    int code;
};

// ESC [ letter, with or without parameters (modifiers are not told apart:
// Shift-Up is Up, as on the PC).
constexpr auto CsiLetterKeys = std::to_array<FinalKey>({
    {'A', KEY_UP},     {'B', KEY_DOWN},   {'C', KEY_RIGHT},  {'D', KEY_LEFT},       {'H', KEY_HOME},
    {'F', KEY_END},    {'Z', KEY_SHIFT_TAB}, {'P', KEY_F1},  {'Q', KEY_F1 + 1},     {'R', KEY_F1 + 2},
    {'S', KEY_F1 + 3},
});

// ESC O letter: cursor keys in application mode, F1-F4, and the numeric
// keypad in application mode, which sends its own codes for digits.
constexpr auto Ss3Keys = std::to_array<FinalKey>({
    {'A', KEY_UP},  {'B', KEY_DOWN},   {'C', KEY_RIGHT}, {'D', KEY_LEFT}, {'H', KEY_HOME}, {'F', KEY_END},
    {'P', KEY_F1},  {'Q', KEY_F1 + 1}, {'R', KEY_F1 + 2}, {'S', KEY_F1 + 3}, {'M', KEY_ENTER},
    {'p', '0'},     {'q', '1'},        {'r', '2'},       {'s', '3'},      {'t', '4'},      {'u', '5'},
    {'v', '6'},     {'w', '7'},        {'x', '8'},       {'y', '9'},      {'n', '.'},      {'l', ','},
    {'j', '*'},     {'k', '+'},        {'m', '-'},       {'o', '/'},      {'X', '='},
});

// The Linux console's ESC [ [ letter for F1-F5.
constexpr auto LinuxConsoleKeys = std::to_array<FinalKey>({
    {'A', KEY_F1}, {'B', KEY_F1 + 1}, {'C', KEY_F1 + 2}, {'D', KEY_F1 + 3}, {'E', KEY_F1 + 4},
});

struct NumberKey {
    int number;
    int code;
};

// ESC [ number ~ (VT220 editing and function keys; 7 and 8 are rxvt's Home
// and End).
constexpr auto CsiTildeKeys = std::to_array<NumberKey>({
    {1, KEY_HOME},      {2, KEY_INS},       {3, KEY_DEL},       {4, KEY_END},       {5, KEY_PGUP},
    {6, KEY_PGDN},      {7, KEY_HOME},      {8, KEY_END},       {11, KEY_F1},       {12, KEY_F1 + 1},
    {13, KEY_F1 + 2},   {14, KEY_F1 + 3},   {15, KEY_F1 + 4},   {17, KEY_F1 + 5},   {18, KEY_F1 + 6},
    {19, KEY_F1 + 7},   {20, KEY_F1 + 8},   {21, KEY_F10},      {23, KEY_F11},      {24, KEY_F12},
});

template <std::size_t N>
std::optional<int> final_key(const std::array<FinalKey, N>& table, char final) {
    for (const FinalKey& key : table) {
        if (key.final == final) return key.code;
    }
    return std::nullopt;
}

ParsedKey key(int code, std::size_t length) { return {KeyParse::KEY, code, length}; }
ParsedKey dropped(std::size_t length) { return {KeyParse::DROPPED, 0, length}; }
ParsedKey incomplete() { return {KeyParse::INCOMPLETE, 0, 0}; }

bool is_parameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(char c) { return c >= 0x40 && c <= 0x7E; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first number of a parameter text such as "15" or "1;5", or -1.
int first_parameter(std::string_view parameters) {
    int value = -1;
    const auto [end, error] = std::from_chars(parameters.data(), parameters.data() + parameters.size(), value);
    if (error != std::errc{} || (end != parameters.data() + parameters.size() && *end != ';')) return -1;
    return value;
}

ParsedKey csi_key(std::string_view parameters, char final, std::size_t length) {
    // A private marker (<, =, >, ?) starts reports: SGR mouse, device
    // attributes. None of them is a key.
    if (!parameters.empty() && parameters[0] >= 0x3C) return dropped(length);
    if (final == '~') {
        const int number = first_parameter(parameters);
        for (const NumberKey& entry : CsiTildeKeys) {
            if (entry.number == number) return key(entry.code, length);
        }
        return dropped(length);
    }
    if (const auto code = final_key(CsiLetterKeys, final)) return key(*code, length);
    return dropped(length);
}

// bytes begins with ESC [.
ParsedKey parse_csi(std::string_view bytes, bool more_may_follow) {
    if (bytes.size() == 2) return more_may_follow ? incomplete() : key(KEY_ESC, 1);
    if (bytes[2] == 'M') {
        if (bytes.size() >= X10_MOUSE_BYTES) return dropped(X10_MOUSE_BYTES);
        return more_may_follow ? incomplete() : dropped(bytes.size());
    }
    if (bytes[2] == '[') {
        if (bytes.size() == 3) return more_may_follow ? incomplete() : dropped(3);
        if (const auto code = final_key(LinuxConsoleKeys, bytes[3])) return key(*code, 4);
        return dropped(is_final(bytes[3]) ? 4 : 3);
    }
    std::size_t at = 2;
    while (at < bytes.size() && is_parameter(bytes[at])) ++at;
    const std::size_t parameters_end = at;
    while (at < bytes.size() && is_intermediate(bytes[at])) ++at;
    // A sequence is taken to its final byte however long it is; one that
    // never ends is let go once it is longer than any key's.
    if (at == bytes.size()) return more_may_follow && at < CSI_MAX_BYTES ? incomplete() : dropped(at);
    // Anything else breaks the sequence off; it is a key of its own.
    if (!is_final(bytes[at])) return dropped(at);
    if (parameters_end != at) return dropped(at + 1);
    return csi_key(bytes.substr(2, parameters_end - 2), bytes[at], at + 1);
}

// bytes begins with ESC O.
ParsedKey parse_ss3(std::string_view bytes, bool more_may_follow) {
    std::size_t at = 2;
    while (at < bytes.size() && is_parameter(bytes[at])) ++at;
    if (at == bytes.size()) {
        if (more_may_follow) return incomplete();
        // ESC O alone is Alt with the letter O.
        return at == 2 ? key(alt_letter_code('O'), 2) : dropped(at);
    }
    if (!is_final(bytes[at])) return dropped(at);
    if (const auto code = final_key(Ss3Keys, bytes[at])) return key(*code, at + 1);
    return dropped(at + 1);
}

ParsedKey parse_escape(std::string_view bytes, bool more_may_follow) {
    if (bytes.size() == 1) return more_may_follow ? incomplete() : key(KEY_ESC, 1);
    const char second = bytes[1];
    if (second == '[') return parse_csi(bytes, more_may_follow);
    if (second == 'O') return parse_ss3(bytes, more_may_follow);
    if (is_letter(second)) return key(alt_letter_code(second), 2);
    // Esc and then some other key: Esc, and that key on its own.
    return key(KEY_ESC, 1);
}

// The code-page-437 glyph of a typed character beyond ASCII, if it has one.
std::optional<int> glyph_of(char32_t code_point) {
    for (int glyph = 128; glyph < 256; ++glyph) {
        if (cp437_to_unicode(static_cast<std::uint8_t>(glyph)) == code_point) return glyph;
    }
    return std::nullopt;
}

ParsedKey parse_utf8(std::string_view bytes, bool more_may_follow) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t code_point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code_point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code_point = lead & 0x07;
    } else {
        return dropped(1);
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) return more_may_follow ? incomplete() : dropped(i);
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return dropped(i);
        code_point = code_point << 6 | (next & 0x3F);
    }
    if (const auto glyph = glyph_of(code_point)) return key(*glyph, length);
    return dropped(length);
}

// The longest sequence of the terminal's own that bytes begins with, or
// INCOMPLETE when bytes could still become one.
std::optional<ParsedKey> parse_extra(std::string_view bytes, bool more_may_follow,
                                     std::span<const KeySequence> extra) {
    std::optional<ParsedKey> best;
    bool prefix = false;
    for (const KeySequence& sequence : extra) {
        if (bytes.starts_with(sequence.bytes)) {
            if (!best || best->length < sequence.bytes.size()) best = key(sequence.code, sequence.bytes.size());
        } else if (std::string_view(sequence.bytes).starts_with(bytes)) {
            prefix = true;
        }
    }
    if (prefix && more_may_follow) return incomplete();
    return best;
}

}  // namespace

int escape_delay_ms(const char* text) {
    if (text == nullptr || text[0] == '\0') return ESC_DELAY_DEFAULT_MS;
    const std::string_view digits = text;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size() || value < 0 || value > ESC_DELAY_MAX_MS)
        return ESC_DELAY_DEFAULT_MS;
    return value;
}

ParsedKey parse_key(std::string_view bytes, bool more_may_follow, std::span<const KeySequence> extra) {
    const char first = bytes[0];
    if (first == ESC) {
        if (const auto own = parse_extra(bytes, more_may_follow, extra)) return *own;
        return parse_escape(bytes, more_may_follow);
    }
    if (first == '\x7F') return key(KEY_BACKSPACE, 1);
    if (static_cast<unsigned char>(first) < 0x80) return key(static_cast<unsigned char>(first), 1);
    return parse_utf8(bytes, more_may_follow);
}

void KeyDecoder::add_sequence(std::string bytes, int code) {
    if (bytes.size() < 2 || bytes[0] != ESC) return;
    extra_.push_back(KeySequence{std::move(bytes), code});
}

std::vector<int> KeyDecoder::feed(std::string_view bytes, std::int64_t now_ms) {
    if (!bytes.empty()) {
        held_.append(bytes);
        last_byte_ms_ = now_ms;
    }
    const bool more_may_follow = now_ms - last_byte_ms_ < escape_delay_ms_;
    std::vector<int> keys;
    std::size_t at = 0;
    while (at < held_.size()) {
        const ParsedKey parsed = parse_key(std::string_view(held_).substr(at), more_may_follow, extra_);
        if (parsed.kind == KeyParse::INCOMPLETE) break;
        if (parsed.kind == KeyParse::KEY) keys.push_back(parsed.code);
        at += parsed.length;
    }
    held_.erase(0, at);
    return keys;
}

std::optional<std::int64_t> KeyDecoder::deadline_ms() const {
    if (held_.empty()) return std::nullopt;
    return last_byte_ms_ + escape_delay_ms_;
}

}  // namespace kw
