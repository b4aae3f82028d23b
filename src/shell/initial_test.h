// A new student's experience question and, for a touch typist, the initial
// test on initial.tst, whose result sets the speed goal and places the
// student in the lesson sequence (or back among the two finger typists).
#pragma once

namespace kw {

struct Layout;
struct Program;
struct ResultEntry;
struct StudentRecord;
struct TypingState;

// 0, or -1 after Esc.
int student_info_initial_test(Program& program);
// The speed goal two ranges above the test's overall speed, 100 at most.
int initial_speed_goal(const ResultEntry& test);
// Sets the lesson progress from the initial test in results slot 0.
void place_by_initial_test(StudentRecord& record, const Layout& layout, TypingState& typing);

}  // namespace kw
