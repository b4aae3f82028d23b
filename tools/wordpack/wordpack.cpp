// wordpack: the build-time packer for the drill word list. It reads the
// readable list (data/words.txt), works out each entry's letter level, checks
// every limit the run-time picker relies on, and writes a C++ file holding the
// block index and the 5-bit packed body declared in textgen/word_list_data.h.
// It also checks the list against the templates: every group a template can
// ask for at a key level needs an entry by that key level's letter level.
// Any fault stops the build with the file and line at fault. Each keyboard
// layout gets a list of its own: the shared groups with a file of the
// layout's own (its home-key group and a few words its first letters need),
// the letter levels and the checks under that layout's order.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/key_order.h"
#include "base/layout.h"
#include "textgen/template_reach.h"

namespace kw {
namespace {

constexpr int GROUP_COUNT = 46;
constexpr int LEVEL_COUNT = 23;
constexpr std::size_t MAX_BLOCK_ENTRIES = 31;
constexpr std::size_t MAX_ENTRY_CHARS = 31;
constexpr std::size_t MAX_BODY_BYTES = 65536;  // offsets are 16-bit

constexpr std::uint8_t CODE_SPACE = 0;
constexpr std::uint8_t CODE_HYPHEN = 27;
constexpr std::uint8_t CODE_FULL_STOP = 30;
constexpr int CODE_BITS = 5;

// The letters in the layout's teaching order share level 0 for the first
// four, taught together; every later letter adds one level.
constexpr int SHARED_FIRST_LETTERS = 4;

// The source files: the word list every layout shares, and the layout's own.
constexpr int WORD_LIST_FILE = 0;
constexpr int LAYOUT_FILE = 1;

// A line of one of the source files.
struct Place {
    int file = WORD_LIST_FILE;
    int line = 0;
};

struct Entry {
    std::string text;
    Place place;
    int level = 0;
};

struct Group {
    Place header;  // line 0 while the header has not been seen
    std::vector<Entry> entries;
};

using WordGroups = std::array<Group, GROUP_COUNT>;

// Group numbers are ints, as the source file and the messages count them.
Group& group_at(WordGroups& groups, int g) { return groups[static_cast<std::size_t>(g)]; }
const Group& group_at(const WordGroups& groups, int g) { return groups[static_cast<std::size_t>(g)]; }

class Diagnostics {
public:
    explicit Diagnostics(std::vector<std::string> paths) : paths_(std::move(paths)) {}

    void at(Place place, const std::string& message) {
        std::cerr << path(place.file) << ':' << place.line << ": error: " << message << '\n';
        ++error_count_;
    }

    void whole_file(int file, const std::string& message) {
        std::cerr << path(file) << ": error: " << message << '\n';
        ++error_count_;
    }

    [[nodiscard]] const std::string& path(int file) const { return paths_[static_cast<std::size_t>(file)]; }
    [[nodiscard]] int error_count() const { return error_count_; }

private:
    std::vector<std::string> paths_;
    int error_count_ = 0;
};

// Level of a letter: its place in the teaching order, the first four counting as 0.
int letter_level(const Layout& layout, char letter) {
    const auto position = static_cast<int>(letter_order(layout).find(letter));
    return position < SHARED_FIRST_LETTERS ? 0 : position - (SHARED_FIRST_LETTERS - 1);
}

// An entry sits at the level of its latest-taught letter; the space, hyphen and
// full stop do not count because the picker drops them while they are unlearnt.
int entry_level(const Layout& layout, std::string_view text) {
    int level = 0;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            level = std::max(level, letter_level(layout, c));
        }
    }
    return level;
}

std::uint8_t char_code(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<std::uint8_t>(c - 'a' + 1);
    }
    if (c == '-') {
        return CODE_HYPHEN;
    }
    if (c == '.') {
        return CODE_FULL_STOP;
    }
    return CODE_SPACE;
}

bool is_entry_char(char c) {
    return (c >= 'a' && c <= 'z') || c == ' ' || c == '-' || c == '.';
}

