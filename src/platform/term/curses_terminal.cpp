// The ncursesw terminal backend. The library takes over the terminal (its
// modes, the other screen) and hands it back; the program's own renderer
// draws, and the key decoder reads the bytes, so the library never reads.
#define NCURSES_WIDECHAR 1
#include "platform/term/curses_terminal.h"

// Before the library's header, whose key macros would replace these names.
#include "platform/keys.h"

#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/ansi_renderer.h"
#include "platform/cp437.h"
#include "platform/term/terminfo.h"

namespace kw {
namespace {

int signal_pipe[2] = {-1, -1};
termios saved_termios{};
bool termios_saved = false;

// Every caught signal becomes a byte on the pipe, which the program's own
// thread reads where it waits.
void on_signal_byte(int sig) {
    const unsigned char byte = static_cast<unsigned char>(sig);
    const int saved_errno = errno;
    if (signal_pipe[1] >= 0) [[maybe_unused]] auto n = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

// A crash must not leave the terminal in raw mode on the other screen: put
// back the settings found at start with async-signal-safe calls only.
void on_crash_signal(int sig) {
    static constexpr char Reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
    [[maybe_unused]] auto n = ::write(STDOUT_FILENO, Reset, sizeof Reset - 1);
    if (termios_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// A signal ignored when the program starts (nohup, a background job) stays
// ignored, as the one who started the program asked.
void catch_signal(int sig, void (*handler)(int), int flags, bool keep_ignored) {
    struct sigaction old {};
    if (keep_ignored && ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(sig, &action, nullptr);
}

// Installed before the screen library starts, which then leaves these
// signals to us: its own stop and resize handling would redraw its own,
// empty, idea of the screen.
void install_signal_handlers() {
    if (signal_pipe[0] < 0 && ::pipe(signal_pipe) == 0) {
        for (int fd : signal_pipe) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
        }
    }
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP}) catch_signal(sig, on_signal_byte, SA_RESTART, true);
    for (int sig : {SIGWINCH, SIGCONT}) catch_signal(sig, on_signal_byte, SA_RESTART, false);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        catch_signal(sig, on_crash_signal, static_cast<int>(SA_RESETHAND), false);
}

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CursesTerminal::CursesTerminal() : decoder_(escape_delay_ms(std::getenv("ESCDELAY"))) {
    std::setlocale(LC_ALL, "");
    // Without a UTF-8 locale ncursesw draws blanks for every box glyph.
    if (!locale_is_utf8()) std::setlocale(LC_ALL, "C.UTF-8");
    if (::tcgetattr(STDIN_FILENO, &saved_termios) == 0) termios_saved = true;
    colour_count_ = terminal_colours();
    start_mode_ = colour_count_ >= 8 ? VIDEO_MODE_CO80 : VIDEO_MODE_MONO;
    install_signal_handlers();
}

CursesTerminal::~CursesTerminal() { end_curses(); }

int CursesTerminal::video_mode() const { return start_mode_; }

// While the screen is ours, a library's message on stderr would tear it:
// such output goes to the file named by KEYWRIGHT_STDERR_LOG, or nowhere.
void CursesTerminal::silence_stderr() {
    if (saved_stderr_ >= 0) return;
    const char* log = std::getenv("KEYWRIGHT_STDERR_LOG");
    const int target = ::open(log != nullptr && log[0] != '\0' ? log : "/dev/null",
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (target < 0) return;
    saved_stderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(target, STDERR_FILENO);
    ::close(target);
}

void CursesTerminal::restore_stderr() {
    if (saved_stderr_ < 0) return;
    ::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
    saved_stderr_ = -1;
}

void CursesTerminal::set_video_mode(int) {
    if (!active_) {
        silence_stderr();
        if (newterm(nullptr, stdout, stdin) == nullptr) {
            restore_stderr();
            std::fputs("keywright: the terminal cannot be used for full-screen output\n", stderr);
            std::exit(1);
        }
        active_ = true;
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        meta(stdscr, TRUE);
        leaveok(stdscr, FALSE);
        for (KeySequence& sequence : terminal_key_sequences()) decoder_.add_sequence(std::move(sequence.bytes), sequence.code);
        // The screen is drawn by our own renderer; the library only takes
        // over the terminal, so its screen stays untouched.
        erase();
        refresh();
        std::fflush(stdout);
        read_window_size();
    }
    renderer_ = AnsiRenderer(colour_count_ >= 16 ? ColourDepth::SIXTEEN
                             : colour_count_ >= 8 ? ColourDepth::EIGHT
                                                  : ColourDepth::NONE);
    wanted_ = Grid{};
    draw_all();
}

void CursesTerminal::restore_video_mode(int) { end_curses(); }

void CursesTerminal::end_curses() {
    if (!active_) return;
    set_held(false);
    if (!handed_back_) {
        write_out("\033[0m\033[?25h");
        endwin();
    }
    active_ = false;
    handed_back_ = false;
    restore_stderr();
}

bool CursesTerminal::too_small() const { return rows_ < SCREEN_ROWS || cols_ < SCREEN_COLS; }

void CursesTerminal::write_out(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void CursesTerminal::show_size_message() {
    static constexpr const char* Message[] = {"Keywright IV needs a window of", "80 columns by 25 rows.",
                                              "Please make this window larger."};
    std::string out = "\033[0m\033[H\033[2J\033[?25l";
    for (int i = 0; i < 3; ++i) {
        const int length = static_cast<int>(std::strlen(Message[i]));
        const int row = rows_ / 2 - 1 + i;
        const int col = cols_ > length ? (cols_ - length) / 2 : 0;
        if (row < 0 || row >= rows_) continue;
        out += "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
        out += std::string(Message[i]).substr(0, static_cast<std::size_t>(cols_));
    }
    write_out(out);
    renderer_.invalidate();
}

void CursesTerminal::draw_all() {
    if (!active_ || handed_back_) return;
    if (too_small()) {
        show_size_message();
        return;
    }
    write_out(renderer_.update(wanted_, cursor_row_, cursor_col_, cursor_shape_ == CursorShape::UNDERLINE));
}

void CursesTerminal::present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) {
    wanted_ = grid;
    cursor_row_ = cursor_row;
    cursor_col_ = cursor_col;
    cursor_shape_ = shape;
    draw_all();
}

void CursesTerminal::print_to_shell(const Grid& grid, int cursor_row, int cursor_col) {
    std::string out = "\033[H\033[2J";
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        const auto& line = grid[static_cast<std::size_t>(r)];
        int end = SCREEN_COLS;
        while (end > 0 && line[static_cast<std::size_t>(end - 1)] == Cell{0x20, 0x07}) --end;
        if (end == 0) continue;
        out += "\033[" + std::to_string(r + 1) + ";1H";
        int attr = -1;
        for (int c = 0; c < end; ++c) {
            const Cell& cell = line[static_cast<std::size_t>(c)];
            if (cell.attr != attr) {
                out += cell.attr == 0x07 ? std::string("\033[0m") : renderer_.sgr_from_plain(cell.attr);
                attr = cell.attr;
            }
            append_utf8(out, cp437_to_unicode(cell.glyph));
        }
        out += "\033[0m";
    }
    out += "\033[" + std::to_string(cursor_row + 1) + ";" + std::to_string(cursor_col + 1) + "H";
    std::fflush(stdout);
    write_out(out);
}

std::chrono::steady_clock::duration CursesTerminal::held_time() const {
    if (!held_) return held_before_;
    return held_before_ + (std::chrono::steady_clock::now() - held_since_);
}

CursesTerminal::Instant CursesTerminal::program_now() const { return std::chrono::steady_clock::now() - held_time(); }

void CursesTerminal::set_held(bool held) {
    if (held == held_) return;
    const Instant now = std::chrono::steady_clock::now();
    if (held) {
        held_since_ = now;
    } else {
        held_before_ += now - held_since_;
    }
    held_ = held;
}

void CursesTerminal::read_window_size() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        cols_ = size.ws_col;
        // Keep the library's idea of the size, which it uses when it hands
        // the terminal back.
        resize_term(rows_, cols_);
    } else {
        rows_ = LINES;
        cols_ = COLS;
    }
    set_held(too_small());
}

// End of file or an error on the terminal means it has gone (a closed
// window, a dropped connection): nothing more can be typed, so it ends the
// program as a hang-up signal would, whether or not that signal came.
void CursesTerminal::take_input() {
    if (!active_ || handed_back_) return;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&fd, 1, 0);
    while (ready < 0 && errno == EINTR) ready = ::poll(&fd, 1, 0);
    if (ready < 0) end_by_signal(SIGHUP);
    std::string bytes;
    if (ready > 0) {
        if ((fd.revents & POLLIN) == 0) end_by_signal(SIGHUP);
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) end_by_signal(SIGHUP);
        if (n > 0) bytes.assign(buffer, static_cast<std::size_t>(n));
    }
    for (int key : decoder_.feed(bytes, steady_ms())) {
        if (!held_) pending_.push_back(key);
    }
}

