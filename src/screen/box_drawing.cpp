// Frame drawing and paragraph wrapping.
#include "screen/box_drawing.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "screen/console.h"

namespace kw {
namespace {

// Draws glyph frames on the console grid and wraps text inside them. A Box names the border cells
// themselves, and paragraphs start at left + 2 to leave a blank beside the frame. print_paragraph
// gathers words in a line buffer until the next one would not fit, then hands the line to
// print_line, which aligns and writes it. The message boxes draw a filled frame first and the text
// second, since filling would erase the text.
struct FrameGlyphs {
    std::uint8_t horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

// The rows stand in the order of FrameStyle's enumerators, because draw_frame uses the
// enumerator's value as the index. A new style needs its row at the same position.
constexpr std::array<FrameGlyphs, 5> FrameStyles = {{
    {0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE},  // panel
    {0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC},  // double
    {0xCD, 0xB3, 0xD1, 0xD1, 0xCF, 0xCF},  // panel with tees
    {0xCD, 0xBA, 0xCB, 0xCB, 0xCA, 0xCA},  // double with tees
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blank
}};

void repeat_glyph(Console& con, int glyph, int n) {
    for (int i = 0; i < n; ++i) screen_put_char(con, glyph);
}

// The cast matters where char is signed: glyphs above 127 would be negative there and count as
// control characters.
bool ends_piece(char c) { return c == '\0' || c == ' ' || static_cast<unsigned char>(c) < 32; }

void print_line(Console& con, const char* line, int length, Align align, int row, int line_start,
                int right) {
    int start = line_start;
    // With line_start 12, right 70 and a length of 20, the line starts at 12 + 37 / 2 = 30. A
    // right-aligned line ends at right - 2, leaving one blank before the frame.
    if (align == Align::CENTRE) start = line_start + (right - line_start - 1 - length) / 2;
    if (align == Align::RIGHT) start = right - 1 - length;
    screen_move(con, row, start);
    for (int i = 0; i < length; ++i) screen_put_char(con, static_cast<unsigned char>(line[i]));
}

}  // namespace

void draw_frame(Console& con, Box box, bool fill, FrameStyle style) {
    const auto [top, left, bottom, right] = box;
    const FrameGlyphs& g = FrameStyles[static_cast<std::size_t>(style)];
    const int inner = right - left - 1;
    screen_move(con, top, left);
    screen_put_char(con, g.top_left);
    repeat_glyph(con, g.horizontal, inner);
    screen_put_char(con, g.top_right);
    for (int row = top + 1; row < bottom; ++row) {
        screen_move(con, row, left);
        screen_put_char(con, g.vertical);
        if (fill) {
            repeat_glyph(con, ' ', inner);
        } else {
            // Without fill the interior is skipped, so what was drawn there stays. With fill the
            // blanks themselves bring the cursor to the right side.
            screen_move(con, row, right);
        }
        screen_put_char(con, g.vertical);
    }
    screen_move(con, bottom, left);
    screen_put_char(con, g.bottom_left);
    repeat_glyph(con, g.horizontal, inner);
    screen_put_char(con, g.bottom_right);
}

int print_paragraph(Console& con, const char* text, Align align, Box box, const int* start_row,
                    int* column) {
    const auto [top, left, bottom, right] = box;
    int row = start_row != nullptr ? *start_row : top + 1;
    // Only the first line starts at the caller's column; each wrapped line goes back to left + 2.
    int c = column != nullptr ? *column : left + 2;
    int line_start = c;
    char line[81];
    int length = 0;
    std::size_t p = 0;
    const std::size_t text_length = std::strlen(text);
    while (row < bottom) {
        // Starting at p + 1 takes the blank that ended the last piece together with the word after
        // it, and makes each piece at least one character long. For an empty text e is 1 and is
        // cut back to 0 below, so an empty line is printed and the function returns.
        std::size_t e = p + 1;
        while (e < text_length && !ends_piece(text[e])) ++e;
        if (e > text_length) e = text_length;
        const int piece = static_cast<int>(e - p);
        // With right at 70 and c at 60, a piece of 9 fits (69 < 70) and one of 10 does not. The
        // second test keeps the copy inside the line buffer.
        if (c + piece < right && length + piece <= 80) {
            std::memcpy(line + length, text + p, static_cast<std::size_t>(piece));
            length += piece;
            c += piece;
            p = e;
            if (p >= text_length) {
                print_line(con, line, length, align, row, line_start, right);
                if (column != nullptr) *column = c;
                return row;
            }
            continue;
        }
        // The piece does not fit: the line so far goes out, and the blanks before the piece are
        // skipped so that the next row starts flush with the text's edge.
        print_line(con, line, length, align, row, line_start, right);
        length = 0;
        while (p < text_length && text[p] == ' ') ++p;
        ++row;
        c = left + 2;
        line_start = c;
        if (p >= text_length) {
            if (column != nullptr) *column = c;
            return row;
        }
    }
    // Reached when the rows run out: the rest of the text is dropped, and the row returned is the
    // one that stopped the loop, not one that was printed on.
    if (column != nullptr) *column = left + 2;
    return row;
}

void message_box(Console& con, const char* text, Box box) {
    draw_frame(con, box, true, FrameStyle::FRAME_DOUBLE);
    print_paragraph(con, text, Align::LEFT, box);
}

// A width of 40 and height of 7 give rows 9 to 15 and columns 20 to 59, borders included.
void centred_message_box(Console& con, const char* text, int width, int height) {
    const int top = (25 - height) / 2;
    const int left = (80 - width) / 2;
    message_box(con, text, {top, left, top + height - 1, left + width - 1});
}

// The buffer needs room for n + 1 characters, and n must not be negative.
char* repeat_char(char c, int n, char* buffer) {
    for (int i = 0; i < n; ++i) buffer[i] = c;
    buffer[n] = '\0';
    return buffer;
}

}  // namespace kw
