// Day numbers: dates as Julian Day Numbers, so that days between dates are
// plain subtraction, and their MM-DD-YY form on screen. The two-digit year
// reaches from 1980 to 2079. The date question of sign-in uses these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace kw {

inline constexpr int DATE_TEXT_CHARS = 8;
// Two-digit years from here to 99 are 1980-1999; those below are 2000-2079.
inline constexpr int FIRST_CENTURY_YEAR = 80;

std::int32_t dmy_to_daynum(int day, int month, int year);
Date daynum_to_dmy(std::int32_t daynum);
// Always eight characters "MM-DD-YY", the year modulo 100.
std::string format_date(std::int32_t daynum);
// M-D-YY to MM-DD-YY as the date entry delivers them; nothing for a text
// of another shape.
std::optional<std::int32_t> parse_date(std::string_view text);
std::int32_t system_date(const Calendar& calendar);

}  // namespace kw
