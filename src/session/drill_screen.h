// A screen of drill lines in the box they are typed in: where it stands,
// its lines filled from generated text or a test file, typed one after
// another, and what they add up to. A test types such a screen whole here;
// the lesson's loop (lessons/drill_driver.h) uses the parts around its own
// new-key checks and speed display.
#pragma once

#include <array>
#include <optional>

#include "typing/type_line.h"

namespace kw {

struct Console;
struct ResultEntry;
struct SessionContext;
class TextReader;

inline constexpr int MAX_DRILL_LINES = 8;

using DrillLine = std::array<char, MAX_LINE_CHARS + 1>;

struct DrillScreen {
    int row = 0;       // the first model line's
    int col = 0;       // the left column of the lines in their box
    int line_col = 0;  // where the lines start; a lesson centres its line
    int count = 0;     // the lines filled, to be typed
    std::array<DrillLine, MAX_DRILL_LINES> lines{};
};

// A screen of line_count lines filled to width, with its first model line
// on row, or for row 0 centred on the screen; nothing filled yet.
DrillScreen drill_screen_at(int row, int line_count, int width);

// The filled box of a drill screen of count lines whose first model line
// is on row, in the typing colours, which it leaves set.
void draw_drill_box(Console& con, int row, int col, int count);

// Line i of the screen on its model row, in the typing colours.
void print_drill_line(Console& con, const DrillScreen& screen, int i);

// The next line of drill text generated from the current student's keys.
void fill_generated_line(SessionContext& ctx, DrillLine& line, int width);

// Types the screen's lines one after another and returns what they added
// up to; nothing when the student left with Esc, which goes to the menu key
// queue, back to the menu.
std::optional<LineCounts> type_drill_screen(SessionContext& ctx, const DrillScreen& screen);

// Adds a screen of lines typed to a result's figures.
void add_typed(ResultEntry& entry, const LineCounts& typed, int lines);

// Where a test screen's words come from: text generated from the student's
// keys, or a test file the test has opened.
struct TestText {
    TextReader* file = nullptr;

    static TestText generated() { return {}; }
    static TestText from_file(TextReader& reader) { return {&reader}; }
};

// How a test screen ended: typed to its end, typed as far as the test file
// went (it ran out within the screen), or left with Esc.
enum class TestScreenEnd { TYPED, TEXT_ENDED, LEFT };

// One screen of a test: line_count lines of width in their box, centred on
// the screen, typed and added to the test in progress and to the session,
// with test_done set. Esc adds nothing.
TestScreenEnd type_test_screen(SessionContext& ctx, int line_count, int width, TestText text);

}  // namespace kw