std::string_view trim_right(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// "[group N] role" -> N, or -1 when the line is not a well-formed header.
int parse_group_header(std::string_view line) {
    constexpr std::string_view prefix = "[group ";
    if (line.substr(0, prefix.size()) != prefix) {
        return -1;
    }
    std::size_t pos = prefix.size();
    int number = 0;
    std::size_t digits = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && digits < 3) {
        number = number * 10 + (line[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0 || pos >= line.size() || line[pos] != ']') {
        return -1;
    }
    return number;
}

// The entry in double quotes, for messages.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(text);
    result += '"';
    return result;
}

void check_entry(std::string_view text, Place place, Diagnostics& diag) {
    for (const char c : text) {
        if (!is_entry_char(c)) {
            std::ostringstream message;
            message << "character '" << c << "' in \"" << text
                    << "\"; entries hold only a-z, space, hyphen and full stop";
            diag.at(place, message.str());
            return;
        }
    }
    if (text.size() > MAX_ENTRY_CHARS) {
        diag.at(place, quoted(text) + " is " + std::to_string(text.size()) +
                           " characters; the limit is " + std::to_string(MAX_ENTRY_CHARS));
    }
    // A leading full stop would end the entry before it starts while the full
    // stop is unlearnt, and a leading hyphen or space would type as a blank.
    if (text.front() < 'a' || text.front() > 'z') {
        diag.at(place, quoted(text) + " must start with a letter");
    }
    if (text.find("  ") != std::string_view::npos) {
        diag.at(place, "double space in " + quoted(text));
    }
    if (text.back() == '-') {
        diag.at(place, quoted(text) + " ends with a hyphen");
    }
}

void read_word_source(std::istream& in, int file, const Layout& layout, WordGroups& groups,
                      Diagnostics& diag) {
    std::string raw;
    Place place{file, 0};
    Group* current = nullptr;
    while (std::getline(in, raw)) {
        ++place.line;
        const std::string_view line = trim_right(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const int number = parse_group_header(line);
            if (number < 0) {
                diag.at(place, "malformed header; expected \"[group N] role\"");
                current = nullptr;
            } else if (number >= GROUP_COUNT) {
                diag.at(place, "group " + std::to_string(number) + " is out of range 0 to " +
                                   std::to_string(GROUP_COUNT - 1));
                current = nullptr;
            } else if (group_at(groups, number).header.line != 0) {
                diag.at(place, "group " + std::to_string(number) + " already started at line " +
                                   std::to_string(group_at(groups, number).header.line));
                current = nullptr;
            } else {
                current = &group_at(groups, number);
                current->header = place;
            }
            continue;
        }
        if (current == nullptr) {
            diag.at(place, "entry outside any valid group");
            continue;
        }
        check_entry(line, place, diag);
        for (const Entry& earlier : current->entries) {
            if (earlier.text == line) {
                diag.at(place, quoted(line) + " repeats the entry at line " + std::to_string(earlier.place.line));
                break;
            }
        }
        current->entries.push_back(Entry{std::string(line), place, entry_level(layout, line)});
    }
}

// A layout's own file holds its home-key group, which takes the place of
// the word list's own, and entries it adds to the shared groups: words that
// its first letters need and QWERTY's order does not, so that the shared
// list, and with it QWERTY's text, stays as it is.
void read_layout_source(std::istream& in, const Layout& layout, WordGroups& groups, Diagnostics& diag) {
    WordGroups own;
    read_word_source(in, LAYOUT_FILE, layout, own, diag);
    if (group_at(own, HOME_KEYS_WORD_GROUP).header.line == 0) {
        diag.whole_file(LAYOUT_FILE, "group " + std::to_string(HOME_KEYS_WORD_GROUP) + " is missing");
        return;
    }
    group_at(groups, HOME_KEYS_WORD_GROUP) = std::move(group_at(own, HOME_KEYS_WORD_GROUP));
    for (int g = 0; g < GROUP_COUNT; ++g) {
        if (g == HOME_KEYS_WORD_GROUP) continue;
        Group& shared = group_at(groups, g);
        for (Entry& entry : group_at(own, g).entries) {
            for (const Entry& earlier : shared.entries) {
                if (earlier.text == entry.text) {
                    diag.at(entry.place, quoted(entry.text) + " repeats the entry at " + diag.path(earlier.place.file) +
                                             ":" + std::to_string(earlier.place.line));
                    break;
                }
            }
            shared.entries.push_back(std::move(entry));
        }
    }
}

void check_groups(const WordGroups& groups, Diagnostics& diag) {
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const Group& group = group_at(groups, g);
        if (group.header.line == 0) {
            diag.whole_file(WORD_LIST_FILE, "group " + std::to_string(g) + " is missing");
            continue;
        }
        if (group.entries.empty()) {
            diag.at(group.header, "group " + std::to_string(g) + " has no entries");
        }
        std::array<std::size_t, LEVEL_COUNT> per_level{};
        for (const Entry& entry : group.entries) {
            if (++per_level[static_cast<std::size_t>(entry.level)] == MAX_BLOCK_ENTRIES + 1) {
                diag.at(entry.place, "group " + std::to_string(g) + " level " +
                                             std::to_string(entry.level) + " exceeds " +
                                             std::to_string(MAX_BLOCK_ENTRIES) + " entries");
            }
        }
    }
}

