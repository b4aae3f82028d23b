// The finger positioning page and the keys it drills.
#include "lessons/finger_positioning.h"

#include "base/layout.h"
#include "lessons/fingering_drill.h"
#include "lessons/fingers.h"
#include "lessons/keyboard_picture.h"
#include "lessons/lesson_state.h"
#include "platform/keys.h"
#include "screen/box_drawing.h"
#include "screen/header_and_prompt.h"
#include "session/menu_keys.h"
#include "session/session_context.h"
#include "sound/sound_queue.h"
#include "typing/key_stats.h"

namespace kw {
namespace {

constexpr const char* DrillParagraph = "Press any other key for a fingering lesson on that key.";

// The whole page with its own title: a fingering drill in between has
// drawn its own.
void draw_page(SessionContext& ctx) {
    Console& con = ctx.console;
    screen_header(ctx, "Finger Positioning Lesson", "Main Menu");
    set_normal_colours(con);
    clear_body(con, "Main Menu");
    const Layout& layout = *ctx.layout;
    draw_keyboard(con, 3, 13, layout);
    for (int k = 0; k < HOME_KEYS; ++k) draw_key(con, 3, 13, layout.key_order[static_cast<std::size_t>(k)], true, layout);
    draw_frame(con, {14, 3, 23, 77}, false, FrameStyle::FRAME_PANEL);
    int row = 15;
    // The layout's texts are whole literals, so their data ends the text.
    for (const char* paragraph : {layout.left_hand_text.data(), layout.right_hand_text.data(), DrillParagraph}) {
        row = print_paragraph(con, paragraph, Align::LEFT, {14, 3, 23, 77}, &row) + 2;
    }
}

// Every key with a number except the home keys; a letter only in lower
// case, since the drill is for the key and not for Shift.
bool can_drill(const Layout& layout, int key) {
    if (key <= ' ' || key > '~') return false;
    const auto at = layout.key_order.find(static_cast<char>(key));
    return at != std::string_view::npos && at >= static_cast<std::size_t>(HOME_KEYS);
}

}  // namespace

void finger_positioning_action(SessionContext& ctx, const char* /*menu_title*/) {
    ctx.typing.activity.test_kind = TestKind::NONE;
    // A key may be waiting for its drill in the lessons; it goes on waiting.
    const std::uint8_t waiting = ctx.record.new_key;
    draw_page(ctx);
    for (;;) {
        const int key = key_read(ctx.console);
        if (key == KEY_ESC) break;
        if (!can_drill(*ctx.layout, key)) {
            play_effect(ctx.sound, Effect::EFFECT_BEEP);
            continue;
        }
        ctx.record.new_key = static_cast<std::uint8_t>(key);
        if (fingering_drill(ctx, LESSON_WIDTH) < 0) break;
        draw_page(ctx);
    }
    menu_keys_set(ctx.menu_keys_pending, MENU_KEYS_BACK);
    ctx.record.new_key = waiting;
}

}  // namespace kw
