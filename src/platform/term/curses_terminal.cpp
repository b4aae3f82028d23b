// The terminal's two sides put together, and the signals dispatched on the
// program's own thread, where the keyboard's wait wakes for them.
#include "platform/term/curses_terminal.h"

#include <signal.h>

#include <cstdlib>
#include <utility>

#include "platform/term/terminal_signals.h"
#include "platform/term/terminfo.h"

namespace kw {

CursesTerminal::CursesTerminal()
    : keyboard_(hold_, [this] { handle_signals(); }, [this] { end_by_signal(SIGHUP); }) {
    catch_terminal_signals();
}

CursesTerminal::~CursesTerminal() { end(); }

void CursesTerminal::set_video_mode(int) {
    // The terminal's description is loaded once the screen library starts.
    if (screen_.take()) keyboard_.add_sequences(terminal_key_sequences());
    keyboard_.listen(screen_.owns_terminal());
}

void CursesTerminal::restore_video_mode(int) { end(); }

void CursesTerminal::end() {
    screen_.end();
    keyboard_.listen(false);
}

void CursesTerminal::present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) {
    screen_.present(grid, cursor_row, cursor_col, shape);
}

void CursesTerminal::print_to_shell(const Grid& grid, int cursor_row, int cursor_col) {
    screen_.print_to_shell(grid, cursor_row, cursor_col);
}

void CursesTerminal::end_by_signal(int sig) {
    // The restore below may write to a terminal that is gone; a second end
    // on the way out must not start the restore again.
    if (ending_) std::_Exit(128 + sig);
    ending_ = true;
    if (signal_handler_) signal_handler_(sig);
    end();
    std::_Exit(128 + sig);
}

void CursesTerminal::suspend() {
    screen_.hand_back_for_stop();
    keyboard_.listen(false);
    // A shell's fg continues here.
    stop_as_ctrl_z();
    resume();
}

void CursesTerminal::resume() {
    screen_.take_back();
    keyboard_.listen(screen_.owns_terminal());
}

void CursesTerminal::handle_signals() {
    for (;;) {
        const std::vector<int> caught = take_caught_signals();
        if (caught.empty()) return;
        for (int sig : caught) {
            switch (sig) {
                case SIGWINCH:
                    screen_.resized();
                    break;
                case SIGTSTP:
                    suspend();
                    break;
                case SIGCONT:
                    resume();
                    break;
                default:
                    end_by_signal(sig);
            }
        }
    }
}

}  // namespace kw
