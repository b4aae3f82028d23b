// The terminal key decoder: the bytes of every key the program knows,
// sequences dropped whole, and the escape delay on both sides, including an
// arrow key split in transit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keys.h"

namespace kw {
namespace {

// Keys written as names ("Up", "Alt-X", "Esc") or single characters ("a").
std::vector<int> keys_named(const std::string& names) {
    std::vector<int> codes;
    std::istringstream words(names);
    std::string word;
    while (words >> word) {
        // A word is looked up as a key name first and taken as a character only if that fails.
        // Words are split at white space, so a space cannot be written here, and an empty string
        // means no keys.
        if (const auto code = key_code_from_name(word)) {
            codes.push_back(*code);
        } else {
            // An unknown longer name is recorded as a failure, and its first letter is used so
            // that the comparison can go on.
            EXPECT_EQ(word.size(), 1u) << "no key named " << word;
            // Through unsigned char a byte such as 0x82 becomes 130, not a negative number.
            codes.push_back(static_cast<unsigned char>(word[0]));
        }
    }
    return codes;
}

// Everything the bytes give once no more bytes come.
std::vector<int> decode_all(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<int> keys = decoder.feed(bytes, 0);
    // An empty feed a minute later only moves the time on, past the escape delay, so that whatever
    // is still held back is either given out or dropped.
    for (int code : decoder.feed("", 60'000)) keys.push_back(code);
    return keys;
}

// bytes is a std::string, not a C string, because one case consists of a single NUL.
struct BytesCase {
    const char* what;
    std::string bytes;
    const char* keys;
};

TEST(KeyDecoder, BytesOfEveryKindOfKey) {
    // Modifiers on arrows and function keys are dropped, so Ctrl-Up reads as Up. The letters after
    // many sequences prove that exactly the sequence was swallowed: an X10 mouse report has three
    // bytes after the M, here a space and two exclamation marks, so the a that follows is a key. A
    // literal such as "\x1b" "1" is split because the hex escape would otherwise take in the
    // digit.
    const BytesCase cases[] = {
        {"letter", "a", "a"},
        {"Enter sends CR", "\r", "Enter"},
        {"Ctrl-Enter sends LF", "\n", "Ctrl-Enter"},
        {"DEL is Backspace", "\x7f", "Backspace"},
        {"Ctrl-H is Backspace", "\b", "Backspace"},
        {"Ctrl-Space and Ctrl-2 send NUL", std::string(1, '\0'), "Ctrl-2"},
        {"Tab", "\t", "Tab"},
        {"Esc alone", "\x1b", "Esc"},
        {"Esc then a small letter is Alt", "\x1bx", "Alt-X"},
        {"Esc then a capital is Alt", "\x1bQ", "Alt-Q"},
        {"Esc then a digit is two keys", "\x1b" "1", "Esc 1"},
        {"Esc then Enter is two keys", "\x1b\r", "Esc Enter"},
        {"Esc twice", "\x1b\x1b", "Esc Esc"},
        {"Esc then an arrow", "\x1b\x1b[A", "Esc Up"},
        {"arrows, normal mode", "\x1b[A\x1b[B\x1b[C\x1b[D", "Up Down Right Left"},
        {"arrows, application mode", "\x1bOA\x1bOB\x1bOC\x1bOD", "Up Down Right Left"},
        {"arrows with modifiers", "\x1b[1;5A\x1b[1;2D", "Up Left"},
        {"Home and End, xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", "Home End Home End"},
        {"Home and End, VT220 and rxvt", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "Home End Home End"},
        {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "Ins Del PgUp PgDn"},
        {"Shift-Tab", "\x1b[Z", "Shift-Tab"},
        {"F1-F4, xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 F2 F3 F4"},
        {"F1-F4 with a modifier", "\x1b[1;2P\x1b[1;5S", "F1 F4"},
        {"F1-F5, VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "F1 F2 F3 F4 F5"},
        {"F1-F5, Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "F1 F2 F3 F4 F5"},
        {"F6-F12", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~", "F6 F7 F8 F9 F10 F11 F12"},
        {"keypad in application mode", "\x1bOp\x1bOy\x1bOn\x1bOk\x1bOM", "0 9 . + Enter"},
        {"X10 mouse report, tail included", "\x1b[M !!a", "a"},
        {"SGR mouse press and release", "\x1b[<0;10;5Mb\x1b[<0;10;5mc", "b c"},
        {"urxvt mouse report", "\x1b[32;10;5Md", "d"},
        {"focus in and out", "\x1b[Ie\x1b[Of", "e f"},
        {"bracketed paste keeps the text only", "\x1b[200~hi\x1b[201~", "h i"},
        {"device attributes answer", "\x1b[?1;2cg", "g"},
        {"unknown numbered key", "\x1b[99~h", "h"},
        {"unknown final", "\x1b[5qi", "i"},
        {"unknown SS3 key", "\x1bOzj", "j"},
        {"a sequence broken off by Esc", "\x1b[1\x1b[B", "Down"},
        {"a sequence broken off by a control key", "\x1b[1\r", "Enter"},
        {"a runaway sequence", "\x1b[" + std::string(40, '1') + "~k", "k"},
        {"UTF-8 letter with a code-page glyph", "\xc3\xa9\xc3\xbc", "\x82 \x81"},
        {"UTF-8 box glyph", "\xe2\x96\x91", "\xb0"},
        {"UTF-8 without a code-page glyph", "\xe2\x82\xacl", "l"},
        {"stray UTF-8 bytes", "\xff\x80m", "m"},
        {"UTF-8 cut short", "\xe2\x96", ""},
        {"Esc [ alone", "\x1b[", "Esc ["},
        {"Esc O alone is Alt-O", "\x1bO", "Alt-O"},
        {"a CSI cut short", "\x1b[1;5", ""},
        {"an X10 mouse report cut short", "\x1b[M !", ""},
    };
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decode_all(c.bytes), keys_named(c.keys));
    }
}

// at_ms is a time on one clock for the whole case, not the gap since the arrival before.
struct Arrival {
    std::int64_t at_ms;
    std::string bytes;
    const char* keys;  // what this arrival completes
};

struct TimingCase {
    const char* what;
    int escape_delay_ms;
    std::vector<Arrival> arrivals;
};

TEST(KeyDecoder, EscapeDelayDecidesBetweenEscAndASequence) {
    // The delay counts from the last byte, and its end is inclusive: one millisecond earlier Esc
    // is still held, at the delay itself it is given out. After that the decoder has forgotten it,
    // so "[A" is two typed characters. The fixed times 90 and 150 fit a default above 90 and no
    // greater than 150.
    const TimingCase cases[] = {
        {"an arrow split 60 ms apart is the arrow", ESC_DELAY_DEFAULT_MS, {{0, "\x1b", ""}, {60, "[A", "Up"}}},
        {"each part within the delay of the last",
         ESC_DELAY_DEFAULT_MS,
         {{0, "\x1b", ""}, {60, "[", ""}, {120, "1;5", ""}, {180, "A", "Up"}}},
        {"Esc is held until the delay has passed",
         ESC_DELAY_DEFAULT_MS,
         {{0, "\x1b", ""}, {ESC_DELAY_DEFAULT_MS - 1, "", ""}, {ESC_DELAY_DEFAULT_MS, "", "Esc"}}},
        {"a letter after the delay is a letter, not Alt",
         ESC_DELAY_DEFAULT_MS,
         {{0, "\x1b", ""}, {ESC_DELAY_DEFAULT_MS, "", "Esc"}, {ESC_DELAY_DEFAULT_MS + 10, "x", "x"}}},
        {"a letter within the delay is Alt", ESC_DELAY_DEFAULT_MS, {{0, "\x1b", ""}, {90, "x", "Alt-X"}}},
        {"the rest of a sequence after the delay is typed text",
         ESC_DELAY_DEFAULT_MS,
         {{0, "\x1b", ""}, {ESC_DELAY_DEFAULT_MS, "", "Esc"}, {150, "[A", "[ A"}}},
        {"a short delay splits the arrow", 25, {{0, "\x1b", ""}, {25, "", "Esc"}, {60, "[A", "[ A"}}},
        {"no delay: a sequence must come in one piece", 0, {{0, "\x1b", "Esc"}, {1, "\x1b[A", "Up"}}},
        {"a character split in transit", ESC_DELAY_DEFAULT_MS, {{0, "\xc3", ""}, {50, "\xa9", "\x82"}}},
        {"a mouse report split in transit", ESC_DELAY_DEFAULT_MS, {{0, "\x1b[<0;1", ""}, {70, "0;5M", ""}, {80, "z", "z"}}},
        {"keys before a held Esc come at once", ESC_DELAY_DEFAULT_MS, {{0, "ab\x1b", "a b"}, {60, "OP", "F1"}}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One decoder serves all arrivals of a case, since the bytes held back from one arrival
        // are what the next one completes.
        KeyDecoder decoder(c.escape_delay_ms);
        for (const Arrival& arrival : c.arrivals) {
            SCOPED_TRACE(arrival.at_ms);
            // Checked after every arrival, so a key that comes too early fails as well as one that
            // comes late.
            EXPECT_EQ(decoder.feed(arrival.bytes, arrival.at_ms), keys_named(arrival.keys));
        }
    }
}

TEST(KeyDecoder, DeadlineIsTheDelayAfterTheLastByteHeldBack) {
    KeyDecoder decoder(150);
    EXPECT_EQ(decoder.deadline_ms(), std::nullopt);
    // A plain letter is given out at once, so nothing is held and there is no deadline.
    decoder.feed("a", 10);
    EXPECT_EQ(decoder.deadline_ms(), std::nullopt);
    // Held from 20, so the deadline is 20 + 150 = 170.
    decoder.feed("\x1b", 20);
    EXPECT_EQ(decoder.deadline_ms(), 170);
    // The next byte comes before 170 and starts the delay again: 100 + 150 = 250.
    decoder.feed("[", 100);
    EXPECT_EQ(decoder.deadline_ms(), 250);
    // Feeding nothing at exactly the deadline is enough to end the wait, and the deadline goes
    // with it.
    decoder.feed("", 250);
    EXPECT_EQ(decoder.deadline_ms(), std::nullopt);
}

TEST(KeyDecoder, TerminalsOwnSequencesComeFirst) {
    KeyDecoder decoder;
    // The Linux console's keypad 5, which no built-in table knows.
    decoder.add_sequence("\x1b[G", '5');
    // The built-in F1 of this shape ends in a tilde; the same digits with another final byte are
    // known only because they are added here.
    decoder.add_sequence("\x1b[11^", KEY_F1);
    // Only sequences that begin with Esc are taken: DEL stays Backspace.
    decoder.add_sequence("\x7f", KEY_DEL);
    EXPECT_EQ(decoder.feed("\x1b[G\x7f\x1b[11^\x1b[A", 0), keys_named("5 Backspace F1 Up"));
    // A prefix of one of them waits like any other sequence.
    EXPECT_EQ(decoder.feed("\x1b[1", 10), keys_named(""));
    // 40 ms after the first part, so still within the delay; the held bytes and these two make up
    // the added sequence.
    EXPECT_EQ(decoder.feed("1^", 50), keys_named("F1"));
    // decode_all uses a decoder of its own, to which nothing was added, so the sequence is unknown
    // there and dropped whole. Added sequences belong to one decoder.
    EXPECT_EQ(decode_all("\x1b[G"), keys_named(""));
}

TEST(KeyDecoder, EscapeDelayFromTheEnvironment) {
    struct Case {
        const char* text;
        int delay_ms;
    };
    // The whole text must be a number from 0 to 10000. Anything else gives the default: 10001 is
    // not cut down to the limit, and "25ms" is not read as 25. Null stands for a variable that is
    // not set.
    const Case cases[] = {
        {nullptr, ESC_DELAY_DEFAULT_MS}, {"", ESC_DELAY_DEFAULT_MS}, {"250", 250},
        {"0", 0},                        {"10000", 10000},          {"10001", ESC_DELAY_DEFAULT_MS},
        {"-5", ESC_DELAY_DEFAULT_MS},    {"25ms", ESC_DELAY_DEFAULT_MS}, {"fast", ESC_DELAY_DEFAULT_MS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "unset" : c.text);
        EXPECT_EQ(escape_delay_ms(c.text), c.delay_ms);
    }
    // Split arrows must survive ordinary transit delays; the timing cases above rely on gaps of 60
    // and 90 ms staying within the default.
    EXPECT_GE(ESC_DELAY_DEFAULT_MS, 100);
}

}  // namespace
}  // namespace kw