std::string level_name(const Layout& layout, int level) {
    const std::string_view order = letter_order(layout);
    const std::string letters(level == 0 ? order.substr(0, SHARED_FIRST_LETTERS)
                                         : order.substr(static_cast<std::size_t>(level + SHARED_FIRST_LETTERS - 1), 1));
    return "level " + std::to_string(level) + " (\"" + letters + "\")";
}

int lowest_level(const Group& group) {
    int lowest = LEVEL_COUNT;
    for (const Entry& entry : group.entries) lowest = std::min(lowest, entry.level);
    return lowest;
}

// Every group must have an entry at or below the letter level of the first
// key level whose templates ask for it; otherwise the picker falls back to a
// word with letters the student has not learnt.
void check_reach(const Layout& layout, const WordGroups& groups, Diagnostics& diag) {
    for (int g = 0; g < GROUP_COUNT; ++g) {
        if (group_at(groups, g).header.line == 0 || group_at(groups, g).entries.empty()) continue;
        for (int key_level = 0; key_level < REACH_KEY_LEVELS; ++key_level) {
            const KeyLevelReach reach = reach_at(key_level, layout.key_order);
            if (!reach.groups.test(static_cast<std::size_t>(g))) continue;
            const int needed = letter_level_at(key_level, layout.key_order);
            if (lowest_level(group_at(groups, g)) > needed) {
                std::string askers;
                for (int t = 0; t < TEMPLATE_COUNT; ++t) {
                    if (reach.templates.test(static_cast<std::size_t>(t)) &&
                        template_word_groups(t).test(static_cast<std::size_t>(g))) {
                        askers += (askers.empty() ? "template " : ", ") + std::to_string(t);
                    }
                }
                if (askers.empty()) askers = "every word request";
                diag.at(group_at(groups, g).header,
                        "group " + std::to_string(g) + " has no entry at " + level_name(layout, needed) +
                                 " or below, but key level " + std::to_string(key_level) + " asks for it (" +
                                 askers + ")");
            }
            break;
        }
    }
    // The home-key group serves only while the letters of the home row are
    // all a student has; a later letter there is never typed in time.
    for (const Entry& entry : groups[HOME_KEYS_WORD_GROUP].entries) {
        if (entry.level > letter_level_at(HOME_KEYS_ONLY_BELOW - 1, layout.key_order)) {
            diag.at(entry.place, quoted(entry.text) + " in the home-key group needs a letter beyond the home row");
        }
    }
}

