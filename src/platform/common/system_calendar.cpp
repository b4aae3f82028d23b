// Today's date from the system clock in local time.
#include "platform/system_calendar.h"

#include <ctime>

namespace kw {

Date SystemCalendar::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace kw
