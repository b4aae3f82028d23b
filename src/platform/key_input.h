// The keys a backend has decoded and not yet handed over: the bytes its
// terminal sends go through the key decoder into the queue that reads and
// peeks take from. Tied to no terminal library and no system call, so the
// terminal and the web page share it; how each waits for its bytes (poll, a
// suspended module) stays with the backend.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace kw {

class KeyInput {
public:
    explicit KeyInput(int escape_delay_ms = ESC_DELAY_DEFAULT_MS) : decoder_(escape_delay_ms) {}

    // The sequences of the terminal's own description, besides the usual ones.
    void add_sequences(std::vector<KeySequence> sequences);
    // Decodes the bytes that arrived at now_ms (none when only time passed).
    // While dropping (the program is held) the keys they make are thrown
    // away, so that nothing is typed into a screen nobody sees.
    void feed(std::string_view bytes, std::int64_t now_ms, bool dropping = false);
    bool key_waiting() const { return !pending_.empty(); }
    // The next key without taking it, or KEY_NONE.
    int next() const;
    // Takes the next key; one must be waiting.
    int take();
    // How long a wait for bytes may last: timeout_ms (negative: no limit),
    // cut short to when the decoder must decide about a held Esc.
    std::int64_t wait_limit_ms(std::int64_t timeout_ms, std::int64_t now_ms) const;

private:
    KeyDecoder decoder_;
    std::deque<int> pending_;
};

}  // namespace kw