// The article rule writes "an" only once the "n" is learnt, so a word that
// follows an article and starts with a vowel must not come before it.
void check_articles(const Layout& layout, const WordGroups& groups, Diagnostics& diag) {
    const GroupSet after_article = article_word_groups();
    const int n_level = letter_level(layout, 'n');
    for (int g = 0; g < GROUP_COUNT; ++g) {
        if (!after_article.test(static_cast<std::size_t>(g))) continue;
        for (const Entry& entry : group_at(groups, g).entries) {
            if (std::string_view("aeiou").find(entry.text.front()) != std::string_view::npos && entry.level < n_level) {
                diag.at(entry.place, quoted(entry.text) + " follows an article and starts with a vowel, but sits at " +
                                             level_name(layout, entry.level) + ", before \"an\" can be written");
            }
        }
    }
}

// Entries typed side by side must not meet on the same word ("Hill Hill",
// "is not not so"): the last word of an entry of the group in front and the
// first word of an entry of the group behind differ. An entry ending in a full
// stop before a closing mark would give two of them.
std::string_view first_word(std::string_view text) { return text.substr(0, text.find_first_of(" -")); }

std::string_view last_word(std::string_view text) {
    const std::size_t cut = text.find_last_of(" -");
    return cut == std::string_view::npos ? text : text.substr(cut + 1);
}

void check_neighbours(const WordGroups& groups, Diagnostics& diag) {
    for (const GroupPair& pair : side_by_side_groups()) {
        for (const Entry& later : group_at(groups, pair.after).entries) {
            for (const Entry& earlier : group_at(groups, pair.before).entries) {
                if (last_word(earlier.text) != first_word(later.text)) continue;
                const std::string where =
                    pair.t < 0 ? "inside a generated phrase" : "in template " + std::to_string(pair.t);
                // The other entry may stand in the layout's own file.
                const std::string earlier_line =
                    earlier.place.file == later.place.file
                        ? "line " + std::to_string(earlier.place.line)
                        : diag.path(earlier.place.file) + ":" + std::to_string(earlier.place.line);
                diag.at(later.place, quoted(later.text) + " (group " + std::to_string(pair.after) +
                                         ") starts with the word that " + quoted(earlier.text) + " (group " +
                                         std::to_string(pair.before) + ", " + earlier_line + ") ends with, and group " +
                                         std::to_string(pair.before) + " comes right before group " +
                                         std::to_string(pair.after) + " " + where);
            }
        }
    }
    const GroupSet before_close = groups_before_sentence_close();
    for (int g = 0; g < GROUP_COUNT; ++g) {
        if (!before_close.test(static_cast<std::size_t>(g))) continue;
        for (const Entry& entry : group_at(groups, g).entries) {
            if (entry.text.back() == '.') {
                diag.at(entry.place, quoted(entry.text) + " ends in a full stop, but group " + std::to_string(g) +
                                             " can end a sentence");
            }
        }
    }
}

// The suffixes are added by rule (plural and third person "s", or "es" after
// s, sh and ch; "ed" and "ing" replacing a final e), so an entry of a group
// that takes one must be a word the rule spells right, and the article's "an"
// goes by the first letter, so a word after an article must sound the way it
// is spelt. These are the groups that take each suffix.
constexpr int PluralGroups[] = {10, 11, 12, 13, 24};
constexpr int PastGroups[] = {22, 24, 25, 26};
constexpr int IngGroups[] = {24, 26};

// Words the rules cannot spell: plurals and past tenses of their own.
constexpr std::string_view IrregularPlurals[] = {
    "man", "woman", "child", "person", "mouse", "goose", "foot", "tooth", "sheep", "deer", "fish", "moose",
    "ox", "wolf", "leaf", "elf", "loaf", "knife", "wife", "life", "calf", "half", "shelf", "thief", "scarf",
    "hoof", "potato", "tomato", "hero", "echo", "cactus", "fungus", "cattle", "police", "people"};
