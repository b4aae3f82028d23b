// The decoded keys' queue shared by the terminal and the page.
#include "platform/key_input.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/keys.h"

namespace kw {

// Turns raw input bytes into key codes through a decoder and hands them out in order of arrival.
// Callers should look at next before take, which needs a key to be queued.
void KeyInput::add_sequences(std::vector<KeySequence> sequences) {
    for (KeySequence& sequence : sequences) decoder_.add_sequence(std::move(sequence.bytes), sequence.code);
}

// Dropped bytes still pass through the decoder, so its state keeps up with the stream.
void KeyInput::feed(std::string_view bytes, std::int64_t now_ms, bool dropping) {
    for (int key : decoder_.feed(bytes, now_ms)) {
        if (!dropping) pending_.push_back(key);
    }
}

int KeyInput::next() const { return pending_.empty() ? KEY_NONE : pending_.front(); }

int KeyInput::take() {
    assert(!pending_.empty());
    const int key = pending_.front();
    pending_.pop_front();
    return key;
}

std::int64_t KeyInput::wait_limit_ms(std::int64_t timeout_ms, std::int64_t now_ms) const {
    if (const auto deadline = decoder_.deadline_ms()) {
        // An overdue deadline gives 0. A negative timeout sets no limit, so with 50 ms left, -1
        // yields 50.
        const std::int64_t left = std::max<std::int64_t>(0, *deadline - now_ms);
        if (timeout_ms < 0 || left < timeout_ms) return left;
    }
    return timeout_ms;
}

}  // namespace kw
