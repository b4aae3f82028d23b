// What the threads of this test process are doing, from /proc: how many
// there are and how often each has been switched in, which for a thread
// that sleeps in the kernel is how often it woke.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kw::test {

// Voluntary and involuntary context switches of every thread, by thread id.
inline std::map<pid_t, long> thread_switches() {
    std::map<pid_t, long> switches;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        std::ifstream status(entry.path() / "status");
        long total = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos) total += std::atol(line.c_str() + line.find(':') + 1);
        }
        switches[static_cast<pid_t>(std::atol(entry.path().filename().c_str()))] = total;
    }
    return switches;
}

// Wake-ups between two readings of threads other than skip (the test's own).
inline long wakeups_between(const std::map<pid_t, long>& before, const std::map<pid_t, long>& after, pid_t skip) {
    long woke = 0;
    for (const auto& [tid, count] : after) {
        if (tid == skip) continue;
        const auto was = before.find(tid);
        woke += count - (was == before.end() ? 0 : was->second);
    }
    return woke;
}

}  // namespace kw::test
