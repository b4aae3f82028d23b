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
#include <thread>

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

// The threads there before the code under test starts any, to leave out of
// wake-up counts. A thread is started and joined first because the thread
// sanitizer's runtime starts a thread of its own, which wakes several times
// a second, with the first thread the process makes.
inline std::map<pid_t, long> threads_present() {
    std::thread([] {}).join();
    return thread_switches();
}

// Wake-ups between two readings of the threads not in skip (the test's
// own, and those a sanitizer's runtime keeps: every thread that was there
// before the code under test started).
inline long wakeups_between(const std::map<pid_t, long>& before, const std::map<pid_t, long>& after,
                            const std::map<pid_t, long>& skip) {
    long woke = 0;
    for (const auto& [tid, count] : after) {
        if (skip.count(tid) != 0) continue;
        const auto was = before.find(tid);
        woke += count - (was == before.end() ? 0 : was->second);
    }
    return woke;
}

}  // namespace kw::test
