// Running the fingering drill when the new key first turns up in a line.
#include "lessons/new_key_check.h"

#include <cctype>
#include <cstring>

#include "lessons/fingering_drill.h"
#include "lessons/fingers.h"
#include "lessons/lesson_screen.h"
#include "lessons/lesson_state.h"
#include "session/session_context.h"

namespace kw {
namespace {

bool line_holds(const char* line, int key) {
    return std::strchr(line, std::tolower(key)) != nullptr || std::strchr(line, std::toupper(key)) != nullptr;
}

}  // namespace

int check_new_key_line(SessionContext& ctx, LessonState& lessons, const char* line, int width,
                       int drill) {
    StudentRecord& record = ctx.record;
    // A home key was introduced by its own screen; there is no drill for it.
    if (bounded_key_level(record) < HOME_KEYS || record.new_key == 0) {
        if (drill == 1 && !lessons.lesson_screen_drawn)
            draw_lesson_screen(ctx, lessons, LESSON_ROW, LESSON_COL);
        record.new_key = 0;
        lessons.lesson_screen_drawn = false;
        return 0;
    }
    // The drill waits for the first line that needs the key.
    if (!line_holds(line, record.new_key)) {
        if (drill == 1) draw_lesson_screen(ctx, lessons, LESSON_ROW, LESSON_COL);
        return 0;
    }
    if (fingering_drill(ctx, width) < 0) return -1;
    draw_lesson_screen(ctx, lessons, LESSON_ROW, LESSON_COL);
    if (drill != 1) show_last_drill(ctx, lessons, LESSON_ROW, LESSON_COL);
    return 0;
}

}  // namespace kw
