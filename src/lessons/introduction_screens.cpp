// The home-key screens and the capital-letter introduction. Keys pressed
// on them only end them; Esc too, since the lesson goes on.
#include "lessons/introduction_screens.h"

#include <cctype>
#include <string>

#include "lessons/fingers.h"
#include "lessons/keyboard_picture.h"
#include "lessons/lesson_screen.h"
#include "lessons/lesson_state.h"
#include "screen/box_drawing.h"
#include "screen/header_and_prompt.h"
#include "session/session_context.h"

namespace kw {
namespace {

constexpr const char* ContinuePrompt = "Press any key to continue.";

// Only the paragraphs that are the same for every layout are fixed here; the third names a key and
// is built by capital_example_paragraph.
constexpr const char* CapitalParagraphs[] = {
    "So far, lessons have used lower case characters only.  New lessons will use upper case letters "
    "as well.  Upper case letters are typed by holding down a Shift key at the same time the letter "
    "is pressed.",
    "There are two Shift keys, one for each hand.  Hold the Shift key down with the little finger of "
    "one hand and type the letter with the correct finger on the other hand.",
};

// The finger number of the left middle finger, and of its home key.
constexpr std::size_t LEFT_MIDDLE_FINGER = 2;

// The E of the example, where the left middle finger strikes it; else that
// finger's home key, so that the right hand holds the Shift key.
char capital_example(const Layout& layout) {
    // A layout without an e gives a negative index, which must be ruled out before it is used in
    // the finger map.
    const int e = key_index(layout, 'e');
    if (e >= 0 && finger_map(layout)[static_cast<std::size_t>(e)] == LEFT_MIDDLE_FINGER) return 'E';
    // The left hand's home keys come first in key_order, little finger first, so the finger's
    // number is also its key's index. If e belongs to another finger and the home keys start a r s
    // t, the example is S.
    return static_cast<char>(
        std::toupper(static_cast<unsigned char>(layout.key_order[LEFT_MIDDLE_FINGER])));
}

// The wording fixes the right Shift key and the left middle finger, which is true only because
// capital_example returns a key of that finger. Changing the choice there means changing this
// text.
std::string capital_example_paragraph(const Layout& layout) {
    const std::string key(1, capital_example(layout));
    return "For example, to type an upper case '" + key +
           "', press the Shift key on the right side of the keyboard with the right little "
           "finger.  While holding the Shift key down, press the '" + key +
           "' key with the left middle finger.";
}

// The prompt is put up before the caller draws its text, so it is already there when the caller
// waits for a key.
void clear_for_introduction(Console& con) {
    set_normal_colours(con);
    clear_body(con, "");
    bottom_prompt(con, ContinuePrompt, false);
}

}  // namespace

// The key and the student's level must belong together: the picture and the text show key, while
// the finger named comes from the level.
void home_key_screen(SessionContext& ctx, LessonState& lessons, char key) {
    Console& con = ctx.console;
    ctx.textgen.sentence_start = true;
    lessons.lesson_screen_drawn = true;
    clear_for_introduction(con);
    draw_keyboard(con, 3, 13, *ctx.layout);
    draw_key(con, 3, 13, key, true, *ctx.layout);
    draw_frame(con, {15, 13, 21, 67}, false, FrameStyle::FRAME_PANEL);
    // The cast keeps a negative char out of toupper, where it would be undefined. A key without a
    // capital, such as the semicolon, is shown as it is.
    const int shown = std::toupper(static_cast<unsigned char>(key));
    screen_move(con, 16, 15);
    screen_printf(con, "The next lesson introduces a new home key: '%c'.", shown);
    screen_move(con, 17, 15);
    // The hand can be fixed because levels 4 to 7 are all right-hand keys. Level 4 gives finger 8
    // - 1 - 4 = 3, the index finger, and level 7 gives 0, the little finger.
    screen_printf(con, "Use the %s finger of the %s hand to strike",
                  finger_of_home_key(bounded_key_level(ctx.record)), HandNames[1]);
    screen_move(con, 18, 15);
    screen_printf(con, "the '%c' key.  Remember to position your fingers", shown);
    screen_move(con, 19, 15);
    screen_puts(con, "over the home keys and reach from there to all other");
    screen_move(con, 20, 15);
    screen_puts(con, "parts of the keyboard.");
    key_read(con);
    draw_lesson_screen(ctx, lessons, LESSON_ROW, LESSON_COL);
    // draw_lesson_screen draws the speed box with its labels only, so the last figures have to be
    // put back. Before the first drill is finished there is no box and nothing to restore.
    if (lessons.speed_box_shown) show_last_drill(ctx, lessons, LESSON_ROW, LESSON_COL);
}

void capitals_introduction(SessionContext& ctx) {
    Console& con = ctx.console;
    clear_for_introduction(con);
    draw_frame(con, {6, 3, 19, 76}, false, FrameStyle::FRAME_PANEL);
    int row = 7;
    for (const char* paragraph : CapitalParagraphs) {
        // The row carries over from paragraph to paragraph, each starting two rows below the one
        // returned for the last. The built paragraph after the loop continues from the same row.
        row = print_paragraph(con, paragraph, Align::LEFT, {6, 3, 20, 76}, &row) + 2;
    }
    print_paragraph(con, capital_example_paragraph(*ctx.layout).c_str(), Align::LEFT,
                    {6, 3, 20, 76}, &row);
    key_read(con);
}

}  // namespace kw
