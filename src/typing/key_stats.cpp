// The key statistics.
#include "typing/key_stats.h"

namespace kw {

void record_keystroke(Program&, int, int) {}

void start_test_result(Program&) {}

}  // namespace kw
