// Measures the real program in a real terminal (a private tmux server at
// 80x25): the CPU it uses while it waits on the Main Menu, and the terminal
// output each keystroke of a lesson line costs, from tmux's log of what the
// program wrote. Run: kw_terminal_bench PROGRAM INSTALLER.
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

struct Tmux {
    std::string dir;
    std::string tmux(const std::string& args) const {
        return run("tmux -S " + quote(dir + "/socket") + " -f " + quote(dir + "/tmux.conf") + " " + args +
                   " 2>/dev/null");
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> lines;
        std::istringstream text(tmux("capture-pane -p -t 0"));
        std::string line;
        while (std::getline(text, line)) lines.push_back(line);
        return lines;
    }
    bool wait_for(const std::string& wanted) const {
        for (int i = 0; i < 2000; ++i) {
            for (const std::string& row : rows()) {
                if (row.find(wanted) != std::string::npos) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void keys(const std::string& keys) const { tmux("send-keys -t 0 " + keys); }
    void literal(char c) const { tmux("send-keys -t 0 -l " + quote(std::string(1, c))); }
};

long cpu_ticks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return user + system;
}

// Prints the CPU the process used over the next seconds.
void report_cpu(const char* what, int pid, int seconds) {
    const long before = cpu_ticks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long used = cpu_ticks(pid) - before;
    std::printf("%s, CPU over %d s: %ld clock ticks (%.2f %%)\n", what, seconds, used,
                100.0 * static_cast<double>(used) / (seconds * static_cast<double>(::sysconf(_SC_CLK_TCK))));
}

// Characters (not bytes) of UTF-8 text before byte offset end.
std::size_t chars_before(const std::string& text, std::size_t end) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < end; ++i) n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return n;
}

// The byte offset of character n of UTF-8 text.
std::size_t byte_of_char(const std::string& text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == n) break;
    }
    return i;
}

std::uintmax_t log_size(const std::string& path) {
    std::error_code ignored;
    const auto size = std::filesystem::file_size(path, ignored);
    return ignored ? 0 : size;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kw_terminal_bench PROGRAM INSTALLER\n");
        return 2;
    }
    char program[PATH_MAX];
    char installer[PATH_MAX];
    if (::realpath(argv[1], program) == nullptr || ::realpath(argv[2], installer) == nullptr) return 2;
    char pattern[] = "/tmp/kwbench-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const std::string home = dir + "/class";
    const std::string log = dir + "/output.log";
    if (std::system(("KEYWRIGHT_INSTRUCTOR_PASSWORD=bench " + quote(installer) + " " + quote(home) + " >/dev/null").c_str()) != 0)
        return 1;
    std::ofstream(dir + "/tmux.conf") << "set -g status off\nset -sg escape-time 0\nset -g default-terminal tmux-256color\n";
    Tmux t{dir};
    t.tmux("new-session -d -x 80 -y 25 -c " + quote(home) + " " +
           quote("env LANG=C.UTF-8 TERM=tmux-256color " + std::string(program)));
    t.tmux("pipe-pane -o -t 0 " + quote("cat >> " + log));

    // The title's logo animation runs until a key or the end of its tune.
    if (!t.wait_for("Keywright IV teaches")) return 1;
    const int pid = std::atoi(t.tmux("display-message -p -t 0 '#{pane_pid}'").c_str());
    report_cpu("title animation", pid, 2);
    t.keys("Enter");
    if (!t.wait_for("Please type your name")) return 1;
    for (char c : std::string("Bench")) t.literal(c);
    t.keys("Enter");
    if (!t.wait_for("Is today's date")) return 1;
    t.keys("Enter");
    if (!t.wait_for("Lessons  Tests")) return 1;

    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    report_cpu("Main Menu, idle", pid, 3);

    // Lessons, Practice; the first-lesson introduction waits for a key.
    t.literal('l');
    t.literal('p');
    if (!t.wait_for("Press any key")) return 1;
    t.literal(' ');
    if (!t.wait_for("\u2191")) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The pointer row holds the pointer alone; the model text is above it.
    std::vector<std::string> rows = t.rows();
    std::string model;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto at = rows[r].find("\u2191");
        if (at == std::string::npos) continue;
        model = rows[r - 1].substr(byte_of_char(rows[r - 1], chars_before(rows[r], at)));
        const auto bar = model.find("\u2502");
        if (bar != std::string::npos) model = model.substr(0, bar);
        while (!model.empty() && model.back() == ' ') model.pop_back();
        break;
    }
    if (model.empty()) return 1;
    const std::uintmax_t start = log_size(log);
    int keys = 0;
    for (char c : model) {
        const std::uintmax_t seen = log_size(log);
        t.literal(c);
        for (int i = 0; i < 500 && log_size(log) == seen; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++keys;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::uintmax_t bytes = log_size(log) - start;
    std::printf("lesson line \"%s\": %d keystrokes, %ju bytes, %.1f bytes a keystroke\n", model.c_str(), keys, bytes,
                static_cast<double>(bytes) / keys);
    t.tmux("kill-server");
    std::filesystem::remove_all(dir);
    return 0;
}
