// What every activity shares for the whole run: the machine, the screen and
// the sound queue, the history in memory (settings block and the current
// student), the typing engine's counters, the text generator's token state
// and the menu key queue through which an activity steers the menus. The
// shell owns one beside its own state and each activity's.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"
#include "records/history_header.h"
#include "records/student_record.h"
#include "screen/console.h"
#include "sound/sound_queue.h"
#include "textgen/text_gen_state.h"
#include "typing/type_line.h"
#include "typing/typing_state.h"

namespace kw {

// The current record's name in instructor mode whenever no student's record
// is being worked on; the screen headers show it at the top right.
inline constexpr const char* INSTRUCTOR_NAME = "Instructor";

struct SessionContext {
    SessionContext(Platform machine, Files& dir)
        : platform(machine), files(dir), console(machine.terminal, machine.keyboard) {}
    SessionContext(const SessionContext&) = delete;
    SessionContext& operator=(const SessionContext&) = delete;

    Platform platform;
    Files& files;
    Console console;
    SoundQueue sound;
    HistoryHeader header;
    StudentRecord record;
    const Layout* layout = &QwertyLayout;  // the keyboard the class is taught on
    std::int16_t student_slot = -1;  // 0-7 once a student was chosen
    bool record_changed = false;     // settings or top scores changed: offer to save
    std::int32_t today = 0;          // day number of this run
    TypingState typing;
    TextGenState textgen;  // the token state, one for every activity that generates text
    // Key codes taken, front first, before the keyboard is read by the menus.
    std::string menu_keys_pending;
};

// The typed line's view of the session.
inline TypingDesk typing_desk(SessionContext& ctx) {
    return {ctx.console, ctx.sound,   ctx.platform.clock, ctx.record,
            ctx.typing,  *ctx.layout, ctx.today};
}

// The activity's header with the current student's name.
void screen_header(SessionContext& ctx, const char* title, const char* esc_target);

}  // namespace kw