constexpr std::string_view IrregularVerbs[] = {
    "be", "go", "do", "see", "run", "ride", "drive", "sit", "leave", "fly", "come", "swim", "sing", "bring",
    "buy", "sell", "make", "take", "eat", "feed", "lead", "meet", "read", "send", "spend", "tell", "think",
    "win", "write", "get", "give", "hold", "keep", "know", "find", "fall", "feel", "hear", "hide", "lose",
    "pay", "say", "seek", "shake", "shine", "sleep", "speak", "stand", "steal", "stick", "strike", "sweep",
    "teach", "tear", "throw", "wake", "wear", "weep", "flee", "slide", "sing", "ring", "draw", "grow",
    "blow", "bite", "dig", "hang", "lend", "light", "catch", "freeze", "choose", "break", "begin", "forget",
    "swing", "spin", "sting", "cling", "fight", "bend", "build", "deal", "dream", "kneel", "leap", "mean",
    "shoot", "sink", "spring", "stride", "strive", "tread", "weave", "wind", "put", "cut", "hit", "let",
    "set", "shut", "quit", "spread", "cost", "hurt", "burst", "cast"};
// Beginnings that are said with a sound the article rule does not expect:
// "a unique", "a one", "an hour".
constexpr std::string_view VowelSpeltConsonantSaid[] = {"uni", "use", "usu", "uti", "ure", "uro", "ufo",
                                                         "uku", "eu", "ewe", "one", "once"};
constexpr std::string_view ConsonantSpeltVowelSaid[] = {"hour", "honest", "honor", "heir", "herb"};

bool is_vowel(char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; }

bool listed(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool in_groups(std::span<const int> list, int g) { return std::find(list.begin(), list.end(), g) != list.end(); }

// One syllable ending in a single vowel and a consonant doubles it ("stop",
// "stopped"); the rule does not.
bool doubles_final_consonant(std::string_view word) {
    const std::size_t n = word.size();
    if (n < 3 || is_vowel(word[n - 1]) || std::string_view("wxy").find(word[n - 1]) != std::string_view::npos ||
        !is_vowel(word[n - 2]) || is_vowel(word[n - 3])) {
        return false;
    }
    int vowel_runs = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (is_vowel(word[i]) && (i == 0 || !is_vowel(word[i - 1]))) ++vowel_runs;
    }
    return vowel_runs == 1;
}

// Why the suffix rule would misspell the entry's last word, or empty.
std::string suffix_fault(int g, std::string_view word) {
    const std::size_t n = word.size();
    const char last = word.back();
    const bool consonant_y = n >= 2 && last == 'y' && !is_vowel(word[n - 2]);
    if (in_groups(PluralGroups, g)) {
        if (last == 'x' || last == 'z') return "takes \"s\" by rule, but after x and z it needs \"es\"";
        if (consonant_y) return "takes \"s\" by rule, but after a consonant y becomes \"ies\"";
        if (g != 24 && listed(IrregularPlurals, word)) return "has a plural of its own, which the rule cannot make";
    }
    if (in_groups(PastGroups, g) || in_groups(IngGroups, g)) {
        if (consonant_y && in_groups(PastGroups, g)) return "takes \"ed\" by rule, but after a consonant y becomes \"ied\"";
        if (doubles_final_consonant(word) || last == 'c') return "doubles or adds to its last letter before \"ed\" and \"ing\", which the rule does not";
        if (listed(IrregularVerbs, word)) return "has a past tense of its own, which the rule cannot make";
    }
    if (in_groups(IngGroups, g) && n >= 2 && last == 'e' && (word[n - 2] == 'e' || word[n - 2] == 'i' || word[n - 2] == 'y')) {
        return "takes \"ing\" by rule, which drops its final e";
    }
    return {};
}

bool starts_with_any(std::string_view word, std::span<const std::string_view> beginnings) {
    for (const std::string_view b : beginnings) {
        if (word.substr(0, b.size()) == b) return true;
    }
    return false;
}

