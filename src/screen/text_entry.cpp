// The entry dialog, the line editor and the rules a date is checked by while
// it is typed.
#include "screen/text_entry.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <optional>

#include "platform/keys.h"
#include "screen/box_drawing.h"
#include "screen/console.h"
#include "sound/sound_queue.h"

namespace kw {
namespace {

constexpr const char* EntryHint = "..then press Enter.";
constexpr int DATE_COMPLETE = 8;

// How far a date has come. The state is the number of the step that expects
// the next key: 0 first month digit, 1 second month digit or separator,
// 2 separator, 3 first day digit, 4 second day digit or separator,
// 5 separator, 6 and 7 the year digits, 8 complete.
struct DateProgress {
    int state = 0;
    int first_month_digit = 0;
    int first_day_digit = 0;
    int month = 0;
};

bool is_digit(int key) { return key >= '0' && key <= '9'; }

// The second digit of a day whose first digit was typed; a month of 30 days
// has no 31st, and February has at most 29 days in every year.
bool second_day_digit_fits(int first, int key, int month) {
    switch (first) {
        case '0': return key >= '1' && key <= '9';
        case '1':
        case '2': return true;
        case '3':
            if (key == '0') return month != 2;
            if (key == '1') return month != 2 && month != 4 && month != 6 && month != 9 && month != 11;
            return false;
        default: return false;
    }
}

// The progress after key, or nothing when the date cannot go on with it.
// Any key but a digit is a separator.
std::optional<DateProgress> date_step(DateProgress at, int key) {
    const bool digit = is_digit(key);
    DateProgress next = at;
    switch (at.state) {
        case 0:
            if (!digit) return std::nullopt;
            next.first_month_digit = key;
            next.state = 1;
            return next;
        case 1:
            if (!digit) {
                if (at.first_month_digit == '0') return std::nullopt;
                next.month = at.first_month_digit - '0';
                next.state = 3;
                return next;
            }
            if (at.first_month_digit == '0' && key >= '1') {
                next.month = key - '0';
            } else if (at.first_month_digit == '1' && key <= '2') {
                next.month = 10 + key - '0';
            } else {
                return std::nullopt;
            }
            next.state = 2;
            return next;
        case 2:
        case 5:
            if (digit) return std::nullopt;
            next.state = at.state + 1;
            return next;
        case 3:
            if (!digit) return std::nullopt;
            next.first_day_digit = key;
            next.state = 4;
            return next;
        case 4:
            if (!digit) {
                if (at.first_day_digit == '0') return std::nullopt;
                next.state = 6;
                return next;
            }
            if (!second_day_digit_fits(at.first_day_digit, key, at.month)) return std::nullopt;
            next.state = 5;
            return next;
        case 6:
        case 7:
            // Any year digit: 80-99 are read as 1980-1999, 00-79 as 2000-2079.
            if (!digit) return std::nullopt;
            next.state = at.state + 1;
            return next;
        default:
            return std::nullopt;
    }
}

bool text_key_accepted(int key, int typed) {
    if (is_digit(key) || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) return true;
    if (key == '-') return typed > 0;
    return key == ' ' || key == '.' || key == ',' || key == '\'';
}

}  // namespace

int edit_line(Console& con, SoundQueue& sound, std::span<char> field, int row, int col,
              EntryKind kind) {
    const int size = static_cast<int>(field.size());
    assert(size >= 2 && size <= MAX_ENTRY_SIZE);
    char* buffer = field.data();
    const int capacity = size - 1;
    screen_move(con, row, col);
    for (int i = 0; i < capacity; ++i) screen_put_char(con, '_');
    screen_move(con, row, col);
    cursor_underline(con);

    int typed = 0;
    DateProgress date;
    // The date's progress before each position, for Backspace.
    std::array<DateProgress, MAX_ENTRY_SIZE> date_before{};
    for (;;) {
        const int key = key_read(con);
        // Key code 0 ends the entry only where Enter would: an empty name or
        // half a date taken as complete would be stored as if it were real.
        const bool complete = kind == EntryKind::ENTRY_DATE ? date.state == DATE_COMPLETE : typed > 0;
        if ((key == KEY_CTRL_2 || key == KEY_ENTER) && complete) break;
        if (key == KEY_CTRL_2) {
            play_effect(sound, Effect::EFFECT_BEEP);
            continue;
        }
        if (key == KEY_ESC) {
            cursor_hide(con);
            return -1;
        }
        if (key == KEY_BACKSPACE) {
            if (typed == 0) {
                play_effect(sound, Effect::EFFECT_BEEP);
                continue;
            }
            --typed;
            date = date_before[static_cast<std::size_t>(typed)];
            screen_move(con, row, col + typed);
            screen_put_char(con, '_');
            screen_move(con, row, col + typed);
            continue;
        }
        int stored = key;
        int shown = key;
        bool accepted = key != KEY_ENTER && !(key == KEY_SPACE && typed == 0) && typed < capacity;
        if (accepted && kind == EntryKind::ENTRY_DATE) {
            const auto next = date_step(date, key);
            accepted = next.has_value();
            if (accepted) {
                date_before[static_cast<std::size_t>(typed)] = date;
                date = *next;
                if (!is_digit(key)) stored = shown = '-';
            }
        } else if (accepted) {
            accepted = text_key_accepted(key, typed);
            if (kind == EntryKind::ENTRY_SECRET) shown = '*';
        }
        if (!accepted) {
            play_effect(sound, Effect::EFFECT_BEEP);
            continue;
        }
        buffer[typed++] = static_cast<char>(stored);
        screen_put_char(con, shown);
    }
    // "Bob " and "Bob" would be two students who look the same in every list.
    if (kind == EntryKind::ENTRY_TEXT)
        while (typed > 0 && buffer[typed - 1] == ' ') --typed;
    buffer[typed] = '\0';
    cursor_hide(con);
    return 0;
}

int entry_dialog(Console& con, SoundQueue& sound, const char* prompt, std::span<char> field,
                 EntryKind kind) {
    const int size = static_cast<int>(field.size());
    const int width = std::max(static_cast<int>(std::strlen(prompt)) + 2, size);
    int left = 2;
    int right = 77;
    int prompt_rows = 2;
    if (width < 76) {
        left = (80 - width - 6) / 2;
        const int margin = (left - 2) / 3;
        left -= margin;
        right = 2 * margin + left + width + 5;
        prompt_rows = 1;
    }
    set_normal_colours(con);
    draw_frame(con, {9, left, 9 + prompt_rows + 7, right}, false, FrameStyle::FRAME_PANEL);
    print_paragraph(con, prompt, Align::LEFT, {10, left, 9 + prompt_rows + 2, right});
    screen_puts(con, "..");
    print_paragraph(con, EntryHint, Align::RIGHT,
                    {9 + prompt_rows + 4, left, 9 + prompt_rows + 6, right});
    return edit_line(con, sound, field, 9 + prompt_rows + 3,
                     left + 2 + (right - left - size - 2) / 2, kind);
}

}  // namespace kw
