// The fingering drill.
#include "lessons/fingering_drill.h"

#include <array>
#include <cctype>

#include "lessons/drill_text.h"
#include "lessons/fingers.h"
#include "lessons/keyboard_picture.h"
#include "lessons/lesson_colours.h"
#include "lessons/lesson_screen.h"
#include "shell/program.h"
#include "shell/screen_frame.h"
#include "textgen/new_key_line.h"
#include "typing/key_stats.h"
#include "typing/type_line.h"

namespace kw {
namespace {

constexpr int DRILL_LINES = 3;
constexpr int KEYBOARD_TOP = 12;
constexpr int KEYBOARD_LEFT = 13;
constexpr std::uint8_t STRONGEST_WEIGHT = 255;

void show_instruction(Console& con, char partner, char key) {
    const int finger = key_index(partner);
    // Reverse video on every screen, so that it stands out on colour and
    // monochrome alike.
    screen_reverse(con, true);
    screen_move(con, 10, 8);
    screen_printf(con, " Use your %s %s finger to strike both the '%c' and '%c' keys. ", hand_of_home_key(finger),
                  finger_of_home_key(finger), partner, key);
    screen_reverse(con, false);
}

// 0 once the three lines are typed, -1 on Esc.
int type_drill_lines(Program& program, int width) {
    Console& con = program.console;
    std::array<char, MAX_LINE_CHARS + 1> line{};
    for (int i = 0; i < DRILL_LINES; ++i) {
        with_text_gen(program, [&](TextGen& gen) { make_new_key_line(gen, line, width); });
        draw_drill_box(con, 5, 24, 1);
        screen_move(con, 5, 28);
        screen_puts(con, line.data());
        flush_keys(con);
        std::int16_t correct = 0;
        std::int16_t errors = 0;
        std::int32_t time_cs = 0;
        if (type_line(program, 6, 28, line.data(), correct, errors, time_cs) < 0) return -1;
    }
    return 0;
}

}  // namespace

int fingering_drill(Program& program, int width) {
    StudentRecord& record = program.record;
    const int k = new_key_index(record);
    if (k < 0) {
        record.new_key = 0;
        return 0;
    }
    const char key = static_cast<char>(record.new_key);
    // The first group of the first line is shown in order.
    program.textgen.sentence_start = true;
    program.activity.key_stats_paused = true;
    Console& con = program.console;
    screen_header(program, "Home Key Lesson", "Main Menu");
    draw_keyboard(con, KEYBOARD_TOP, KEYBOARD_LEFT);
    const char partner = partner_key_table[static_cast<std::size_t>(k)];
    draw_key(con, KEYBOARD_TOP, KEYBOARD_LEFT, partner, true);
    draw_key(con, KEYBOARD_TOP, KEYBOARD_LEFT, key, true);
    show_instruction(con, partner, key);

    const int result = type_drill_lines(program, width);

    // Left with Esc or not, the drilled letter is what the next lines stress.
    if (std::isalpha(static_cast<unsigned char>(key)) != 0 && k <= bounded_key_level(record)) {
        const auto at = static_cast<std::size_t>(k);
        program.letter_weight_sum =
            static_cast<std::uint16_t>(program.letter_weight_sum + STRONGEST_WEIGHT - record.key_weight[at]);
        record.key_weight[at] = STRONGEST_WEIGHT;
    }
    record.new_key = 0;
    program.activity.key_stats_paused = false;
    return result;
}

}  // namespace kw
