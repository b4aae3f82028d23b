// Code page 437, the PC's character set, as Unicode code points, so that the
// terminal backend can show every glyph the program draws.
#pragma once

#include <cstdint>
#include <string>

namespace kw {

char32_t cp437_to_unicode(std::uint8_t glyph);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace kw
