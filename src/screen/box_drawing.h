// Frames drawn with box glyphs, word-wrapped paragraphs inside them, and the
// message box that combines the two. Output goes through the console in the
// current attribute.
#pragma once

namespace kw {

struct Console;

enum class FrameStyle { FRAME_PANEL, FRAME_DOUBLE, FRAME_PANEL_TEE, FRAME_DOUBLE_TEE, FRAME_BLANK };

// A frame's corners: rows top and bottom, columns left and right, all drawn.
struct Box {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Where each line of a paragraph stands between the frame's sides.
enum class Align { LEFT, CENTRE, RIGHT };

void draw_frame(Console& con, Box box, bool fill, FrameStyle style);
// Word-wraps text into the frame's interior; returns the row of the last
// line printed. start_row, when given, is the row of the first line; column,
// when given, is the column of the first character and receives the column
// after the last one, so that one paragraph can be printed in pieces.
int print_paragraph(Console& con, const char* text, Align align, Box box,
                    const int* start_row = nullptr, int* column = nullptr);
void message_box(Console& con, const char* text, Box box);
void centred_message_box(Console& con, const char* text, int width, int height);
// Fills buffer with n copies of c and a terminator; returns buffer.
char* repeat_char(char c, int n, char* buffer);

}  // namespace kw