void CursesTerminal::end_by_signal(int sig) {
    // The restore below may write to a terminal that is gone; a second end
    // on the way out must not start the restore again.
    if (ending_) std::_Exit(128 + sig);
    ending_ = true;
    if (signal_handler_) signal_handler_(sig);
    end_curses();
    std::_Exit(128 + sig);
}

void CursesTerminal::suspend() {
    if (active_ && !handed_back_) {
        write_out("\033[0m\033[?25h");
        endwin();
        handed_back_ = true;
    }
    // Stop as the signal's own action would; a shell's fg continues here.
    // In a process group nobody can continue, the system ignores the stop.
    struct sigaction stop {};
    struct sigaction ours {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &ours);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &ours, nullptr);
    resume();
}

void CursesTerminal::resume() {
    if (!active_) return;
    if (handed_back_) {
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

void CursesTerminal::handle_signals() {
    if (signal_pipe[0] < 0) return;
    unsigned char signals[32];
    for (;;) {
        const ssize_t n = ::read(signal_pipe[0], signals, sizeof signals);
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            switch (signals[i]) {
                case SIGWINCH:
                    if (!active_ || handed_back_) break;
                    read_window_size();
                    renderer_.invalidate();
                    draw_all();
                    break;
                case SIGTSTP:
                    suspend();
                    break;
                case SIGCONT:
                    resume();
                    break;
                default:
                    end_by_signal(signals[i]);
            }
        }
    }
}

void CursesTerminal::poll_once(int timeout_ms) {
    if (const auto deadline = decoder_.deadline_ms()) {
        const int left = static_cast<int>(std::max<std::int64_t>(0, *deadline - steady_ms()));
        if (timeout_ms < 0 || left < timeout_ms) timeout_ms = left;
    }
    pollfd fds[2] = {{signal_pipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const nfds_t count = active_ && !handed_back_ ? 2 : 1;
    if (::poll(fds, count, timeout_ms) < 0 && errno != EINTR) end_by_signal(SIGHUP);
    handle_signals();
    take_input();
}

int CursesTerminal::read() {
    handle_signals();
    take_input();
    while (held_ || pending_.empty()) poll_once(-1);
    const int key = pending_.front();
    pending_.pop_front();
    return key;
}

int CursesTerminal::peek() {
    handle_signals();
    take_input();
    return held_ || pending_.empty() ? KEY_NONE : pending_.front();
}

bool CursesTerminal::wait(std::int32_t timeout_cs, bool wake_on_key) {
    using namespace std::chrono;
    const Instant deadline = program_now() + milliseconds(timeout_cs * 10LL);
    handle_signals();
    take_input();
    for (;;) {
        const bool key_waiting = !held_ && !pending_.empty();
        if (wake_on_key && key_waiting) return true;
        if (held_) {
            poll_once(-1);
            continue;
        }
        const auto left = ceil<milliseconds>(deadline - program_now()).count();
        if (left <= 0) return key_waiting;
        poll_once(static_cast<int>(left));
    }
}

}  // namespace kw
