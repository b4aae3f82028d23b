// The header, the prompt line and the body of an activity's screen.
#include "screen/header_and_prompt.h"

#include <cstring>
#include <string>

#include "screen/box_drawing.h"
#include "screen/console.h"

namespace kw {
namespace {

// Draws the fixed parts of a screen, header on rows 0 and 1 and prompt on the last row, around a
// body left to the caller. Both screen_header and clear_body wipe the prompt row along with the
// body, so each ends by calling bottom_prompt to draw it again. That call finishes in normal
// colours, which the body is then written in.
constexpr int PROMPT_ROW = 24;
constexpr char GLYPH_DOUBLE_RULE = '\xCD';
constexpr const char* EscPrefix = "Esc -> ";

}  // namespace

void screen_header(Console& con, const char* title, std::string_view name, const char* esc_target) {
    set_normal_colours(con);
    screen_move(con, 0, 0);
    screen_clear_rest(con);
    screen_put_char(con, ' ');
    screen_puts(con, title);
    // The name ends in column 78.
    screen_move(con, 0, SCREEN_COLS - 1 - static_cast<int>(name.size()));
    screen_puts(con, std::string(name).c_str());
    char rule[SCREEN_COLS + 1];
    screen_move(con, 1, 0);
    screen_puts(con, repeat_char(GLYPH_DOUBLE_RULE, SCREEN_COLS, rule));
    bottom_prompt(con, esc_target, true);
}

void bottom_prompt(Console& con, const char* text, bool with_esc) {
    set_colours(con, false, MAGENTA, BROWN);
    screen_move(con, PROMPT_ROW, 0);
    screen_clear_line(con);
    const int length =
        static_cast<int>(std::strlen(text) + (with_esc ? std::strlen(EscPrefix) : 0));
    // The prefix counts towards the width: with it, a four-letter text is 11 characters long and
    // starts at (80 - 11) / 2 = 34.
    screen_move(con, PROMPT_ROW, (SCREEN_COLS - length) / 2);
    if (with_esc) screen_puts(con, EscPrefix);
    screen_puts(con, text);
    set_normal_colours(con);
}

void clear_body(Console& con, const char* text) {
    screen_move(con, 2, 0);
    screen_clear_rest(con);
    bottom_prompt(con, text, true);
}

}  // namespace kw
