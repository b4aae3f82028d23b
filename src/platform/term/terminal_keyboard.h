// The terminal's input side: reads the bytes the terminal sends, decodes them
// into the program's key codes and waits in poll() on the terminal and the
// signal pipe, so that a waiting program uses no CPU. It knows nothing of
// the screen library; terminal_screen.h is the output side, curses_terminal.h
// joins the two and handles the signals the wait wakes for.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/key_input.h"
#include "platform/platform.h"
#include "platform/term/window_hold.h"

namespace kw {

class TerminalKeyboard final : public Keyboard {
public:
    // handle_signals runs whenever a wait wakes, before the keys are read;
    // hang_up when the terminal has gone (end of file, an error) and ends
    // the program.
    TerminalKeyboard(const WindowHold& hold, std::function<void()> handle_signals, std::function<void()> hang_up);

    // Whether the terminal's bytes are the program's to read: not before the
    // screen is taken, not while it is handed back.
    void listen(bool on) { listening_ = on; }
    void add_sequences(std::vector<KeySequence> sequences) { keys_.add_sequences(std::move(sequences)); }

    // While the program is held keys typed are dropped, reads and waits do
    // not return, and the time does not count, so nothing is typed into a
    // lesson unseen.
    int read() override;
    int peek() override;
    bool wait(std::int32_t timeout_cs, bool wake_on_key) override;

private:
    using Instant = std::chrono::steady_clock::time_point;

    // Reads what the terminal has sent, without waiting, and decodes it.
    void take_input();
    // Waits for input or a signal for up to timeout_ms (-1: no limit), or
    // until the decoder must decide about a held Esc.
    void poll_once(int timeout_ms);
    // The time with the holds left out, which waits are measured in.
    Instant program_now() const;

    const WindowHold& hold_;
    std::function<void()> handle_signals_;
    std::function<void()> hang_up_;
    KeyInput keys_;
    bool listening_ = false;
};

}  // namespace kw
