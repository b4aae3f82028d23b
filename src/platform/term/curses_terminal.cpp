// The ncursesw terminal backend.
#define NCURSES_WIDECHAR 1
#include "platform/term/curses_terminal.h"

#include <curses.h>

// The terminal library names its key codes as macros that clash with the
// program's own; keep its values under other names and drop the macros.
namespace curses_key {
constexpr int UP = KEY_UP, DOWN = KEY_DOWN, LEFT = KEY_LEFT, RIGHT = KEY_RIGHT;
constexpr int HOME = KEY_HOME, END = KEY_END, PGUP = KEY_PPAGE, PGDN = KEY_NPAGE;
constexpr int INS = KEY_IC, DEL = KEY_DC, BACKSPACE = KEY_BACKSPACE, ENTER = KEY_ENTER;
constexpr int BTAB = KEY_BTAB, A1 = KEY_A1, C1 = KEY_C1, RESIZE = KEY_RESIZE;
constexpr int F1 = KEY_F(1), F10 = KEY_F(10), F11 = KEY_F(11), F12 = KEY_F(12);
}  // namespace curses_key
#undef KEY_UP
#undef KEY_DOWN
#undef KEY_LEFT
#undef KEY_RIGHT
#undef KEY_HOME
#undef KEY_END
#undef KEY_BACKSPACE
#undef KEY_ENTER
#undef KEY_BREAK

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/ansi_renderer.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/term/terminal_info.h"

namespace kw {
namespace {

// ncurses waits a whole second by default before it takes a lone Esc as Esc.
constexpr int ESC_DELAY_MS = 25;

int signal_pipe[2] = {-1, -1};
termios saved_termios{};
bool termios_saved = false;

void on_exit_signal(int sig) {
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

void install_signal_handlers() {
    if (signal_pipe[0] < 0 && ::pipe(signal_pipe) == 0) {
        for (int fd : signal_pipe) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(signal_pipe[1], F_SETFL, O_NONBLOCK);
        ::fcntl(signal_pipe[0], F_SETFL, O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = on_exit_signal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) ::sigaction(sig, &action, nullptr);
    action.sa_handler = on_crash_signal;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::sigaction(sig, &action, nullptr);
}

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The character key code of a typed Unicode character, or -1.
int key_from_char(wint_t ch) {
    if (ch == 0) return KEY_CTRL_2;
    if (ch == 127) return KEY_BACKSPACE;
    if (ch < 128) return static_cast<int>(ch);
    for (int glyph = 128; glyph < 256; ++glyph) {
        if (cp437_to_unicode(static_cast<std::uint8_t>(glyph)) == static_cast<char32_t>(ch)) return glyph;
    }
    return KEY_NONE;
}

int key_from_function_key(wint_t key) {
    struct Mapping {
        int curses;
        int code;
    };
    static constexpr std::array<Mapping, 15> Keys = {{
        {curses_key::UP, KEY_UP},       {curses_key::DOWN, KEY_DOWN},   {curses_key::LEFT, KEY_LEFT},
        {curses_key::RIGHT, KEY_RIGHT}, {curses_key::HOME, KEY_HOME},   {curses_key::END, KEY_END},
        {curses_key::PGUP, KEY_PGUP},   {curses_key::PGDN, KEY_PGDN},   {curses_key::INS, KEY_INS},
        {curses_key::DEL, KEY_DEL},     {curses_key::BACKSPACE, KEY_BACKSPACE},
        {curses_key::ENTER, KEY_ENTER}, {curses_key::BTAB, KEY_SHIFT_TAB},
        {curses_key::A1, KEY_HOME},     {curses_key::C1, KEY_END},
    }};
    const int value = static_cast<int>(key);
    for (const Mapping& m : Keys) {
        if (m.curses == value) return m.code;
    }
    if (value >= curses_key::F1 && value <= curses_key::F10) return KEY_F1 + (value - curses_key::F1);
    if (value == curses_key::F11) return KEY_F11;
    if (value == curses_key::F12) return KEY_F12;
    return KEY_NONE;
}

}  // namespace

CursesTerminal::CursesTerminal() {
    std::setlocale(LC_ALL, "");
    // Without a UTF-8 locale ncursesw draws blanks for every box glyph.
    if (!locale_is_utf8()) std::setlocale(LC_ALL, "C.UTF-8");
    if (::tcgetattr(STDIN_FILENO, &saved_termios) == 0) termios_saved = true;
    info_ = read_terminal_info();
    start_mode_ = info_.colours >= 8 ? VIDEO_MODE_CO80 : VIDEO_MODE_MONO;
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
        set_escdelay(ESC_DELAY_MS);
        if (initscr() == nullptr) {
            std::fputs("The terminal cannot be used for full-screen output.\n", stdout);
            std::exit(1);
        }
        active_ = true;
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        meta(stdscr, TRUE);
        intrflush(stdscr, FALSE);
        nodelay(stdscr, TRUE);
        leaveok(stdscr, FALSE);
        // The screen is drawn by our own renderer; the library only takes
        // over the terminal and decodes keys, so its screen stays untouched.
        erase();
        refresh();
        std::fflush(stdout);
    }
    renderer_ = AnsiRenderer(info_.colours >= 16 ? ColourDepth::SIXTEEN
                             : info_.colours >= 8 ? ColourDepth::EIGHT
                                                  : ColourDepth::NONE,
                             info_.features);
    wanted_ = Grid{};
    draw_all();
}

void CursesTerminal::restore_video_mode(int) { end_curses(); }

void CursesTerminal::end_curses() {
    if (!active_) return;
    write_out("\033[0m\033[?25h");
    endwin();
    active_ = false;
    restore_stderr();
}

bool CursesTerminal::too_small() const { return LINES < SCREEN_ROWS || COLS < SCREEN_COLS; }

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
        const int row = LINES / 2 - 1 + i;
        const int col = COLS > length ? (COLS - length) / 2 : 0;
        if (row < 0 || row >= LINES) continue;
        out += "\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
        out += std::string(Message[i]).substr(0, static_cast<std::size_t>(COLS));
    }
    write_out(out);
    renderer_.invalidate();
}

