// What the lessons keep between drills and between lessons for the whole
// program run (never saved): whether the speed box has replaced the
// instructions, the last drill's figures, whether an introduction screen
// has already drawn the lesson screen. Also the geometry of the lesson
// screen that every lesson part draws on.
#pragma once

#include <cstdint>

namespace kw {

// The lesson line's model row, the left column of its box and the width of
// its lines.
inline constexpr int LESSON_ROW = 7;
inline constexpr int LESSON_COL = 26;
inline constexpr int LESSON_WIDTH = 26;

struct LessonState {
    // Once drawn, the speed box stands in for the instructions for the rest
    // of the run, in later lessons too.
    bool speed_box_shown = false;
    std::uint16_t last_drill_wpm = 0;
    std::uint16_t last_drill_accuracy = 0;
    // An introduction screen redrew the lesson screen itself.
    bool lesson_screen_drawn = false;
};

}  // namespace kw
