// The greeting of a returning student: how long they have used the program,
// how many hours they have practised and their average speed and accuracy
// in lessons, followed by the question where to begin.
#pragma once

#include <cstdint>
#include <string>

namespace kw {

struct Program;

// Tenths of an hour as the greeting writes them: "0.5 hours", "1.0 hour".
std::string hours_text(std::int32_t tenths);
void welcome_back(Program& program);

}  // namespace kw