void CursesTerminal::draw_all() {
    if (!active_) return;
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

void CursesTerminal::take_input() {
    if (!active_) return;
    for (;;) {
        wint_t ch = 0;
        const int kind = get_wch(&ch);
        if (kind == ERR) return;
        if (kind == KEY_CODE_YES) {
            if (static_cast<int>(ch) == curses_key::RESIZE) {
                // Let the library settle its own idea of the resized screen
                // first; it would otherwise blank ours at its next read.
                refresh();
                std::fflush(stdout);
                renderer_.invalidate();
                draw_all();
                continue;
            }
            const int code = key_from_function_key(ch);
            if (code != KEY_NONE) pending_.push_back(code);
            continue;
        }
        if (ch == 27) {
            // Esc followed at once by a letter is Alt with that letter; a
            // lone Esc is always Esc.
            wint_t next = 0;
            const int next_kind = get_wch(&next);
            if (next_kind == OK && next < 128 && std::isalpha(static_cast<int>(next))) {
                pending_.push_back(alt_letter_code(static_cast<char>(next)));
                continue;
            }
            pending_.push_back(KEY_ESC);
            if (next_kind == KEY_CODE_YES) {
                const int code = key_from_function_key(next);
                if (code != KEY_NONE) pending_.push_back(code);
            } else if (next_kind == OK) {
                const int code = key_from_char(next);
                if (code != KEY_NONE) pending_.push_back(code);
            }
            continue;
        }
        const int code = key_from_char(ch);
        if (code != KEY_NONE) pending_.push_back(code);
    }
}

void CursesTerminal::handle_signals() {
    unsigned char sig = 0;
    if (signal_pipe[0] >= 0 && ::read(signal_pipe[0], &sig, 1) == 1) {
        if (signal_handler_) signal_handler_(sig);
        end_curses();
        std::_Exit(128 + sig);
    }
}

void CursesTerminal::poll_once(int timeout_ms, bool input) {
    pollfd fds[2] = {{signal_pipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const int count = input && active_ ? 2 : 1;
    const int ready = ::poll(fds, static_cast<nfds_t>(count), timeout_ms);
    if (ready < 0 && errno != EINTR) {
        // The terminal is gone (a closed window): nothing more can be typed.
        handle_signals();
        if (signal_handler_) signal_handler_(SIGHUP);
        end_curses();
        std::_Exit(128 + SIGHUP);
    }
    if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (fds[1].revents & POLLIN) == 0) {
        if (signal_handler_) signal_handler_(SIGHUP);
        end_curses();
        std::_Exit(128 + SIGHUP);
    }
    handle_signals();
    take_input();
}

int CursesTerminal::read() {
    take_input();
    while (pending_.empty()) poll_once(-1, true);
    const int key = pending_.front();
    pending_.pop_front();
    return key;
}

int CursesTerminal::peek() {
    handle_signals();
    take_input();
    return pending_.empty() ? KEY_NONE : pending_.front();
}

bool CursesTerminal::wait(std::int32_t timeout_cs, bool wake_on_key) {
    using std::chrono::steady_clock;
    const auto deadline = steady_clock::now() + std::chrono::milliseconds(timeout_cs * 10LL);
    take_input();
    if (wake_on_key && !pending_.empty()) return true;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) break;
        poll_once(static_cast<int>(left), wake_on_key);
        if (wake_on_key && !pending_.empty()) return true;
    }
    if (!wake_on_key) take_input();
    return !pending_.empty();
}

}  // namespace kw
