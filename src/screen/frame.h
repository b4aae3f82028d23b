// Frames drawn with box glyphs, word-wrapped paragraphs inside them, and the
// message box that combines the two. Output goes through the console in the
// current attribute.
#pragma once

namespace kw {

struct Console;

enum FrameStyle : int { FRAME_PANEL, FRAME_DOUBLE, FRAME_PANEL_TEE, FRAME_DOUBLE_TEE, FRAME_BLANK };

void draw_frame(Console& con, int top, int left, int bottom, int right, bool fill, FrameStyle style);
// Word-wraps text into the frame's interior; returns the row of the last
// line printed. start_row, when given, is the row of the first line; column,
// when given, is the column of the first character and receives the column
// after the last one, so that one paragraph can be printed in pieces.
int print_paragraph(Console& con, const char* text, int align, int top, int left, int bottom,
                    int right, const int* start_row = nullptr, int* column = nullptr);
void message_box(Console& con, const char* text, int top, int left, int bottom, int right);
void centred_message_box(Console& con, const char* text, int width, int height);
// Fills buffer with n copies of c and a terminator; returns buffer.
char* repeat_char(char c, int n, char* buffer);

}  // namespace kw
