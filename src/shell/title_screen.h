// The animated title screen shown before sign-in: the keyboard picture, the
// title typed out by the program itself, the notice columns and the logo
// rippling in colour to the title tune. Any key ends it at once.
#pragma once

namespace kw {

struct Program;

void title_screen(Program& program, bool instructor);

}  // namespace kw
