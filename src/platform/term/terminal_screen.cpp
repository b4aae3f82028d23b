// The ncursesw output side. The library takes over the terminal (its modes,
// the other screen) and hands it back; the program's own renderer draws, so
// the library's idea of the screen stays empty.
#define NCURSES_WIDECHAR 1
#include "platform/term/terminal_screen.h"

#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/term/terminfo.h"

namespace kw {
namespace {

// The answer is for the locale now in force, so setlocale has to run first. The spelling must
// match exactly.
bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

void write_to_terminal(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        // An interrupted write is tried again from the same offset; any other failure drops the
        // rest of the bytes.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

TerminalScreen::TerminalScreen(WindowHold& hold) : hold_(hold) {
    std::setlocale(LC_ALL, "");
    // The library picks up its character encoding from the locale, so this is settled before
    // take() starts it.
    if (!locale_is_utf8()) std::setlocale(LC_ALL, "C.UTF-8");
    colour_count_ = terminal_colours();
    features_ = terminal_features();
    start_mode_ = colour_count_ >= 8 ? VIDEO_MODE_CO80 : VIDEO_MODE_MONO;
}

// While the screen is ours, a library's message on stderr would tear it:
// such output goes to the file named by KEYWRIGHT_STDERR_LOG, or nowhere.
void TerminalScreen::silence_stderr() {
    // A second call would save the redirected descriptor as if it were the original, and the real
    // stderr would be lost.
    if (saved_stderr_ >= 0) return;
    const char* log = std::getenv("KEYWRIGHT_STDERR_LOG");
    const int target = ::open(log != nullptr && log[0] != '\0' ? log : "/dev/null",
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (target < 0) return;
    // The copy gets a descriptor of 3 or above, so it never lands on a standard stream.
    saved_stderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(target, STDERR_FILENO);
    ::close(target);
}

void TerminalScreen::restore_stderr() {
    if (saved_stderr_ < 0) return;
    ::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
    saved_stderr_ = -1;
}

bool TerminalScreen::take() {
    const bool first = !active_;
    if (first) {
        silence_stderr();
        if (newterm(nullptr, stdout, stdin) == nullptr) {
            // Restored first, or the message below would go to the log instead of the user.
            restore_stderr();
            std::fputs("keywright: the terminal cannot be used for full-screen output\n", stderr);
            std::exit(1);
        }
        active_ = true;
        // Raw mode delivers Ctrl-C and Ctrl-Z as bytes to read instead of turning them into
        // signals.
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        meta(stdscr, TRUE);
        leaveok(stdscr, FALSE);
        // The first refresh makes the library switch to the other screen, which must happen before
        // the renderer writes past it straight to the descriptor.
        erase();
        refresh();
        std::fflush(stdout);
        read_window_size();
    }
    // A terminal with 256 colours gets SIXTEEN, one with 8 gets EIGHT, and a count of 0 gets NONE.
    renderer_ = AnsiRenderer(colour_count_ >= 16 ? ColourDepth::SIXTEEN
                             : colour_count_ >= 8 ? ColourDepth::EIGHT
                                                  : ColourDepth::NONE,
                             features_);
    wanted_ = Grid{};
    draw_all();
    return first;
}

void TerminalScreen::end() {
    if (!active_) return;
    // Ended in a window that is too small, the program would otherwise stay held, and a keyboard
    // read would go on waiting.
    hold_.set(false);
    // After hand_back_for_stop the library has already let go, so only the state and stderr are
    // left to put back.
    if (!handed_back_) {
        write_to_terminal("\033[0m\033[?25h");
        endwin();
    }
    active_ = false;
    handed_back_ = false;
    restore_stderr();
}

bool TerminalScreen::too_small() const { return rows_ < SCREEN_ROWS || cols_ < SCREEN_COLS; }

void TerminalScreen::show_size_message() {
    static constexpr const char* Message[] = {"Keywright IV needs a window of", "80 columns by 25 rows.",
                                              "Please make this window larger."};
    std::string out = "\033[0m\033[H\033[2J\033[?25l";
    for (int i = 0; i < 3; ++i) {
        const int length = static_cast<int>(std::strlen(Message[i]));
        // With 20 rows and 60 columns the first line, 30 characters long, has row 9 and column 15,
        // sent as 10 and 16 because the terminal counts from 1. With a single row only the middle
        // line fits.
        const int row = rows_ / 2 - 1 + i;
        const int col = cols_ > length ? (cols_ - length) / 2 : 0;
        if (row < 0 || row >= rows_) continue;
        out += "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
        out += std::string(Message[i]).substr(0, static_cast<std::size_t>(cols_));
    }
    write_to_terminal(out);
    // The message was written past the renderer, whose record of the screen no longer holds.
    renderer_.invalidate();
}

void TerminalScreen::draw_all() {
    if (!owns_terminal()) return;
    if (too_small()) {
        show_size_message();
        return;
    }
    write_to_terminal(renderer_.update(wanted_, cursor_row_, cursor_col_, cursor_shape_ == CursorShape::UNDERLINE));
}

void TerminalScreen::present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) {
    // Stored even when nothing can be drawn, so that the latest grid appears once the window is
    // large enough or the terminal is taken back.
    wanted_ = grid;
    cursor_row_ = cursor_row;
    cursor_col_ = cursor_col;
    cursor_shape_ = shape;
    draw_all();
}

void TerminalScreen::print_to_shell(const Grid& grid, int cursor_row, int cursor_col) {
    const std::string out = renderer_.shell_screen(grid, cursor_row, cursor_col);
    // Text still buffered in stdout must come out ahead of the direct write.
    std::fflush(stdout);
    write_to_terminal(out);
}

void TerminalScreen::read_window_size() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        cols_ = size.ws_col;
        // Keep the library's idea of the size, which it uses when it hands
        // the terminal back.
        resize_term(rows_, cols_);
    } else {
        // Without a usable answer from the terminal, the library's own size, set when it started,
        // is used.
        rows_ = LINES;
        cols_ = COLS;
    }
    hold_.set(too_small());
}

void TerminalScreen::resized() {
    // A resize while handed back needs nothing here, as take_back reads the size itself.
    if (!owns_terminal()) return;
    read_window_size();
    renderer_.invalidate();
    draw_all();
}

void TerminalScreen::hand_back_for_stop() {
    if (!owns_terminal()) return;
    write_to_terminal("\033[0m\033[?25h");
    endwin();
    // active_ stays true, which is how take_back and end tell a stop from a finished session.
    handed_back_ = true;
}

void TerminalScreen::take_back() {
    if (!active_) return;
    if (handed_back_) {
        // Cleared before draw_all, which draws nothing while the terminal counts as handed back.
        handed_back_ = false;
        // The library sets its modes again and takes the other screen.
        refresh();
        std::fflush(stdout);
    } else {
        // Stopped from outside: whoever had the terminal meanwhile may have
        // changed its modes and its screen.
        reset_prog_mode();
    }
    read_window_size();
    renderer_.invalidate();
    draw_all();
}

}  // namespace kw
