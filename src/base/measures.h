// The speed and accuracy measures shown on every screen and stored with
// every result: words per minute of keystrokes over time, percent correct,
// and the speed of typed lines. Pure arithmetic, shared by storage, the
// typing engine, the reports and the export.
#pragma once

#include <cstdint>

namespace kw {

// Words per minute of keystrokes typed in time_cs; every keystroke counts,
// wrong ones too. 0 when no time passed.
std::uint32_t speed_wpm(std::uint32_t correct, std::uint32_t errors, std::uint32_t time_cs);
// Percent correct; 0 when nothing was typed.
std::uint32_t accuracy_pct(std::uint32_t correct, std::uint32_t errors);
// The speed of typed lines: each line's end position and its first,
// untimed keystroke are taken off, two keystrokes per line.
std::uint32_t typed_speed_wpm(std::int32_t correct, std::int32_t errors, std::int32_t lines,
                              std::int32_t time_cs);

}  // namespace kw