void check_forms(const WordGroups& groups, Diagnostics& diag) {
    const GroupSet after_article = article_word_groups();
    for (int g = 0; g < GROUP_COUNT; ++g) {
        for (const Entry& entry : group_at(groups, g).entries) {
            // The hyphen is taught after every letter, so a hyphenated entry
            // would be typed with a space in its place at every letter level.
            if (entry.text.find('-') != std::string::npos) {
                diag.at(entry.place, quoted(entry.text) + " holds a hyphen, which every letter level would type as a space");
            }
            const std::string_view word = last_word(entry.text);
            if (const std::string fault = suffix_fault(g, word); !fault.empty()) {
                diag.at(entry.place, quoted(entry.text) + " (group " + std::to_string(g) + ") " + fault);
            }
            if (after_article.test(static_cast<std::size_t>(g)) &&
                (starts_with_any(entry.text, VowelSpeltConsonantSaid) ||
                 starts_with_any(entry.text, ConsonantSpeltVowelSaid))) {
                diag.at(entry.place, quoted(entry.text) + " follows an article but is not said the way its first letter "
                                                              "tells the article (\"a unique\", \"an hour\")");
            }
        }
    }
}

// Appends 5-bit codes most significant bit first, running across bytes.
class CodeWriter {
public:
    void put(std::uint8_t code) {
        for (int bit = CODE_BITS - 1; bit >= 0; --bit) {
            if (bit_in_byte_ == 0) {
                bytes_.push_back(0);
            }
            if ((static_cast<unsigned>(code) >> bit) & 1U) {
                bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (0x80U >> bit_in_byte_));
            }
            bit_in_byte_ = (bit_in_byte_ + 1) % 8;
        }
    }

    // Blocks start on a byte boundary so the index can address them by byte.
    void align() { bit_in_byte_ = 0; }

    [[nodiscard]] std::size_t size_bytes() const { return bytes_.size(); }
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    int bit_in_byte_ = 0;
};

struct PackedList {
    std::array<std::uint16_t, GROUP_COUNT * LEVEL_COUNT> index{};
    std::vector<std::uint8_t> body;
};

bool pack_word_list(const WordGroups& groups, PackedList& packed, Diagnostics& diag) {
    CodeWriter writer;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        for (int level = 0; level < LEVEL_COUNT; ++level) {
            writer.align();
            if (writer.size_bytes() >= MAX_BODY_BYTES) {
                diag.whole_file(WORD_LIST_FILE, "packed body passes " + std::to_string(MAX_BODY_BYTES) + " bytes at group " +
                                       std::to_string(g) + " level " + std::to_string(level) +
                                       "; the 16-bit index cannot reach it");
                return false;
            }
            packed.index[static_cast<std::size_t>(g * LEVEL_COUNT + level)] =
                static_cast<std::uint16_t>(writer.size_bytes());
            std::vector<const Entry*> block;
            for (const Entry& entry : group_at(groups, g).entries) {
                if (entry.level == level) {
                    block.push_back(&entry);
                }
            }
            writer.put(static_cast<std::uint8_t>(block.size()));
            for (const Entry* entry : block) {
                writer.put(static_cast<std::uint8_t>(entry->text.size()));
                for (const char c : entry->text) {
                    writer.put(char_code(c));
                }
            }
        }
    }
    packed.body = writer.bytes();
    return true;
}

void write_byte_rows(std::ostream& out, const std::vector<unsigned>& values, int per_row,
                     int hex_digits) {
    char cell[16];
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % static_cast<std::size_t>(per_row) == 0) {
            out << "   ";
        }
        std::snprintf(cell, sizeof cell, " 0x%0*X,", hex_digits, values[i]);
        out << cell;
        if ((i + 1) % static_cast<std::size_t>(per_row) == 0 || i + 1 == values.size()) {
            out << '\n';
        }
    }
}

// QWERTY's tables keep the plain names; another layout's carry its title.
std::string table_prefix(const Layout& layout) {
    return layout.id == LayoutId::QWERTY ? std::string() : std::string(layout.title);
}

