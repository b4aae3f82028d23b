// Building the speed ranges of the goal questions.
#include "shell/goal_lists.h"

#include <cassert>
#include <cstdio>

namespace kw {

SpeedGoalList::SpeedGoalList(int first_wpm, int count) : count_(count) {
    assert(count >= 1 && count <= MAX_SPEED_GOAL_ITEMS);
    for (int i = 0; i < count; ++i) {
        const int low = first_wpm + SPEED_GOAL_STEP_WPM * i;
        char text[32];
        std::snprintf(text, sizeof text, "%3d - %2d", low, low + SPEED_GOAL_STEP_WPM - 1);
        FixedText<12>& item = texts_[static_cast<std::size_t>(i)];
        item.assign(text);
        // The top range has no upper end: its first number and a plus.
        if (i == count - 1) {
            item.truncate(3);
            item.push_back('+');
        }
        items_[static_cast<std::size_t>(i)] = item.c_str();
    }
}

std::span<const char* const> SpeedGoalList::items() const {
    return {items_.data(), static_cast<std::size_t>(count_)};
}

}  // namespace kw
