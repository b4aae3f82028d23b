// The terminal's output side on ncursesw: takes over the terminal (its modes,
// the other screen) and hands it back, presents the grid through the ANSI
// renderer in the colours the terminal has, and shows a request for a larger
// window, holding the program, while the window is smaller than the screen.
// Its input side is terminal_keyboard.h; curses_terminal.h joins the two.
#pragma once

#include <string>

#include "platform/ansi_renderer.h"
#include "platform/grid.h"
#include "platform/platform.h"
#include "platform/term/window_hold.h"

namespace kw {

class TerminalScreen {
public:
    // Finds what the terminal offers; sets a UTF-8 locale when the one
    // given has none, since ncursesw draws blanks for box glyphs without.
    explicit TerminalScreen(WindowHold& hold);
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // The mode found at start: colour, or monochrome without colours.
    int start_mode() const { return start_mode_; }
    // Takes the terminal, the first time or again after end, and clears the
    // screen; true when it was not taken before.
    bool take();
    // Hands the terminal back to the shell, cursor visible, colours reset.
    void end();
    // Whether the terminal is the program's now: taken and not handed back.
    bool owns_terminal() const { return active_ && !handed_back_; }
    void present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape);
    void print_to_shell(const Grid& grid, int cursor_row, int cursor_col);
    // The window changed size: the hold follows and everything is drawn again.
    void resized();
    // Hands the terminal back for a stop (Ctrl-Z), keeping what it shows.
    void hand_back_for_stop();
    // Takes the terminal again after a stop: its modes and the whole screen.
    void take_back();

private:
    bool too_small() const;
    void draw_all();
    void show_size_message();
    void read_window_size();
    void silence_stderr();
    void restore_stderr();

    WindowHold& hold_;
    bool active_ = false;
    bool handed_back_ = false;
    int saved_stderr_ = -1;
    int colour_count_ = 0;
    TerminalFeatures features_;
    int start_mode_ = VIDEO_MODE_CO80;
    int rows_ = SCREEN_ROWS;
    int cols_ = SCREEN_COLS;
    AnsiRenderer renderer_{ColourDepth::NONE};
    Grid wanted_{};
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    CursorShape cursor_shape_ = CursorShape::HIDDEN;
};

// Writes all of bytes to standard output, as far as the terminal takes them.
void write_to_terminal(const std::string& bytes);

}  // namespace kw
