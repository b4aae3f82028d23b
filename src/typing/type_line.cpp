// The typed line engine.
#include "typing/type_line.h"

#include <cstring>

#include "platform/keys.h"
#include "screen/console.h"
#include "sound/sound_queue.h"
#include "typing/key_stats.h"
#include "typing/typing_state.h"

namespace kw {
namespace {

void set_typing_colours(Console& con) { set_colours(con, false, GREEN, LIGHT_GREY); }

// A down arrow on the mark row above the given column, in bright red.
void mark_error(Console& con, int row, int col) {
    // Marks sit two rows above the typed row, so a line needs that much room over it.
    screen_move(con, row - 2, col);
    set_colours(con, false, GREEN, RED);
    screen_put_char(con, GLYPH_DOWN_ARROW);
    set_typing_colours(con);
}

void put_at(Console& con, int row, int col, int glyph) {
    screen_move(con, row, col);
    screen_put_char(con, glyph);
}

void backspace_step(const TypingDesk& desk) {
    LineState& line = desk.typing.line;
    Console& con = desk.console;
    if (line.pos == 0) {
        play_effect(desk.sound, Effect::EFFECT_BEEP);
        return;
    }
    put_at(con, line.row, line.col, ' ');
    --line.col;
    put_at(con, line.row, line.col, GLYPH_UP_ARROW);
    --line.pos;
    auto& flag = line.error_flags[static_cast<std::size_t>(line.pos)];
    // Only the flag and its mark are taken back; what record_keystroke charged for the erased
    // character stays in the statistics.
    if (flag != 0) {
        put_at(con, line.row - 2, line.col, ' ');
        flag = 0;
    }
}

void line_end_step(const TypingDesk& desk, int key, int length, LineCounts& counts) {
    LineState& line = desk.typing.line;
    // Either Enter or Space ends a line correctly. The ending key has the flag at index length, so
    // error_flags needs one place more than the longest text.
    if (key != KEY_ENTER && key != KEY_SPACE) {
        line.error_flags[static_cast<std::size_t>(length)] = 1;
        mark_error(desk.console, line.row, line.col - 1);
    }
    // The ending key is counted too: a line of 10 characters adds 11 to the counts. Corrected
    // characters count as correct, since their flags were cleared.
    for (int i = 0; i <= length; ++i) {
        if (line.error_flags[static_cast<std::size_t>(i)] != 0) {
            ++counts.errors;
        } else {
            ++counts.correct;
        }
    }
    const KeystrokeClock& kc = desk.typing.keystroke_clock;
    // The interval of the ending key is left out: 1200 elapsed with a last interval of 40 adds
    // 1160.
    counts.time_cs += kc.elapsed - kc.key_interval;
}

}  // namespace

// Returns 0 when the key after the last character has been taken and -1 on Esc, which leaves
// counts as they were. Counts are added to, so one LineCounts can gather several lines.
int type_line(const TypingDesk& desk, int row, int col, const char* text, LineCounts& counts) {
    Console& con = desk.console;
    TypingState& typing = desk.typing;
    LineState& line = typing.line;
    const int length = static_cast<int>(std::strlen(text) > MAX_LINE_CHARS ? MAX_LINE_CHARS
                                                                          : std::strlen(text));
    typing.keystroke_clock.elapsed = -1;
    line.pos = 0;
    line.row = row;
    line.col = col;
    set_typing_colours(con);
    put_at(con, line.row, line.col, GLYPH_UP_ARROW);
    line.error_flags.fill(0);

    for (;;) {
        const int key = key_read(con);
        // Every key steps the clock, Backspace included, so the time spent correcting is not
        // charged to the next character as part of its raw interval.
        clock_step(typing.keystroke_clock, clock_now(desk.clock));
        if (key == KEY_ESC && !typing.activity.test_file_encrypted) {
            set_normal_colours(con);
            return -1;
        }
        if (key == KEY_BACKSPACE) {
            backspace_step(desk);
            continue;
        }
        // Esc and Backspace have been dealt with above, so neither of them starts a test's result.
        if (typing.activity.test_kind != TestKind::NONE) start_test_result(typing, desk.today);

        const int at = line.pos++;
        const int expected = at < length ? static_cast<unsigned char>(text[at]) : 0;
        // The signed cast makes codes 128 to 255 negative, so they are drawn as a blank, like
        // control codes and the space.
        const bool shown_as_itself = static_cast<std::int8_t>(key & 0xFF) > 32 && key > 0 && key < 256;
        put_at(con, line.row, line.col, shown_as_itself ? key : ' ');
        ++line.col;
        if (expected == 0) {
            line_end_step(desk, key, length, counts);
            return 0;
        }
        put_at(con, line.row, line.col, GLYPH_UP_ARROW);
        // The range check matters as well as the low byte: a key code of 0x141 has the low byte of
        // 'A' but must not count as one.
        if ((key & 0xFF) == expected && key >= 0 && key < 256) {
            if (!typing.activity.key_stats_paused)
                record_keystroke(desk.record, desk.layout, typing, expected, 1);
        } else {
            line.error_flags[static_cast<std::size_t>(at)] = 1;
            mark_error(con, line.row, line.col - 1);
            play_effect(desk.sound, Effect::EFFECT_BEEP);
            // The error is charged to the character that was expected, not to the key that was
            // struck.
            if (!typing.activity.key_stats_paused)
                record_keystroke(desk.record, desk.layout, typing, expected, 0);
        }
    }
}

}  // namespace kw
