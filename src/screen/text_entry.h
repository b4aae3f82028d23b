// Free text typed into a field: the entry dialog (a framed panel with the
// prompt, an underlined field and the hint) and the line editor under it,
// which only appends and erases at the end, checks every key against the
// field's kind and beeps at the ones it refuses.
#pragma once

#include <cstddef>
#include <span>

#include "base/fixed_text.h"

namespace kw {

struct Console;
struct SoundQueue;

enum class EntryKind {
    ENTRY_TEXT,    // letters, digits, blank, '.', ',', apostrophe, '-' after the first
    ENTRY_DATE,    // a month, a day that fits it and a year, as M-D-YY up to MM-DD-YY
    ENTRY_SECRET,  // as ENTRY_TEXT, shown as asterisks
};

// The widest field a screen row can hold.
inline constexpr int MAX_ENTRY_SIZE = 80;

// Draws the panel around a field of field.size() - 1 characters and edits
// it. Returns 0 when the entry was completed, -1 on Esc.
int entry_dialog(Console& con, SoundQueue& sound, const char* prompt, std::span<char> field,
                 EntryKind kind);
// Edits a field of field.size() - 1 characters at (row, col) with the
// underline cursor showing. Returns 0 with the zero-terminated text in
// field, or -1 on Esc (field then holds nothing useful).
int edit_line(Console& con, SoundQueue& sound, std::span<char> field, int row, int col,
              EntryKind kind);

// The entry dialog for a field as wide as text can hold; text is set only
// when the entry was completed.
template <std::size_t N>
int entry_dialog(Console& con, SoundQueue& sound, const char* prompt, FixedText<N>& text,
                 EntryKind kind) {
    static_assert(N >= 1 && N < MAX_ENTRY_SIZE);
    char chars[N + 1] = {};
    const int result = entry_dialog(con, sound, prompt, std::span<char>(chars), kind);
    if (result == 0) text.assign(chars);
    return result;
}

}  // namespace kw
