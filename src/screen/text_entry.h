// Free text typed into a field: the entry dialog (a framed panel with the
// prompt, an underlined field and the hint) and the line editor under it,
// which only appends and erases at the end, checks every key against the
// field's kind and beeps at the ones it refuses.
#pragma once

namespace kw {

struct Console;
struct SoundQueue;

enum EntryKind : int {
    ENTRY_TEXT,    // letters, digits, blank, '.', ',', apostrophe, '-' after the first
    ENTRY_DATE,    // a month, a day that fits it and a year, as M-D-YY up to MM-DD-YY
    ENTRY_SECRET,  // as ENTRY_TEXT, shown as asterisks
    ENTRY_NAME,    // as ENTRY_TEXT, never empty, trailing blanks dropped
};

// The widest field a screen row can hold.
inline constexpr int MAX_ENTRY_SIZE = 80;

// Draws the panel around a field of size - 1 characters and edits it.
// Returns 0 when the entry was completed, -1 on Esc.
int entry_dialog(Console& con, SoundQueue& sound, const char* prompt, char* buffer, int size,
                 EntryKind kind);
// Edits a field of size - 1 characters at (row, col) with the underline
// cursor showing. Returns 0 with the zero-terminated text in buffer, or -1 on
// Esc (buffer then holds nothing useful).
int edit_line(Console& con, SoundQueue& sound, char* buffer, int size, int row, int col, EntryKind kind);

}  // namespace kw
