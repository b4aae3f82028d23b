// The choice list's layout, drawing and keys.
#include "screen/choice_list.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/keys.h"
#include "screen/box_drawing.h"
#include "screen/console.h"
#include "sound/sound_queue.h"

namespace kw {
namespace {

// A prompt gets one more row for every 69 characters.
constexpr int PROMPT_ROW_CHARS = 69;
// A smaller top from the caller is raised to this, so the panel never covers rows 0 and 1.
constexpr int LOWEST_TOP_ROW = 2;
constexpr const char* ChoiceHint = "..press Enter to select highlighted item.";

// This pair differs in the reverse flag as well as in colours, so the highlighted row also stands
// out without colour mode, where only the flag counts.
void set_item_colours(Console& con) { set_colours(con, false, GREEN, BLUE); }
void set_highlight_colours(Console& con) { set_colours(con, true, BLUE, GREEN); }

// Where the panel's parts go; every value is a screen row or column.
struct ChoiceLayout {
    int frame_top = 0;
    int frame_bottom = 0;
    int outer_left = 0;
    int prompt_top = 0;  // the prompt's first line is on the row below
    int hint_top = 0;    // the hint is on the row below
    int box_top = 0;
    int box_left = 0;
};

// Empty when the panel cannot fit between top and row 23.
std::optional<ChoiceLayout> choice_layout(int n, int width, int top, int prompt_length) {
    top = std::max(top, LOWEST_TOP_ROW);
    // The rows top to 23, so 22 of them when top is 2.
    const int avail = 24 - top;
    const int extra = prompt_length / PROMPT_ROW_CHARS;
    // The 10 are two frame borders, two box borders, one row each for prompt and hint, and four
    // blank rows. From top 2 with a short prompt, 12 items need 22 rows and fit as they are, 16
    // fit after both squeezes (26, 24, 22), and 17 do not fit.
    int height = extra + n + 10;
    // Each squeeze drops two of the blank rows: first those above the
    // prompt and below the hint, then those around the item box.
    int squeeze = 0;
    while (squeeze < 2 && height > avail) {
        height -= 2;
        ++squeeze;
    }
    if (height > avail) return std::nullopt;
    ChoiceLayout layout;
    layout.frame_top = (avail - height) / 2 + top;
    layout.frame_bottom = layout.frame_top + height - 1;
    // The first squeeze removes the blank row under the top border, so the prompt's line moves up
    // to directly below the frame. hint_top does the same at the bottom by counting 3 rows back
    // from the end instead of 4.
    layout.prompt_top = layout.frame_top + (squeeze == 0 ? 1 : 0);
    layout.hint_top = layout.frame_top + height - (squeeze == 0 ? 4 : 3);
    layout.box_top = layout.frame_top + extra + 4 - squeeze;
    // The box is width + 3 columns wide: two borders and the blank that starts each item. A width
    // of 30 puts it at column 23 and the outer frame at column 7.
    layout.box_left = (80 - width - 3) / 2;
    layout.outer_left = layout.box_left / 3;
    return layout;
}

}  // namespace

// Covers width + 1 cells. A longer text is not cut and would run over the box's right border, so
// width must be at least the longest item's length.
void choice_item(Console& con, int row, int col, const char* text, int width) {
    screen_move(con, row, col);
    screen_put_char(con, ' ');
    screen_puts(con, text);
    for (int i = static_cast<int>(std::strlen(text)); i < width; ++i) screen_put_char(con, ' ');
}

// Items must not be empty and selected must be a valid index, as it is used to fetch an item
// without a check.
int choice_list(Console& con, SoundQueue& sound, std::span<const char* const> items, int width,
                int top, int selected, const char* prompt) {
    const int n = static_cast<int>(items.size());
    const auto fitted = choice_layout(n, width, top, static_cast<int>(std::strlen(prompt)));
    if (!fitted) return selected;
    const ChoiceLayout& at = *fitted;
    const int outer_right = 80 - at.outer_left;
    const int item_col = at.box_left + 1;

    set_normal_colours(con);
    draw_frame(con, {at.frame_top, at.outer_left, at.frame_bottom, outer_right}, false,
               FrameStyle::FRAME_PANEL);
    print_paragraph(con, prompt, Align::LEFT,
                    {at.prompt_top, at.outer_left + 2, 24, outer_right - 2});
    // Goes on from the cursor, which print_paragraph leaves just after the prompt's last
    // character; anything printed in between would displace the dots.
    screen_puts(con, "..");
    print_paragraph(con, ChoiceHint, Align::RIGHT,
                    {at.hint_top, at.outer_left + 2, 24, outer_right - 2});
    set_colours(con, false, GREEN, LIGHT_GREY);
    draw_frame(con, {at.box_top, at.box_left, at.box_top + n + 1, at.box_left + width + 2}, false,
               FrameStyle::FRAME_DOUBLE);
    set_item_colours(con);
    for (int i = 0; i < n; ++i)
        choice_item(con, at.box_top + 1 + i, item_col, items[static_cast<std::size_t>(i)], width);
    set_highlight_colours(con);
    choice_item(con, at.box_top + 1 + selected, item_col, items[static_cast<std::size_t>(selected)],
                width);
    // Set before the first key is awaited and again after each move, so that both ways out of the
    // loop leave the normal colours.
    set_normal_colours(con);

    int current = selected;
    for (;;) {
        // key_read shows the grid before it waits, so the changes made by the last move need no
        // separate call to appear.
        const int key = key_read(con);
        int next = current;
        if (key == KEY_ENTER) return current;
        if (key == KEY_ESC) return -1;
        if (key == KEY_DOWN || key == KEY_SPACE) {
            // Both directions wrap: with 5 items, down from 4 goes to 0 and up from 0 goes to 4.
            next = current + 1 < n ? current + 1 : 0;
        } else if (key == KEY_UP) {
            next = current > 0 ? current - 1 : n - 1;
        } else {
            play_effect(sound, Effect::EFFECT_BEEP);
            continue;
        }
        // The old row is repainted before the new one. With a single item both are the same row,
        // and this order leaves it highlighted.
        set_item_colours(con);
        choice_item(con, at.box_top + 1 + current, item_col,
                    items[static_cast<std::size_t>(current)], width);
        current = next;
        set_highlight_colours(con);
        choice_item(con, at.box_top + 1 + current, item_col,
                    items[static_cast<std::size_t>(current)], width);
        set_normal_colours(con);
    }
}

}  // namespace kw
