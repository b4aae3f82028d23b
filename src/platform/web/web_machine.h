// The page's machine: the terminal of web_terminal.h, the page's clock and
// calendar, the speaker on the page's audio, the end of the program, and
// the browser's storage the installation lives in. The page's main builds
// one and hands the program its interfaces.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"

namespace kw {

// Where the page's storage is mounted; the host mounts it and loads what
// the browser kept before the program starts.
inline constexpr const char* PAGE_STORAGE_DIR = "/kw";

class WebMachine {
public:
    virtual ~WebMachine() = default;
    virtual Platform platform() = 0;
};

std::unique_ptr<WebMachine> make_web_machine();

// Lets files' changes last in the browser's storage (each change waits
// until the storage has it) and takes the installation's lock from the
// page, which holds it for one tab at a time.
void use_page_storage(Files& files);

// A line for the user shown in the page beside the terminal.
void show_page_notice(const std::string& text);

// The start options the page chose, as the terminal's command line gives
// them ("-B", "-i", "-Bi"), or nothing.
std::vector<std::string> page_arguments();
// The keyboard layout the page's start options chose for a class without
// students ("qwerty", "dvorak", "colemak"), or empty when none was chosen.
std::string page_layout_name();

// What the page's teacher's files ask the program, answered while the
// program waits (none of them may wait themselves).
struct PageRequests {
    // The class's results as CSV, or why the history file cannot be read.
    std::function<std::optional<std::string>(bool per_key, std::string& error)> class_csv;
    // Why the history file in directory cannot be used, or nothing when it can.
    std::function<std::optional<std::string>(const std::string& directory)> history_fault;
};

// Answers the page's requests until the page is closed.
void serve_page_requests(PageRequests requests);

}  // namespace kw