std::string file_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void write_generated_source(std::ostream& out, const PackedList& packed, const Layout& layout,
                            const std::string& layout_words_path) {
    const std::string prefix = table_prefix(layout);
    if (layout_words_path.empty()) {
        out << "// Packed drill word list, generated at build time by wordpack from\n"
               "// data/words.txt. Edit the word list, not this file.\n\n";
    } else {
        out << "// Packed drill word list for the " << layout.title
            << " layout, generated at build time by wordpack\n"
               "// from data/words.txt and data/"
            << file_name(layout_words_path) << ". Edit the word lists, not this file.\n\n";
    }
    out << "#include \"textgen/word_list_data.h\"\n\n"
           "namespace kw {\n\n"
           "// Byte offset of the block for group g, level L at entry g * 23 + L.\n"
           "const std::uint16_t "
        << prefix << "WordListIndex[1058] = {\n";
    write_byte_rows(out, std::vector<unsigned>(packed.index.begin(), packed.index.end()), 10, 4);
    out << "};\n\n"
           "const std::uint8_t "
        << prefix << "WordListBody[] = {\n";
    write_byte_rows(out, std::vector<unsigned>(packed.body.begin(), packed.body.end()), 12, 2);
    out << "};\n\n"
           "const std::size_t "
        << prefix << "WordListBodySize = " << packed.body.size()
        << ";\n\n"
           "}  // namespace kw\n";
}

struct Arguments {
    const Layout* layout = &QwertyLayout;
    std::string layout_words_path;  // empty: the word list alone
    std::string input_path;
    std::string output_path;
};

bool parse_arguments(int argc, char** argv, Arguments& args) {
    int i = 1;
    while (i + 1 < argc && argv[i][0] == '-') {
        const std::string_view flag = argv[i];
        if (flag == "--layout") {
            args.layout = find_layout(argv[i + 1]);
            if (args.layout == nullptr) return false;
        } else if (flag == "--layout-words") {
            args.layout_words_path = argv[i + 1];
        } else {
            return false;
        }
        i += 2;
    }
    if (argc - i != 2) return false;
    args.input_path = argv[i];
    args.output_path = argv[i + 1];
    return true;
}

int run(int argc, char** argv) {
    Arguments args;
    if (!parse_arguments(argc, argv, args)) {
        std::cerr << "usage: wordpack [--layout qwerty|dvorak|colemak] [--layout-words OWN.txt] INPUT.txt OUTPUT.cpp\n"
                     "  OWN.txt holds the layout's home-key group, in place of the one in INPUT.txt,\n"
                     "  and entries it adds to the other groups\n";
        return 2;
    }
    const Layout& layout = *args.layout;
    Diagnostics diag({args.input_path, args.layout_words_path});

    std::ifstream in(args.input_path);
    if (!in) {
        diag.whole_file(WORD_LIST_FILE, "cannot open for reading");
        return 1;
    }
    WordGroups groups;
    read_word_source(in, WORD_LIST_FILE, layout, groups, diag);
    if (!args.layout_words_path.empty()) {
        std::ifstream own(args.layout_words_path);
        if (!own) {
            diag.whole_file(LAYOUT_FILE, "cannot open for reading");
            return 1;
        }
        read_layout_source(own, layout, groups, diag);
    }
    check_groups(groups, diag);
    if (diag.error_count() == 0) {
        check_reach(layout, groups, diag);
        check_articles(layout, groups, diag);
        check_neighbours(groups, diag);
        check_forms(groups, diag);
    }
    PackedList packed;
    if (diag.error_count() != 0 || !pack_word_list(groups, packed, diag)) {
        std::cerr << args.input_path << ": " << diag.error_count() << " error(s); nothing written\n";
        return 1;
    }

    std::ofstream out(args.output_path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << args.output_path << ": error: cannot open for writing\n";
        return 1;
    }
    write_generated_source(out, packed, *args.layout, args.layout_words_path);
    out.close();
    if (!out) {
        std::cerr << args.output_path << ": error: write failed\n";
        std::remove(args.output_path.c_str());
        return 1;
    }
    std::size_t entries = 0;
    for (const Group& group : groups) entries += group.entries.size();
    std::cout << args.layout->title << " word list: " << entries << " entries, packed body " << packed.body.size()
              << " bytes (keywright-review shows the coverage)\n";
    return 0;
}

}  // namespace
}  // namespace kw

int main(int argc, char** argv) { return kw::run(argc, argv); }
