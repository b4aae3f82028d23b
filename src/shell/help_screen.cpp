// The help screen's pages: fifteen text rows at most, a blank row between
// paragraphs, and the frame that turns double all round from the second
// page on.
#include "shell/help_screen.h"

#include <array>
#include <string>

#include "platform/keys.h"
#include "screen/box_drawing.h"
#include "screen/console.h"
#include "screen/header_and_prompt.h"
#include "session/session_context.h"
#include "shell/help_topics.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "sound/sound_queue.h"
#include "textgen/line_filler.h"
#include "textgen/text_reader.h"

namespace kw {
namespace {

constexpr Box HelpFrame{3, 1, 22, 78};
constexpr int FIRST_TEXT_ROW = 5;
constexpr int LAST_TEXT_ROW = 19;
constexpr int TEXT_COL = 5;
constexpr int LINE_WIDTH = 70;
constexpr const char* ContinuePrompt = "..press Enter to continue.";

// Enter or Esc; every other key beeps and is ignored.
int enter_or_esc(SessionContext& ctx) {
    for (;;) {
        const int key = key_read(ctx.console);
        if (key == KEY_ENTER || key == KEY_ESC) return key;
        play_effect(ctx.sound, Effect::EFFECT_BEEP);
    }
}

// Fills the page's rows from the reader; true when the topic ended on it.
bool show_page(SessionContext& ctx, TextReader& reader, const TokenSource& words) {
    Console& con = ctx.console;
    set_normal_colours(con);
    std::array<char, LINE_WIDTH + 1> line{};
    bool ended = false;
    for (int row = FIRST_TEXT_ROW; !ended && row <= LAST_TEXT_ROW; ++row) {
        screen_move(con, row, TEXT_COL);
        ended = fill_line(ctx.textgen, line, LINE_WIDTH, words);
        screen_puts(con, line.data());
        // A paragraph ends the line, not the topic, and a blank row follows.
        if (reader.help_paragraph_mark) {
            reader.help_paragraph_mark = false;
            ended = false;
            ++row;
        }
    }
    return ended;
}

// A help file cut short or overwritten would show blank pages as though
// the topic had nothing to say.
void show_damaged_help(SessionContext& ctx, const std::string& why) {
    Console& con = ctx.console;
    const std::string text = "The help file KW.HLP is damaged (" + why +
                             "), so this help cannot be shown.  Put back a good copy of the file.";
    centred_message_box(con, text.c_str(), 50, 6);
    bottom_prompt(con, "Press any key to continue.", false);
    key_read(con);
}

}  // namespace

int help_screen(Program& program, int topic, const char* title, const char* esc_target) {
    SessionContext& ctx = program.ctx;
    if (topic < 0 || topic >= HELP_TOPIC_COUNT) return -1;
    const auto place = find_help_topic(ctx.files, static_cast<HelpTopic>(topic));
    TextReader reader;
    if (!place || !reader.open(ctx.files, HELP_FILE_NAME, place->offset))
        fatal_exit(program, FatalKind::FATAL_HELP_FILE);
    Console& con = ctx.console;
    screen_header(ctx, title, esc_target);
    if (place->damage) {
        show_damaged_help(ctx, *place->damage);
        return HELP_LEFT_ESC;
    }
    draw_frame(con, HelpFrame, false, FrameStyle::FRAME_PANEL);
    // The words start afresh, whatever an earlier activity left over.
    ctx.textgen.sentence_start = true;
    reader.help_markers_on = true;
    reader.help_layout = ctx.layout;
    FileWords file_words{reader, ctx.textgen};
    const TokenSource words = file_word_source(file_words);
    int key = KEY_ENTER;
    for (;;) {
        const bool ended = show_page(ctx, reader, words);
        screen_move(con, 21, 48);
        screen_puts(con, ContinuePrompt);
        key = enter_or_esc(ctx);
        if (ended || key == KEY_ESC) break;
        set_normal_colours(con);
        clear_body(con, esc_target);
        draw_frame(con, HelpFrame, false, FrameStyle::FRAME_DOUBLE);
    }
    reader.close();
    set_normal_colours(con);
    return key == KEY_ESC ? HELP_LEFT_ESC : HELP_READ_TO_END;
}

}  // namespace kw
