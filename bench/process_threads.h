// What a running process costs, read from /proc: for every thread its name,
// CPU time (schedstat) and how often it was switched in, which for a thread
// that sleeps in the kernel is how often it woke; and its resident memory.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kw::bench {

struct ThreadReading {
    std::string name;
    long long cpu_ns = 0;
    long switches = 0;
};

// By thread id.
using ProcessReading = std::map<int, ThreadReading>;

ProcessReading read_threads(int pid);

struct ThreadActivity {
    int tid = 0;
    std::string name;
    double wakeups_per_s = 0;
    double cpu_percent = 0;
};

// Each thread's activity between two readings seconds apart: a thread that
// started in between counts from nothing, one that ended as one wake-up.
std::vector<ThreadActivity> activity_between(const ProcessReading& before, const ProcessReading& after,
                                             double seconds);

// A field of /proc/PID/status in kB (VmRSS, VmHWM), or -1.
long status_kb(int pid, const std::string& field);

}  // namespace kw::bench
