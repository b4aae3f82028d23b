// The end-to-end driver's reading of a program's standard error log: every
// sanitizer's report is found, from its first line, and ordinary messages
// are not taken for one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

TEST(SanitizerLog, ReportsAreFoundAndOtherMessagesAreNot) {
    struct Case {
        const char* what;
        const char* log;
        const char* report_start;  // empty: no report
    };
    const Case cases[] = {
        {"address sanitizer", "ALSA lib: no card\n==12==ERROR: AddressSanitizer: heap-use-after-free on 0x1\n",
         "==12==ERROR: AddressSanitizer: heap-use-after-free"},
        {"leak sanitizer", "==7==ERROR: LeakSanitizer: detected memory leaks\n", "==7==ERROR: LeakSanitizer"},
        {"undefined behaviour", "src/a.cpp:3:5: runtime error: signed integer overflow\n",
         "src/a.cpp:3:5: runtime error: signed integer overflow"},
        {"thread sanitizer", "==9==WARNING: ThreadSanitizer: data race\n", "==9==WARNING: ThreadSanitizer"},
        {"ordinary messages", "ALSA lib: no card\nkeywright: standard input is not a terminal\n", ""},
        {"an empty log", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string path = dir.path() + "/stderr.log";
        std::ofstream(path) << c.log;
        EXPECT_EQ(sanitizer_report(path).rfind(c.report_start, 0), 0u) << sanitizer_report(path);
        EXPECT_EQ(sanitizer_report(path).empty(), std::string(c.report_start).empty());
    }
}

}  // namespace
}  // namespace kw::e2e
