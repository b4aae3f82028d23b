// Test helpers for screens and temporary directories.
#include "support/screen_helpers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"

namespace kw::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwtest-XXXXXX").string();
    // mkdtemp puts the unique name in place of the X's in the string itself, which is why pattern
    // is a writable copy and is kept as the path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have taken away the directory's permissions; without the owner's rights back its
    // entries couldn't be removed. The error code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary);
    out << bytes;
}

// A file that is missing reads as an empty string, just as an empty one does.
std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::remove(const std::string& name) const {
    std::error_code ignored;
    return std::filesystem::remove(path_ + "/" + name, ignored);
}

TestProgram::TestProgram() = default;

std::string row_text(const Grid& grid, int row, int col, int length) {
    std::string text;
    // A length that runs past the right edge is cut off there.
    for (int c = col; c < col + length && c < SCREEN_COLS; ++c) {
        const std::uint8_t glyph = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)].glyph;
        // Codes 32 to 126 stand for themselves. All others, 127 and the control codes included,
        // become UTF-8, so the text can hold more bytes than the row has cells.
        if (glyph >= 32 && glyph < 127) {
            text += static_cast<char>(glyph);
        } else {
            append_utf8(text, cp437_to_unicode(glyph));
        }
    }
    return text;
}

std::string row_text(const Grid& grid, int row) { return row_text(grid, row, 0, SCREEN_COLS); }

void fill_screen(Grid& grid, std::uint8_t glyph) {
    for (auto& line : grid) line.fill(Cell{glyph, 0x07});
}

std::string trimmed_row(const Grid& grid, int row) {
    std::string text = row_text(grid, row);
    // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::uint8_t attr_at(const Grid& grid, int row, int col) {
    return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].attr;
}

std::string reverse_video_text(const Grid& grid) {
    std::string text;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        std::string row;
        for (int c = 0; c < SCREEN_COLS; ++c) {
            // Highlighted cells are gathered across the whole row, so two separate runs in it join
            // without a mark between them.
            if (attr_at(grid, r, c) == 0x70) row += row_text(grid, r, c, 1);
        }
        const auto first = row.find_first_not_of(' ');
        // A row whose highlighted cells are all blank, or that has none, adds neither text nor a
        // separator.
        if (first == std::string::npos) continue;
        row = row.substr(first, row.find_last_not_of(' ') - first + 1);
        if (!text.empty()) text += "|";
        text += row;
    }
    return text;
}

std::uint8_t glyph_at(const Grid& grid, int row, int col) {
    return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].glyph;
}

// Parses with a keyboard and clock of its own, so the script's waits don't move the time of the
// test's machine.
std::vector<int> script_keys(std::string_view steps) {
    FakeClock scratch_clock;
    FakeKeyboard parser(scratch_clock);
    parser.script(steps);
    std::vector<int> keys;
    while (!parser.script_done()) keys.push_back(parser.read());
    return keys;
}

}  // namespace kw::test
