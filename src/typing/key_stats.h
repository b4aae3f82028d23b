// The per-key statistics charged by the typed line.
#pragma once

namespace kw {

struct Program;

// Charges a keystroke to the expected character ch: ok is 1 for a correct
// keystroke, 0 for a wrong one.
void record_keystroke(Program& program, int ch, int ok);
// Labels and clears the test result at the first keystroke of a test.
void start_test_result(Program& program);

}  // namespace kw
