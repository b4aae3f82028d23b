// Reading a process's threads and memory from /proc.
#include "process_threads.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kw::bench {
namespace {

// Gives an empty string when the file cannot be opened, so a thread that ends mid-reading leaves
// blanks instead of an error.
std::string first_line(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

ProcessReading read_threads(int pid) {
    ProcessReading reading;
    // With an error code passed, a task directory that cannot be opened gives an empty loop, and
    // so an empty reading, not an exception.
    std::error_code ignored;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ignored)) {
        ThreadReading thread;
        thread.name = first_line(task.path() / "comm");
        // Only the first number, the time on the CPU, is taken; an empty line leaves cpu_ns at 0.
        std::istringstream(first_line(task.path() / "schedstat")) >> thread.cpu_ns;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            // Matches both the voluntary and the nonvoluntary line, so switches is their sum.
            if (line.find("ctxt_switches:") != std::string::npos) thread.switches += std::stol(line.substr(line.find(':') + 1));
        }
        reading[std::stoi(task.path().filename().string())] = thread;
    }
    return reading;
}

std::vector<ThreadActivity> activity_between(const ProcessReading& before, const ProcessReading& after,
                                             double seconds) {
    std::map<int, ThreadActivity> by_thread;
    // Adding the later reading and subtracting the earlier leaves the difference: 150 switches
    // after 100, over 10 s, give 15 - 10 = 5 a second.
    const auto add = [&](int tid, const ThreadReading& reading, int sign) {
        ThreadActivity& activity = by_thread[tid];
        activity.tid = tid;
        activity.name = reading.name;
        activity.wakeups_per_s += sign * static_cast<double>(reading.switches) / seconds;
        // One percent of a second is 1e7 ns: 5e8 ns over 10 s is 5 %.
        activity.cpu_percent += sign * static_cast<double>(reading.cpu_ns) / (seconds * 1e7);
    };
    for (const auto& [tid, reading] : after) add(tid, reading, 1);
    for (const auto& [tid, reading] : before) {
        if (after.count(tid) != 0) {
            add(tid, reading, -1);
        } else {
            // Its last figures are gone; it woke at least to end.
            by_thread[tid] = ThreadActivity{tid, reading.name + " (ended)", 1 / seconds, 0};
        }
    }
    std::vector<ThreadActivity> threads;
    for (const auto& [tid, activity] : by_thread) threads.push_back(activity);
    return threads;
}

long status_kb(int pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps a longer field name from matching; stol skips the blanks and stops
        // before the unit.
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

}  // namespace kw::bench
