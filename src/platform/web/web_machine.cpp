// The page's clock and process, its storage, and the factory that puts
// them together with the terminal, the speaker and the system calendar.
#include "platform/web/web_machine.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdint>

#include "base/timer_clock.h"
#include "platform/system_calendar.h"
#include "platform/web/web_speaker.h"
#include "platform/web/web_terminal.h"

namespace kw {
namespace {


// The time of day in the page's time zone, to the millisecond.
EM_JS(double, page_ms_of_day, (), {
    const now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
});

// Ends the program's part of the page: the host shows the last screen and
// offers to start again. The module then stays suspended for good, so that
// nothing runs after the end.
EM_JS(void, page_program_ended, (int status), {
    Module.kwHost.ended(status);
    Asyncify.handleSleep(function() {});
});

// Writes what changed in the mounted storage to the browser's database and
// returns once it is written: 0, or 1 when the browser refused. A tab that
// does not hold the installation writes nothing: the database takes the
// tab's whole view of the folder, and this tab's may be older than the one
// of the tab that holds it.
EM_JS(int, page_sync_storage, (), {
    if (Module.kwHost.lockHeldElsewhere()) return 1;
    return Asyncify.handleSleep(function(wake_up) {
        FS.syncfs(false, function(error) { wake_up(error ? 1 : 0); });
    });
});

EM_JS(int, page_lock_held_elsewhere, (), { return Module.kwHost.lockHeldElsewhere() ? 1 : 0; });

EM_JS(void, page_notice, (const char* text), { Module.kwHost.notice(UTF8ToString(text)); });

EM_JS(char*, page_argument_text, (), { return allocateUTF8(Module.kwHost.arguments()); });

EM_JS(char*, page_layout_text, (), { return allocateUTF8(Module.kwHost.layout ? Module.kwHost.layout() : ""); });

// The requests the page's entry points below answer, and the last answer,
// kept for the page to read: the page can reach the program only through
// plain functions, so these cannot live in an object the program owns.
PageRequests page_requests;
std::string page_answer;

// The page's monotonic clock, anchored once to the time of day, so that a
// change of the computer's clock during a run cannot make a keystroke
// negative.
class PageClock final : public Clock {
public:
    PageClock() : start_ms_(page_now_ms()), start_of_day_ms_(static_cast<std::int64_t>(page_ms_of_day())) {}
    std::int32_t time_of_day_cs() const override { return static_cast<std::int32_t>(now_ms() / 10); }
    std::int32_t ticks_since_midnight() const override {
        return static_cast<std::int32_t>(ticks_at_ms(now_ms()));
    }

private:
    std::int64_t now_ms() const { return (start_of_day_ms_ + page_now_ms() - start_ms_) % MS_PER_DAY; }
    std::int64_t start_ms_;
    std::int64_t start_of_day_ms_;
};

class PageProcess final : public Process {
protected:
    void end(int status) override {
        page_program_ended(status);
        std::abort();  // never reached: the module does not wake again
    }
};

class PageMachine final : public WebMachine {
public:
    Platform platform() override { return Platform{terminal_, terminal_, clock_, calendar_, speaker_, process_}; }

private:
    WebTerminal terminal_;
    PageClock clock_;
    SystemCalendar calendar_;
    WebSpeaker speaker_;
    PageProcess process_;
};

}  // namespace

std::unique_ptr<WebMachine> make_web_machine() { return std::make_unique<PageMachine>(); }

void use_page_storage(Files& files) {
    files.hooks.after_change = [] { return page_sync_storage() == 0 ? 0 : EIO; };
    files.hooks.held_elsewhere = [] { return page_lock_held_elsewhere() != 0; };
}

void show_page_notice(const std::string& text) { page_notice(text.c_str()); }

std::vector<std::string> page_arguments() {
    char* text = page_argument_text();
    std::vector<std::string> args;
    if (text[0] != '\0') args.emplace_back(text);
    std::free(text);
    return args;
}

std::string page_layout_name() {
    char* text = page_layout_text();
    std::string name = text;
    std::free(text);
    return name;
}

void serve_page_requests(PageRequests requests) { page_requests = std::move(requests); }

}  // namespace kw

// "1" and the class's CSV, or "0" and why there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kw_page_class_csv(int per_key) {
    std::string error = "the page is not ready";
    std::optional<std::string> csv;
    if (kw::page_requests.class_csv) csv = kw::page_requests.class_csv(per_key != 0, error);
    kw::page_answer = csv ? "1" + *csv : "0" + error;
    return kw::page_answer.c_str();
}

// "" when the history file in directory can be used, else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kw_page_check_history(const char* directory) {
    std::optional<std::string> fault = std::string("the page is not ready");
    if (kw::page_requests.history_fault) fault = kw::page_requests.history_fault(directory);
    kw::page_answer = fault.value_or("");
    return kw::page_answer.c_str();
}
