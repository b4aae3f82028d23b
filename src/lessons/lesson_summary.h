// The end of a lesson: the "End of Lesson" mark with its short pause, the
// summary of the lesson's speed, accuracy and keys, and the question what to
// do next, answered through the menu key queue.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kw {

struct Layout;
struct LessonState;
struct StudentRecord;
struct SessionContext;

// What the drills of a lesson added up to since the last summary.
struct LessonSums {
    std::int32_t correct = 0;
    std::int32_t errors = 0;
    std::int32_t time_cs = 0;
    void add(const LessonSums& drill) {
        correct += drill.correct;
        errors += drill.errors;
        time_cs += drill.time_cs;
    }
};

enum class LessonNext { CONTINUE, LEAVE };

// The keys of the layout's order the student has learnt, in that order.
std::string_view learnt_keys(const StudentRecord& record, const Layout& layout);
// Up to three learnt keys (lower case, blanks where there are fewer) the
// summary names as the ones to work on: the heaviest weights.
std::array<char, 3> keys_to_work_on(const StudentRecord& record, const Layout& layout);

// Ends the lesson of drills drills whose line stood on row; LEAVE once the
// menu key queue says where the student goes.
LessonNext end_of_lesson(SessionContext& ctx, const LessonSums& sums, int drills, int row);

}  // namespace kw
