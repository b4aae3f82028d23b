// The calendar of the machine the program runs on, in its local time zone:
// the terminal's and the page's (whose C library takes the browser's zone).
#pragma once

#include "platform/platform.h"

namespace kw {

class SystemCalendar final : public Calendar {
public:
    Date today() const override;
};

}  // namespace kw
