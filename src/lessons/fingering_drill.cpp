// The fingering drill.
#include "lessons/fingering_drill.h"

#include <array>
#include <cctype>

#include "lessons/fingers.h"
#include "lessons/keyboard_picture.h"
#include "lessons/lesson_state.h"
#include "screen/header_and_prompt.h"
#include "session/drill_colours.h"
#include "session/drill_screen.h"
#include "session/drill_text.h"
#include "session/session_context.h"
#include "textgen/new_key_line.h"
#include "typing/key_stats.h"
#include "typing/type_line.h"

namespace kw {
namespace {

// Teaches one new key by pairing it with the home key of the same finger. The key comes in through
// record.new_key, its index selects the partner, and three generated lines are typed under the
// keyboard picture. Afterwards the key's weight is raised and new_key is cleared, whether the
// lines were finished or left with Esc.
constexpr int DRILL_LINES = 3;
constexpr int KEYBOARD_TOP = 12;
constexpr int KEYBOARD_LEFT = 13;
constexpr std::uint8_t STRONGEST_WEIGHT = 255;

void show_instruction(Console& con, const Layout& layout, char partner, char key) {
    // The partner is a home key, whose number counts the fingers.
    const auto finger = static_cast<int>(layout.key_order.find(partner));
    // Reverse video on every screen, so that it stands out on colour and
    // monochrome alike.
    screen_reverse(con, true);
    screen_move(con, 10, 8);
    screen_printf(con, " Use your %s %s finger to strike both the '%c' and '%c' keys. ", hand_of_home_key(finger),
                  finger_of_home_key(finger), partner, key);
    screen_reverse(con, false);
}

// 0 once the three lines are typed, -1 on Esc.
int type_drill_lines(SessionContext& ctx, int width) {
    Console& con = ctx.console;
    std::array<char, MAX_LINE_CHARS + 1> line{};
    for (int i = 0; i < DRILL_LINES; ++i) {
        with_text_gen(ctx, [&](TextGen& gen) { make_new_key_line(gen, line, width); });
        // Drawing the box again for each line clears away the previous model and what was typed
        // under it.
        draw_drill_box(con, 5, 24, 1);
        screen_move(con, 5, 28);
        screen_puts(con, line.data());
        flush_keys(con);
        // Fresh counts for each line, dropped afterwards: type_line needs them, but the drill adds
        // nothing up.
        LineCounts typed;
        if (type_line(typing_desk(ctx), 6, 28, line.data(), typed) < 0) return -1;
    }
    return 0;
}

}  // namespace

int fingering_drill(SessionContext& ctx, int width) {
    StudentRecord& record = ctx.record;
    const int k = new_key_index(record, *ctx.layout);
    if (k < 0) {
        record.new_key = 0;
        return 0;
    }
    const char key = static_cast<char>(record.new_key);
    // The first group of the first line is shown in order.
    ctx.textgen.sentence_start = true;
    ctx.typing.activity.key_stats_paused = true;
    Console& con = ctx.console;
    screen_header(ctx, "Home Key Lesson", "Main Menu");
    const Layout& layout = *ctx.layout;
    draw_keyboard(con, KEYBOARD_TOP, KEYBOARD_LEFT, layout);
    const char partner = partner_key(layout, static_cast<char>(std::tolower(static_cast<unsigned char>(key))));
    draw_key(con, KEYBOARD_TOP, KEYBOARD_LEFT, partner, true, layout);
    draw_key(con, KEYBOARD_TOP, KEYBOARD_LEFT, key, true, layout);
    show_instruction(con, layout, partner, key);

    const int result = type_drill_lines(ctx, width);

    // Left with Esc or not, the drilled letter is what the next lines stress.
    if (std::isalpha(static_cast<unsigned char>(key)) != 0 && k <= bounded_key_level(record)) {
        const auto at = static_cast<std::size_t>(k);
        ctx.typing.letter_weight_sum = static_cast<std::uint16_t>(
            ctx.typing.letter_weight_sum + STRONGEST_WEIGHT - record.key_weight[at]);
        record.key_weight[at] = STRONGEST_WEIGHT;
    }
    record.new_key = 0;
    ctx.typing.activity.key_stats_paused = false;
    return result;
}

}  // namespace kw
