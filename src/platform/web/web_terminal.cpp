// The page's terminal: output goes to the page's host object as UTF-8
// bytes, input comes from it as the bytes its terminal component produced
// for each key. The host (web/page.js) keeps the input queue and wakes a
// suspended wait.
#include "platform/web/web_terminal.h"

#include <emscripten.h>

#include <string>

namespace kw {
namespace {

// The component hands over each key's whole sequence at once, so an Esc
// that arrives alone is Esc: no time needs to pass to tell it from the start
// of a sequence.
constexpr int PAGE_ESC_DELAY_MS = 0;

EM_JS(void, page_write, (const char* bytes, int size), {
    Module.kwHost.write(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(int, page_take_input, (char* buffer, int capacity), {
    return Module.kwHost.takeInput(HEAPU8.subarray(buffer, buffer + capacity));
});

EM_JS(int, page_input_waiting, (), { return Module.kwHost.inputWaiting() ? 1 : 0; });

// Suspends the module until the host has input or timeout_ms have passed
// (negative: no limit).
EM_JS(void, page_sleep, (double timeout_ms), {
    Asyncify.handleSleep(function(wake_up) { Module.kwHost.sleep(timeout_ms, wake_up); });
});

void write_out(const std::string& bytes) {
    if (!bytes.empty()) page_write(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

std::int64_t page_now_ms() { return static_cast<std::int64_t>(emscripten_get_now()); }

WebTerminal::WebTerminal() : keys_(PAGE_ESC_DELAY_MS) {}

void WebTerminal::set_video_mode(int) {
    renderer_.invalidate();
    write_out("\033[0m\033[H\033[2J");
    present(Grid{}, 0, 0, CursorShape::HIDDEN);
}

void WebTerminal::restore_video_mode(int) {
    write_out("\033[0m\033[?25h");
}

// The page's cursor is an underline, the only shape the program shows.
void WebTerminal::present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) {
    write_out(renderer_.update(grid, cursor_row, cursor_col, shape != CursorShape::HIDDEN));
}

// The page keeps the last screen after the program ends, with the message
// drawn on it as the terminal's shell would show it.
void WebTerminal::print_to_shell(const Grid& grid, int cursor_row, int cursor_col) {
    // Plain video first: the page erases in the current colours.
    write_out("\033[0m" + renderer_.shell_screen(grid, cursor_row, cursor_col));
    renderer_.invalidate();
}

void WebTerminal::take_input() {
    std::string bytes;
    char buffer[256];
    for (;;) {
        const int n = page_take_input(buffer, static_cast<int>(sizeof buffer));
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    keys_.feed(bytes, page_now_ms());
}

void WebTerminal::sleep_once(std::int64_t timeout_ms) {
    timeout_ms = keys_.wait_limit_ms(timeout_ms, page_now_ms());
    if (page_input_waiting() == 0) page_sleep(static_cast<double>(timeout_ms));
    take_input();
}

int WebTerminal::read() {
    take_input();
    while (!keys_.key_waiting()) sleep_once(-1);
    return keys_.take();
}

int WebTerminal::peek() {
    take_input();
    return keys_.next();
}

bool WebTerminal::wait(std::int32_t timeout_cs, bool wake_on_key) {
    const std::int64_t deadline = page_now_ms() + timeout_cs * 10LL;
    take_input();
    for (;;) {
        const bool key_waiting = keys_.key_waiting();
        if (wake_on_key && key_waiting) return true;
        const std::int64_t left = deadline - page_now_ms();
        if (left <= 0) return key_waiting;
        // Keys typed meanwhile wait in the queue; without wake_on_key the
        // wait goes on to its deadline.
        sleep_once(left);
    }
}

}  // namespace kw
