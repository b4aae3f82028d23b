// The page's terminal: the grid drawn by the same renderer the terminal
// backend uses, at 16 colours, into the page's terminal component, and the
// bytes that component sends for keys decoded by the same key decoder.
// Waiting suspends the module until a key arrives or the deadline passes, so
// that an idle page runs no code at all. The speaker and clock are next door
// in web_machine.h.
#pragma once

#include <cstdint>

#include "platform/ansi_renderer.h"
#include "platform/key_input.h"
#include "platform/platform.h"

namespace kw {

class WebTerminal final : public Terminal, public Keyboard {
public:
    WebTerminal();

    int video_mode() const override { return VIDEO_MODE_CO80; }
    void set_video_mode(int mode) override;
    void restore_video_mode(int mode) override;
    void present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) override;
    void print_to_shell(const Grid& grid, int cursor_row, int cursor_col) override;

    int read() override;
    int peek() override;
    bool wait(std::int32_t timeout_cs, bool wake_on_key) override;

private:
    // Takes what the page has received since the last look, without waiting.
    void take_input();
    // Suspends until input arrives or timeout_ms pass (-1: no limit), or
    // until the decoder must decide about a held Esc.
    void sleep_once(std::int64_t timeout_ms);

    AnsiRenderer renderer_{ColourDepth::SIXTEEN, TerminalFeatures{true, true, true}};
    KeyInput keys_;
};

// Milliseconds of the page's monotonic clock.
std::int64_t page_now_ms();

}  // namespace kw
