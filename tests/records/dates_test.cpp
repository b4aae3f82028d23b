// Day numbers: the fixed points of the Julian Day Number scheme, the
// MM-DD-YY text in both directions with the century rule, and conversion
// both ways over every day of 1980-2079.
#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "records/dates.h"

namespace kw {
namespace {

TEST(Dates, KnownDayNumbersAndTheirTexts) {
    struct Case {
        int day, month, year;
        std::int32_t daynum;
        const char* text;
    };
    // 1 March 1900 appears here but not in the parsing test, because the text drops the century:
    // 03-01-00 also stands for 1 March 2000, and parsing reads year 00 as 2000.
    const Case cases[] = {
        {1, 1, 1987, 2446797, "01-01-87"},   {31, 12, 1999, 2451544, "12-31-99"},
        {1, 3, 1900, 2415080, "03-01-00"},   {1, 1, 1980, 2444240, "01-01-80"},
        {28, 2, 1984, 2445759, "02-28-84"},  {29, 2, 1984, 2445760, "02-29-84"},
        {1, 3, 1984, 2445761, "03-01-84"},   {1, 1, 2000, 2451545, "01-01-00"},
        {29, 2, 2000, 2451604, "02-29-00"},  {29, 2, 2024, 2460370, "02-29-24"},
        {21, 12, 2026, 2461396, "12-21-26"}, {31, 12, 2079, 2480764, "12-31-79"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dmy_to_daynum(c.day, c.month, c.year), c.daynum);
        const Date back = daynum_to_dmy(c.daynum);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(format_date(c.daynum), c.text);
    }
}

TEST(Dates, ParsingReadsShortFieldsAndTheCenturyFromTheYear) {
    struct Case {
        const char* text;
        std::int32_t daynum;
    };
    // Years 80 to 99 belong to the 1900s and 00 to 79 to the 2000s, so 80 gives 1980 and 79 gives
    // 2079. Month and day may have one digit or two.
    const Case cases[] = {
        {"1-1-87", 2446797},  {"01-01-87", 2446797}, {"12-31-99", 2451544}, {"2-29-84", 2445760},
        {"1-01-80", 2444240}, {"01-1-00", 2451545},  {"12-21-26", 2461396}, {"12-31-79", 2480764},
        {"2-29-85", 2446126},  // not a leap year: the day after 28 February
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_date(c.text), c.daynum);
    }
    // These must give no value at all: missing fields, an empty month, day or year, a month above
    // 12, a letter after a digit, and a year of three digits.
    for (const char* bad : {"", "12", "-1-87", "13-01-87", "1--87", "1-1-", "1-1-8x", "1-1-187"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parse_date(bad), std::nullopt);
    }
}

// Walks the calendar day by day with its own month lengths and leap rule.
TEST(Dates, ConversionsAreInverseForEveryDayOf1980To2079) {
    const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::int32_t expected = 2444240;  // 1 January 1980
    for (int year = 1980; year <= 2079; ++year) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        for (int month = 1; month <= 12; ++month) {
            const int days = month_days[month - 1] + (month == 2 && leap ? 1 : 0);
            for (int day = 1; day <= days; ++day, ++expected) {
                ASSERT_EQ(dmy_to_daynum(day, month, year), expected)
                    << day << "." << month << "." << year;
                const Date back = daynum_to_dmy(expected);
                ASSERT_TRUE(back.day == day && back.month == month && back.year == year)
                    << expected;
                // The round trip through text works because the range spans exactly one hundred
                // years, so no two of them share a two-digit year.
                ASSERT_EQ(parse_date(format_date(expected)), expected) << format_date(expected);
            }
        }
    }
    // The loop leaves the counter one past the last day: 100 years of 365 days plus 25 leap days
    // make 36525, and 2444240 + 36525 = 2480765.
    EXPECT_EQ(expected, 2480765);  // 1 January 2080
}

TEST(Dates, SystemDateComesFromTheCalendarAndDamagedNumbersStillFormat) {
    FakeCalendar calendar;
    calendar.date = {21, 12, 2026};
    EXPECT_EQ(system_date(calendar), 2461396);
    // The smallest value is written as a subtraction because 2147483648 does not fit an int, and
    // the list needs elements of one type.
    for (std::int32_t damaged : {0, -1, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(damaged);
        // Only the length of MM-DD-YY is required here; which characters appear is left open.
        EXPECT_EQ(format_date(damaged).size(), 8u);
    }
}

}  // namespace
}  // namespace kw
