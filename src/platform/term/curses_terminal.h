// The terminal as a whole: its output side (terminal_screen.h), its input
// side (terminal_keyboard.h), the hold while the window is too small, and
// what each signal does: a stop hands the terminal back and takes it again,
// a resize redraws, and the others (or a terminal that goes away) end the
// program as that signal would.
#pragma once

#include <chrono>
#include <functional>

#include "platform/platform.h"
#include "platform/term/terminal_keyboard.h"
#include "platform/term/terminal_screen.h"
#include "platform/term/window_hold.h"

namespace kw {

class CursesTerminal final : public Terminal {
public:
    CursesTerminal();
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    int video_mode() const override { return screen_.start_mode(); }
    void set_video_mode(int mode) override;
    void restore_video_mode(int mode) override;
    void present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) override;
    void print_to_shell(const Grid& grid, int cursor_row, int cursor_col) override;

    Keyboard& keyboard() { return keyboard_; }
    // How long the program has been held so far; the clock leaves it out.
    std::chrono::steady_clock::duration held_time() const { return hold_.held_time(); }
    void on_signal(std::function<void(int)> handler) { signal_handler_ = std::move(handler); }

private:
    void handle_signals();
    // Hands the terminal back to the shell and stops, as Ctrl-Z would.
    void suspend();
    void resume();
    [[noreturn]] void end_by_signal(int sig);
    void end();

    WindowHold hold_;
    TerminalScreen screen_{hold_};
    TerminalKeyboard keyboard_;
    std::function<void(int)> signal_handler_;
    bool ending_ = false;
};

}  // namespace kw
