// Wrapping tokens into lines, with the carry-over and the cut rules.
#include "textgen/line_filler.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "textgen/template_engine.h"

namespace kw {

namespace {

using LineText = FixedText<LINE_BUILD_CHARS>;

void copy_out(std::span<char> dest, std::string_view line) {
    const std::size_t n = std::min(line.size(), dest.size() - 1);
    std::memcpy(dest.data(), line.data(), n);
    dest[n] = 0;
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

// Where the line ends and where the carry-over starts.
struct Cut {
    std::size_t end = 0;
    std::size_t rest = 0;
};

// At the last blank at or before position width that has text before it; a
// word with no such blank is cut after width characters, and the rest of
// that word is lost.
Cut find_cut(std::string_view line, std::size_t width) {
    if (line.size() <= width) return {line.size(), line.size()};
    for (std::size_t at = width + 1; at-- > 0;) {
        if (line[at] != ' ') continue;
        std::size_t end = at;
        while (end > 0 && line[end - 1] == ' ') --end;
        if (end == 0) break;
        return {end, skip_blanks(line, at)};
    }
    std::size_t rest = width;
    while (rest < line.size() && line[rest] != ' ') ++rest;
    return {width, skip_blanks(line, rest)};
}

// The carry-over must fit word_buffer: what does not is dropped at a blank.
void carry_over(WordBuffer& buffer, std::string_view rest) {
    if (rest.size() > WordBuffer::CAPACITY) {
        const std::size_t blank = rest.rfind(' ', WordBuffer::CAPACITY);
        rest = rest.substr(0, blank == std::string_view::npos ? WordBuffer::CAPACITY : blank);
    }
    buffer.assign(rest);
}

bool next_generated(TextGen& gen, int& spaces) { return next_generated_token(gen, spaces) == 0; }

}  // namespace

TokenSource generated_token_source(TextGen& gen) {
    return {FunctionRef<bool(int&)>::bind<next_generated>(gen), GENERATED_OVERSHOOT};
}

bool fill_line(TextGenState& state, std::span<char> dest, int width, const TokenSource& source) {
    assert(width > 0 && dest.size() > static_cast<std::size_t>(width));
    if (state.sentence_start) state.word_buffer.clear();
    LineText line;
    line.assign(state.word_buffer.view());

    // A carry-over already too long is cut before more is asked for, and so
    // is the text gathered when the source ends: no line comes out wider
    // than width, and none of the text is lost to the width.
    const std::size_t limit = static_cast<std::size_t>(width + source.overshoot);
    while (line.size() <= limit && !line.full()) {
        int spaces = 0;
        if (!source.next(spaces)) {
            if (line.size() > static_cast<std::size_t>(width)) break;
            copy_out(dest, line.view());
            state.word_buffer.clear();
            return true;
        }
        if (!line.empty()) line.append(static_cast<std::size_t>(std::max(spaces, 0)), ' ');
        line.append(state.word_buffer.view());
    }

    const Cut cut = find_cut(line.view(), static_cast<std::size_t>(width));
    copy_out(dest, line.view().substr(0, cut.end));
    carry_over(state.word_buffer, line.view().substr(cut.rest));
    return false;
}

}  // namespace kw
