// The terminal description queries: the type check made before the screen
// is taken, the colour count, the renderer's erase and repeat, and the key
// capabilities for the decoder.
#include "platform/term/terminfo.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

#include "platform/keys.h"

// Only the description's header: the screen library's own names the keys
// with macros that would replace the program's.
#include <term.h>

namespace kw {
namespace {

struct KeyCapability {
    const char* name;
    int code;
};

// The keypad's corners stand for the keys printed on them.
constexpr auto KeyCapabilities = std::to_array<KeyCapability>({
    {"kcuu1", KEY_UP},     {"kcud1", KEY_DOWN},   {"kcub1", KEY_LEFT},  {"kcuf1", KEY_RIGHT},
    {"khome", KEY_HOME},   {"kend", KEY_END},     {"kpp", KEY_PGUP},    {"knp", KEY_PGDN},
    {"kich1", KEY_INS},    {"kdch1", KEY_DEL},    {"kcbt", KEY_SHIFT_TAB}, {"kent", KEY_ENTER},
    {"ka1", KEY_HOME},     {"kc1", KEY_END},      {"ka3", KEY_PGUP},    {"kc3", KEY_PGDN},
    {"kf1", KEY_F1},       {"kf2", KEY_F1 + 1},   {"kf3", KEY_F1 + 2},  {"kf4", KEY_F1 + 3},
    {"kf5", KEY_F1 + 4},   {"kf6", KEY_F1 + 5},   {"kf7", KEY_F1 + 6},  {"kf8", KEY_F1 + 7},
    {"kf9", KEY_F1 + 8},   {"kf10", KEY_F10},     {"kf11", KEY_F11},    {"kf12", KEY_F12},
});

// A string capability, or null when the description lacks it.
const char* string_capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

}  // namespace

TerminalType terminal_type(const char* term) {
    if (term == nullptr || term[0] == '\0') return TerminalType::UNSET;
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != 0) return TerminalType::UNKNOWN;
    const char* cup = string_capability("cup");
    const bool addressable = cup != nullptr && tigetflag(const_cast<char*>("hc")) <= 0 &&
                             tigetflag(const_cast<char*>("gn")) <= 0;
    del_curterm(cur_term);
    cur_term = nullptr;
    return addressable ? TerminalType::USABLE : TerminalType::NO_CURSOR_ADDRESSING;
}

int terminal_colours() {
    const char* no_colour = std::getenv("NO_COLOR");
    if (no_colour != nullptr && no_colour[0] != '\0') return 0;
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != 0) return 0;
    const int colours = tigetnum(const_cast<char*>("colors"));
    del_curterm(cur_term);
    cur_term = nullptr;
    return colours >= 8 ? colours : 0;
}

TerminalFeatures terminal_features() {
    TerminalFeatures features;
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != 0) return features;
    features.erase_cells = string_capability("ech") != nullptr;
    features.repeat_cells = string_capability("rep") != nullptr;
    features.erase_in_colour = tigetflag(const_cast<char*>("bce")) > 0;
    del_curterm(cur_term);
    cur_term = nullptr;
    const char* term = std::getenv("TERM");
    return with_known_features(term != nullptr ? term : "", features);
}

TerminalFeatures with_known_features(std::string_view term, TerminalFeatures described) {
    if (term == "tmux" || term.starts_with("tmux-")) {
        described.erase_cells = true;
        described.repeat_cells = true;
        described.erase_in_colour = true;
    }
    return described;
}

std::vector<KeySequence> terminal_key_sequences() {
    std::vector<KeySequence> sequences;
    if (cur_term == nullptr) return sequences;
    for (const KeyCapability& key : KeyCapabilities) {
        if (const char* bytes = string_capability(key.name)) sequences.push_back(KeySequence{bytes, key.code});
    }
    return sequences;
}

}  // namespace kw
