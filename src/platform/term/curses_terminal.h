// The terminal backend on ncursesw: presents the grid in UTF-8 with PC
// colours, reads the terminal's bytes and decodes them into the program's
// key codes, and waits in poll() on the terminal and a signal pipe, so that
// a waiting program uses no CPU. A terminal that goes away ends the program
// as a hang-up; a window too small holds the program until it is larger.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include "platform/ansi_renderer.h"
#include "platform/key_decoder.h"
#include "platform/platform.h"

namespace kw {

class CursesTerminal final : public Terminal, public Keyboard {
public:
    CursesTerminal();
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    int video_mode() const override;
    void set_video_mode(int mode) override;
    void restore_video_mode(int mode) override;
    void present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) override;
    void print_to_shell(const Grid& grid, int cursor_row, int cursor_col) override;

    // While the window is too small the program is held: keys typed are
    // dropped, reads and waits do not return, and the time does not count
    // (the clock leaves out held_time), so a lesson's keystroke clock stands
    // still and nothing is typed into the lesson unseen.
    int read() override;
    int peek() override;
    bool wait(std::int32_t timeout_cs, bool wake_on_key) override;
    unsigned lock_flags() const override { return lock_flags_; }
    void set_lock_flags(unsigned flags) override { lock_flags_ = flags; }

    // How long the program has been held so far, a hold still going included.
    std::chrono::steady_clock::duration held_time() const;
    void on_signal(std::function<void(int)> handler) { signal_handler_ = std::move(handler); }

private:
    using Instant = std::chrono::steady_clock::time_point;

    bool too_small() const;
    void draw_all();
    void show_size_message();
    void write_out(const std::string& bytes);
    // Reads what the terminal has sent, without waiting, and decodes it.
    void take_input();
    // Waits for input or a signal for up to timeout_ms (-1: no limit), or
    // until the decoder must decide about a held Esc.
    void poll_once(int timeout_ms);
    void handle_signals();
    void read_window_size();
    void set_held(bool held);
    // The time with the holds left out, which waits are measured in.
    Instant program_now() const;
    // Hands the terminal back to the shell and stops, as Ctrl-Z would.
    void suspend();
    // Takes the terminal again after a stop: its modes and the whole screen.
    void resume();
    [[noreturn]] void end_by_signal(int sig);
    void end_curses();
    void silence_stderr();
    void restore_stderr();

    bool active_ = false;
    bool handed_back_ = false;
    bool ending_ = false;
    int saved_stderr_ = -1;
    int colour_count_ = 0;
    int start_mode_ = VIDEO_MODE_CO80;
    unsigned lock_flags_ = 0;
    int rows_ = SCREEN_ROWS;
    int cols_ = SCREEN_COLS;
    bool held_ = false;
    Instant held_since_{};
    std::chrono::steady_clock::duration held_before_{};
    AnsiRenderer renderer_{ColourDepth::NONE};
    Grid wanted_{};
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    CursorShape cursor_shape_ = CursorShape::HIDDEN;
    KeyDecoder decoder_;
    std::deque<int> pending_;
    std::function<void(int)> signal_handler_;
};

}  // namespace kw
