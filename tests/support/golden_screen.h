// Whole-screen goldens: a screen kept in two files under tests/goldens/, its
// text plane (<name>.text, 25 lines of 80 glyphs in their code-page-437
// Unicode forms) and its attribute plane (<name>.attr, 25 lines of 80 cells,
// each two hex digits), compared with the grid cell for cell.
//
// To take a changed look on purpose, run the tests with KW_UPDATE_GOLDENS=1
// in the environment: the planes are then written from the grid, and the
// change is reviewed in the files' diff before it is committed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/grid.h"

namespace kw::test {

// The grid's two planes as the golden files hold them.
std::string text_plane(const Grid& grid);
std::string attribute_plane(const Grid& grid);

// Success when the grid matches the golden named; otherwise a message that
// lists the changed cells (row, column, expected and got, glyph and
// attribute). With KW_UPDATE_GOLDENS set it writes the golden and succeeds.
::testing::AssertionResult matches_golden(const Grid& grid, const std::string& name);

}  // namespace kw::test
