// The drill driver through which all typing of lessons and tests passes: a
// screen of one to eight lines in a box, taken from the drill generator or
// an open test file, typed line by line and added to the test in progress
// and to the session. For a lesson it runs the whole loop of drills, new
// keys and summaries until the student leaves.
#pragma once

namespace kw {

struct LessonState;
struct SessionContext;
class TextReader;

enum class DrillSource { GENERATED, TEST_FILE };

inline constexpr int MAX_DRILL_LINES = 8;
// run_drills' result when the test file ran out within the screen.
inline constexpr int DRILL_END_OF_FILE = 255;

// row is the first model line's row, or 0 to centre the screen; width is
// the width the lines are filled to. A test screen returns -1 on Esc,
// DRILL_END_OF_FILE once the file is exhausted, else 0; a lesson returns
// when the student leaves it, with the menu key queue saying where to.
int run_drills(SessionContext& ctx, LessonState& lessons, int row, int line_count, int width,
               DrillSource source);

// The reader a TEST_FILE screen takes its words from; the test that types
// the file opens and closes it.
TextReader& drill_test_file(LessonState& lessons);

}  // namespace kw
