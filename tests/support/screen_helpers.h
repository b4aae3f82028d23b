// Helpers for screen tests: a Program on the in-memory machine with its files
// in a fresh temporary directory, and readers of the grid's text and
// attribute planes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/files.h"
#include "shell/program.h"

namespace kw::test {

// A fresh temporary directory, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // Removes the file; false when there was none.
    bool remove(const std::string& name) const;

private:
    std::string path_;
};

struct TestProgram {
    TestProgram();
    FakeMachine machine;
    TempDir dir;
    Files files{dir.path()};
    Program program{machine.platform(), files};
    Console& console() { return program.ctx.console; }
    FakeKeyboard& keys() { return machine.keyboard; }
};

// Replaces a fixture's program with a new one in the same place, so that
// each case of a table starts from a fresh machine, directory and program
// while references the fixture took to its parts stay valid.
inline void renew(TestProgram& t) {
    std::destroy_at(&t);
    std::construct_at(&t);
}

// The text of a row of the grid, glyphs above 127 as '?', except the box and
// arrow glyphs, which are shown by their code-page-437 Unicode form.
std::string row_text(const Grid& grid, int row);
std::string row_text(const Grid& grid, int row, int col, int length);
// Fills every cell with glyph in normal video, so that a test sees which
// cells a drawing touched.
void fill_screen(Grid& grid, std::uint8_t glyph);
// The row's text without its trailing blanks.
std::string trimmed_row(const Grid& grid, int row);
std::uint8_t attr_at(const Grid& grid, int row, int col);
// The text of the cells shown in reverse video (0x70), rows joined by "|",
// each trimmed: on a monochrome screen, the highlighted item of a choice
// list.
std::string reverse_video_text(const Grid& grid);
// The keys of a key script ("Enter text:ab Esc"), without its waits.
std::vector<int> script_keys(std::string_view steps);
std::uint8_t glyph_at(const Grid& grid, int row, int col);

}  // namespace kw::test
