// Day-number arithmetic, with every division truncating as in the
// published Julian Day Number conversions.
#include "records/dates.h"

#include <charconv>
#include <cstdio>

namespace kw {
namespace {

// The day before 1 March of year 0 in the proleptic Gregorian calendar.
constexpr std::int32_t JDN_EPOCH = 1721119;

int two_digits(int value) { return ((value % 100) + 100) % 100; }

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || text.size() > 2)
        return std::nullopt;
    return value;
}

}  // namespace

std::int32_t dmy_to_daynum(int day, int month, int year) {
    // Counting the year from March puts the leap day at its end.
    if (month > 2) {
        month -= 3;
    } else {
        month += 9;
        year -= 1;
    }
    const int century = year / 100;
    const int year_in_century = year - 100 * century;
    return 146097 * century / 4 + 1461 * year_in_century / 4 + (153 * month + 2) / 5 + day +
           JDN_EPOCH;
}

// Worked in 64 bits: a damaged day number from the file must not overflow.
Date daynum_to_dmy(std::int32_t daynum) {
    std::int64_t j = std::int64_t{daynum} - JDN_EPOCH;
    std::int64_t y = (4 * j - 1) / 146097;
    j = 4 * j - 1 - 146097 * y;
    std::int64_t d = j / 4;
    j = (4 * d + 3) / 1461;
    d = 4 * d + 3 - 1461 * j;
    d = (d + 4) / 4;
    std::int64_t m = (5 * d - 3) / 153;
    d = 5 * d - 3 - 153 * m;
    d = (d + 5) / 5;
    y = 100 * y + j;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    return Date{static_cast<int>(d), static_cast<int>(m), static_cast<int>(y)};
}

std::string format_date(std::int32_t daynum) {
    const Date date = daynum_to_dmy(daynum);
    char text[DATE_TEXT_CHARS + 1];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", two_digits(date.month), two_digits(date.day),
                  two_digits(date.year));
    return text;
}

std::optional<std::int32_t> parse_date(std::string_view text) {
    // The month may be one digit, so the first hyphen is looked for from
    // the second character on.
    const auto first = text.find('-', 1);
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto month = number(text.substr(0, first));
    const auto day = number(text.substr(first + 1, second - first - 1));
    const auto year = number(text.substr(second + 1));
    if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    const int full_year = *year + (*year >= FIRST_CENTURY_YEAR ? 1900 : 2000);
    return dmy_to_daynum(*day, *month, full_year);
}

std::int32_t system_date(const Calendar& calendar) {
    const Date date = calendar.today();
    return dmy_to_daynum(date.day, date.month, date.year);
}

}  // namespace kw
