// Turns changes of the cell grid into the shortest terminal output we can
// manage: only changed cells, the shortest cursor move (relative where that
// is shorter), colour changes only where the colour really changes, and,
// where the terminal's description offers them, erasing and repeating
// instead of sending every blank and every rule. Pure: it produces bytes and
// keeps what the terminal shows, so it is tested without a terminal.
#pragma once

#include <array>
#include <string>

#include "platform/grid.h"

namespace kw {

enum class ColourDepth { NONE, EIGHT, SIXTEEN };

// What the terminal's description says it does beyond the moves and colours
// every terminal we run on has.
struct TerminalFeatures {
    bool erase_cells = false;      // ECH, CSI n X: blanks n cells, the cursor stays
    bool repeat_cells = false;     // REP, CSI n b: the character before, n more times
    bool erase_in_colour = false;  // bce: erased cells take the current background
};

class AnsiRenderer {
public:
    explicit AnsiRenderer(ColourDepth depth, TerminalFeatures features = {})
        : depth_(depth), features_(features) {}

    // The output that brings the terminal from what it shows to grid.
    std::string update(const Grid& grid, int cursor_row, int cursor_col, bool cursor_visible);
    // The terminal's content and state are unknown (new screen, resize):
    // the next update clears and draws everything.
    void invalidate() { valid_ = false; }
    // The colour selection for an attribute on its own, from plain video.
    std::string sgr_from_plain(std::uint8_t attr) const;
    // The grid as text on the shell's own screen, once the program has handed
    // the terminal back (the message that stays after a fatal error): the
    // screen cleared, each row without its trailing plain blanks, plain video
    // in the shell's own colours and every other attribute in this
    // renderer's, the cursor left at the given place.
    std::string shell_screen(const Grid& grid, int cursor_row, int cursor_col) const;

private:
    struct Sgr {
        int fg = -1;  // terminal colour code, -1 unknown
        int bg = -1;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
        bool operator==(const Sgr&) const = default;
    };
    Sgr sgr_of(std::uint8_t attr) const;
    // Whether the terminal showing shown already looks like wanted: a blank
    // that only changes its foreground colour, invisible on a blank, need
    // not be sent.
    bool looks_same(Cell shown, Cell wanted) const;
    // Whether erasing with attr's colours selected leaves cells that look
    // like blanks in attr.
    bool erases_as(std::uint8_t attr) const;
    void set_attr(std::string& out, std::uint8_t attr);
    void move_to(std::string& out, int row, int col);
    // The shortest sequence from where the cursor is to (row, col).
    std::string move_sequence(int row, int col) const;
    // Sends the unchanged cells from the cursor to col on its row again
    // where that is shorter than moving over them.
    void write_gap(std::string& out, const std::array<Cell, SCREEN_COLS>& shown, int row, int col);
    // Clears the screen, with the colour of the commonest blank when erasing
    // keeps colours; false when every cell must be drawn afterwards.
    bool clear_screen(std::string& out, const Grid& grid);
    void draw_row(std::string& out, const Grid& grid, int row, bool draw_all);

    ColourDepth depth_;
    TerminalFeatures features_;
    Grid shown_{};
    bool valid_ = false;
    int row_ = -1;  // where the terminal's cursor is; -1 unknown
    int col_ = -1;
    Sgr current_{};
    bool sgr_known_ = false;
    int cursor_visible_ = -1;  // -1 unknown
};

}  // namespace kw
