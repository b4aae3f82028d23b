// The title screen and its two animations.
#include "shell/title_screen.h"

#include <array>
#include <cstring>

#include "lessons/keyboard_picture.h"
#include "platform/keys.h"
#include "screen/box_drawing.h"
#include "screen/header_and_prompt.h"
#include "shell/program.h"
#include "typing/type_line.h"

namespace kw {
namespace {

// Draws the start-up screen in two stages, both working straight on the console held in the
// program context. title_screen first lays out the keyboard and title panel and has typing_demo
// type two lines into the panel. If either demo reports a key, it returns at once. Otherwise it
// clears the screen from row 12 down, draws the notice panel there and hands over to
// logo_animation. That calls draw_logo_frame until a key arrives or the sound queue runs dry, so
// the tune must be queued before its loop starts.
constexpr int KEYBOARD_TOP = 12;
constexpr int KEYBOARD_LEFT = 13;
constexpr int LOGO_ROW = 14;
constexpr int LOGO_COL = 33;
constexpr const char* BeginPrompt = "Press any key to begin.";
// The logo is paced at about eight frames a second; each frame waits for a
// key in the operating system, so the animation costs next to no CPU.
constexpr std::int32_t LOGO_FRAME_CS = 12;

constexpr const char* LeftNotice =
    "Keywright IV teaches touch typing one key at a time.  Every lesson leans on the keys you find "
    "hardest.";
constexpr const char* RightNotice =
    "Up to eight students share one class.  Tests, reports and graphs show how each one is "
    "getting on.";

struct LogoCell {
    int row;
    int col;
};

// A block letter K, eight rows by ten columns: fifty cells, drawn in five
// groups of ten from the stem outwards.
constexpr std::array<LogoCell, 50> LogoCells = {{
    {0, 2},  {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 2},  {2, 3},  {2, 4},  {3, 2},
    {3, 3},  {3, 4}, {4, 2}, {4, 3}, {4, 4}, {5, 2}, {5, 3},  {5, 4},  {6, 2},  {6, 3},
    {6, 4},  {7, 2}, {7, 3}, {7, 4}, {3, 5}, {3, 6}, {3, 7},  {3, 8},  {4, 5},  {4, 6},
    {4, 7},  {4, 8}, {2, 7}, {2, 8}, {2, 9}, {1, 8}, {1, 9},  {1, 10}, {0, 9},  {0, 10},
    {0, 11}, {5, 7}, {5, 8}, {5, 9}, {6, 8}, {6, 9}, {6, 10}, {7, 9},  {7, 10}, {7, 11},
}};
constexpr std::array<int, 5> LogoColours = {MAGENTA, CYAN, GREEN, BROWN, RED};
constexpr std::uint8_t GLYPH_FULL_BLOCK = 0xDB;

void set_title_colours(Console& con) { set_colours(con, false, GREEN, LIGHT_GREY); }

// Types typed under shown as a student would, with the key highlighted on
// the keyboard and a click for each; false when a key interrupted it.
bool typing_demo(Program& program, const char* shown, const char* typed, int row, int column,
                 std::int32_t delay_cs) {
    // Three rows are used: the model text on row - 1, the typed text with the arrow at the next
    // position on row, and error marks on row - 2. A caller must leave all three free.
    Console& con = program.ctx.console;
    set_title_colours(con);
    screen_move(con, row - 1, column);
    screen_puts(con, shown);
    const int shown_length = static_cast<int>(std::strlen(shown));
    int pos = 0;
    screen_move(con, row, column);
    screen_put_char(con, GLYPH_UP_ARROW);
    for (const char* p = typed; *p != '\0'; ++p) {
        const int key = static_cast<unsigned char>(*p);
        if (key_peek(con) != KEY_NONE) return false;
        draw_key(con, KEYBOARD_TOP, KEYBOARD_LEFT, key, true, *program.ctx.layout);
        play_effect(program.ctx.sound, Effect::EFFECT_CLICK);
        const bool interrupted = key_wait(con, delay_cs, true);
        // The highlight comes off before the interruption is acted on, so an early return leaves
        // no key lit.
        draw_key(con, KEYBOARD_TOP, KEYBOARD_LEFT, key, false, *program.ctx.layout);
        set_title_colours(con);
        if (interrupted) return false;
        if (key == KEY_BACKSPACE) {
            // Nothing to erase at the start of the line; the arrow is already in place.
            if (pos == 0) continue;
            // Blanks the arrow, then steps back and blanks any error mark there. The wrong
            // character itself goes when the arrow is redrawn over it below.
            screen_move(con, row, column + pos);
            screen_put_char(con, ' ');
            --pos;
            screen_move(con, row - 2, column + pos);
            screen_put_char(con, ' ');
        } else {
            screen_move(con, row, column + pos);
            screen_put_char(con, key > 32 ? key : ' ');
            const int expected = pos < shown_length ? static_cast<unsigned char>(shown[pos]) : 0;
            if (key != expected) {
                screen_move(con, row - 2, column + pos);
                set_colours(con, false, GREEN, RED);
                screen_put_char(con, GLYPH_DOWN_ARROW);
                set_title_colours(con);
                play_effect(program.ctx.sound, Effect::EFFECT_BEEP);
            }
            ++pos;
        }
        screen_move(con, row, column + pos);
        screen_put_char(con, GLYPH_UP_ARROW);
    }
    return true;
}

// The colour changes only at cell number frame of each group and carries on into the next group,
// so the boundaries move one cell per frame. At frame 3 the groups switch to colours 3, 4, 0, 1
// and 2, and the first three cells keep the colour left by the frame before.
void draw_logo_frame(Console& con, int frame) {
    for (int group = 0; group < 5; ++group) {
        for (int i = 0; i < 10; ++i) {
            if (i == frame) {
                if (con.colour_mode) {
                    set_colours(con, false, BLUE,
                                LogoColours[static_cast<std::size_t>((frame + group) % 5)]);
                } else {
                    // Five toggles a frame is an odd number, so each frame starts at the opposite
                    // brightness to the last.
                    screen_toggle_bright(con);
                }
            }
            const LogoCell& cell = LogoCells[static_cast<std::size_t>(group * 10 + i)];
            screen_move(con, LOGO_ROW + cell.row, LOGO_COL + cell.col);
            screen_put_char(con, GLYPH_FULL_BLOCK);
        }
    }
}

void logo_animation(Program& program) {
    Console& con = program.ctx.console;
    play_effect(program.ctx.sound, Effect::EFFECT_MINUET);
    screen_move(con, LOGO_ROW + 7, LOGO_COL + 13);
    screen_puts(con, "(R)");
    for (int frame = 0;; frame = (frame + 1) % 10) {
        // The count reaches 0 when the last entry is taken, not when it has finished sounding. If
        // no tick is draining the queue, notes waiting in it keep the count up and only a key ends
        // the loop.
        if (key_peek(con) != KEY_NONE || sound_queue_use(program.ctx.sound).used == 0) break;
        draw_logo_frame(con, frame);
        if (key_wait(con, LOGO_FRAME_CS, true)) break;
    }
    // Drops whatever is left of the tune when a key ended the loop.
    sound_stop(program.ctx.sound, program.ctx.platform.speaker);
    // Clears the brightness bit, which the monochrome toggling may have left set.
    con.screen_attr &= static_cast<std::uint8_t>(~0x08u);
    set_normal_colours(con);
}

void instructor_mark(Console& con, int col) {
    set_colours(con, true, LIGHT_GREY, BLUE);
    screen_move(con, 12, col);
    screen_puts(con, "Instructor Mode");
    set_normal_colours(con);
}

}  // namespace

void title_screen(Program& program, bool instructor) {
    Console& con = program.ctx.console;
    set_normal_colours(con);
    screen_move(con, 0, 0);
    screen_clear_rest(con);
    draw_keyboard(con, KEYBOARD_TOP, KEYBOARD_LEFT, *program.ctx.layout);
    bottom_prompt(con, BeginPrompt, false);
    set_title_colours(con);
    draw_frame(con, {2, 26, 10, 53}, con.colour_mode, FrameStyle::FRAME_PANEL);
    // The mark sits on row 12, where the keyboard begins, so it has to be drawn after the
    // keyboard.
    if (instructor) instructor_mark(con, 33);
    const bool finished =
        typing_demo(program, "Keywright (R) IV", "Keywright (R) III\b\bV", 5, 30, 6) &&
        typing_demo(program, "with Glyph Raiders (R)", "With Glyph Raiders (R)", 8, 28, 5);
    // Done before the early return, so an interrupted demo does not leave the title colours set.
    set_normal_colours(con);
    if (!finished) return;
    // Wipes the keyboard, the instructor mark and the prompt but keeps the title panel above; the
    // mark and prompt are therefore drawn again below.
    screen_move(con, 12, 0);
    screen_clear_rest(con);
    if (instructor) instructor_mark(con, 32);
    draw_frame(con, {13, 3, 22, 76}, false, FrameStyle::FRAME_DOUBLE);
    // Shares its top and bottom rows with the outer frame, leaving columns 29 to 50 for the logo
    // and a notice on either side.
    draw_frame(con, {13, 29, 22, 50}, false, FrameStyle::FRAME_DOUBLE_TEE);
    print_paragraph(con, LeftNotice, Align::LEFT, {13, 3, 22, 29});
    print_paragraph(con, RightNotice, Align::LEFT, {13, 50, 22, 76});
    bottom_prompt(con, BeginPrompt, false);
    logo_animation(program);
}

}  // namespace kw
