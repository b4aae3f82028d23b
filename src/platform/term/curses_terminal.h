// The terminal backend on ncursesw: presents the grid in UTF-8 with PC
// colours, decodes keys into the program's key codes, and waits in poll()
// on the terminal and a signal pipe, so that a waiting program uses no CPU.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/ansi_renderer.h"
#include "platform/platform.h"
#include "platform/term/terminal_info.h"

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

    int read() override;
    int peek() override;
    bool wait(std::int32_t timeout_cs, bool wake_on_key) override;
    unsigned lock_flags() const override { return lock_flags_; }
    void set_lock_flags(unsigned flags) override { lock_flags_ = flags; }

    void on_signal(std::function<void(int)> handler) { signal_handler_ = std::move(handler); }

private:
    bool too_small() const;
    void draw_all();
    void show_size_message();
    void write_out(const std::string& bytes);
    // Decodes whatever the terminal has sent into pending_ without waiting.
    void take_input();
    // Waits for input or a signal for up to timeout_ms (-1: no limit); with
    // input false only a signal wakes it.
    void poll_once(int timeout_ms, bool input);
    void handle_signals();
    void end_curses();
    void silence_stderr();
    void restore_stderr();

    bool active_ = false;
    int saved_stderr_ = -1;
    TerminalInfo info_;
    int start_mode_ = VIDEO_MODE_CO80;
    unsigned lock_flags_ = 0;
    AnsiRenderer renderer_{ColourDepth::NONE};
    Grid wanted_{};
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    CursorShape cursor_shape_ = CursorShape::HIDDEN;
    std::deque<int> pending_;
    std::function<void(int)> signal_handler_;
};

}  // namespace kw
