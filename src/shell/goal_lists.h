// The goal questions' prompts and answer lists, asked of a new student
// after sign-in and again from the Options Menu: ranges of speed in words
// per minute, and hours of practice in a normal week.
#pragma once

#include <array>
#include <span>

#include "base/fixed_text.h"

namespace kw {

inline constexpr int SPEED_GOAL_STEP_WPM = 10;
inline constexpr int MAX_SPEED_GOAL_ITEMS = 10;

inline constexpr const char* SpeedGoalPrompt =
    "Setting goals is valuable to the learning process.  To assist in monitoring your progress, "
    "select the minimum speed range that you would like to achieve";
inline constexpr const char* PracticeGoalPrompt =
    "The key to achieving your goal is regular practice.  Please select the minimum number of "
    "hours that you intend to practice in a normal week";

// The hours a week, by practice_goal.
inline constexpr const char* PracticeGoalItems[] = {" 1 -  2", " 3 -  4", " 5 -  6", " 7 -  9",
                                                    "10 - 14", "15 - 19", "20+"};

// count ranges of ten words per minute from first_wpm on, " 10 - 19" and so
// on; the last is open-ended (" 80+", "100+"). The items point into the
// list itself, so it is neither copied nor moved.
class SpeedGoalList {
public:
    SpeedGoalList(int first_wpm, int count);
    SpeedGoalList(const SpeedGoalList&) = delete;
    SpeedGoalList& operator=(const SpeedGoalList&) = delete;

    std::span<const char* const> items() const;

private:
    std::array<FixedText<12>, MAX_SPEED_GOAL_ITEMS> texts_{};
    std::array<const char*, MAX_SPEED_GOAL_ITEMS> items_{};
    int count_ = 0;
};

}  // namespace kw
