// A character buffer of fixed capacity, always terminated and never written
// past its end: the token buffer, the word scratch buffers and the line being
// built. Text that does not fit is dropped, so no input can overrun it.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace kw {

template <std::size_t Capacity>
class FixedText {
public:
    static constexpr std::size_t CAPACITY = Capacity;

    void clear() { truncate(0); }
    void push_back(char c) {
        if (length_ == Capacity) return;
        chars_[length_++] = c;
        chars_[length_] = 0;
    }
    void append(std::string_view text) {
        for (char c : text) push_back(c);
    }
    void append(std::size_t count, char c) {
        for (std::size_t i = 0; i < count; ++i) push_back(c);
    }
    void assign(std::string_view text) {
        clear();
        append(text);
    }
    void truncate(std::size_t length) {
        if (length > length_) return;
        length_ = length;
        chars_[length_] = 0;
    }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    bool full() const { return length_ == Capacity; }
    std::string_view view() const { return {chars_.data(), length_}; }
    const char* c_str() const { return chars_.data(); }
    char front() const { return chars_[0]; }  // 0 when empty
    char back() const { return length_ == 0 ? 0 : chars_[length_ - 1]; }
    char& operator[](std::size_t i) {
        assert(i < length_);
        return chars_[i];
    }
    char operator[](std::size_t i) const {
        assert(i < length_);
        return chars_[i];
    }

private:
    std::array<char, Capacity + 1> chars_{};
    std::size_t length_ = 0;
};

}  // namespace kw
