// Drives gtypist to its first drill and typespeed into a game, as a user
// would, and reads what they cost.
#include "peers.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "interruption.h"
#include "process_threads.h"
#include "tmux/shell_command.h"
#include "tmux/tmux_server.h"

namespace kw::bench {
namespace {

using namespace std::chrono_literals;
using tmux::has_text;
using tmux::Rows;
using tmux::TmuxServer;

constexpr const char* GTYPIST = "/usr/bin/gtypist";
constexpr const char* TYPESPEED = "/usr/games/typespeed";

// What the pane's program writes for a key, once nothing more follows for
// 40 ms.
long answer_bytes(TmuxServer& tmux, const std::string& key) {
    const std::uintmax_t before = tmux.logged_bytes();
    tmux.key(key);
    tmux.poll([&] { return tmux.logged_bytes() != before; }, 2, 2ms);
    for (std::uintmax_t seen = tmux.logged_bytes(); pause_for(40ms);) {
        const std::uintmax_t now = tmux.logged_bytes();
        if (now == seen) break;
        seen = now;
    }
    return static_cast<long>(tmux.logged_bytes() - before);
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Series Q, lesson Q1, through its tutorial pages to the first drill; the
// drill's line typed a key at a time and ended with Enter.
void run_gtypist(TmuxServer& tmux, const std::string& dir, PeerFigures& figures) {
    tmux.start(dir, {}, tmux::shell_quote(GTYPIST));
    if (!tmux.wait_for_text("Series selection menu")) return;
    tmux.key("Enter");
    if (!tmux.wait_for_text("Lesson Q1")) return;
    tmux.key("Enter");
    const auto in_drill = [](const Rows& r) { return trimmed(r[24]).ends_with("Drill"); };
    for (int page = 0; page < 10 && !in_drill(tmux.rows()); ++page) {
        const Rows before = tmux.rows();
        tmux.key("Enter");
        tmux.wait_for([&](const Rows& r) { return r != before; }, 5);
    }
    const Rows rows = tmux.rows();
    if (!in_drill(rows)) return;
    const std::string line = trimmed(rows[3]);
    if (line.empty()) return;
    tmux.log_output(dir + "/output.log");
    tmux.text_paced(line, 20ms);
    tmux.wait_for([&](const Rows& r) { return trimmed(r[4]).size() == line.size(); }, 5);
    figures.line_end_bytes = answer_bytes(tmux, "Enter");
    figures.reached = tmux.wait_for_text("Raw speed", 5);
    figures.peak_kb = status_kb(tmux.pane().pid, "VmHWM");
}

// A game on the first word list, three seconds of words coming in.
void run_typespeed(TmuxServer& tmux, const std::string& dir, PeerFigures& figures) {
    tmux.start(dir, {}, tmux::shell_quote(TYPESPEED));
    if (!tmux.wait_for_text("Test Your Speed")) return;
    tmux.text("1");
    if (!tmux.wait_for_text("Choose a word list")) return;
    tmux.key("Enter");
    if (!tmux.wait_for([](const Rows& r) { return !has_text(r, "Choose a word list"); }, 5)) return;
    if (!pause_for(3s)) return;
    figures.reached = has_text(tmux.rows(), "Score:");
    figures.peak_kb = status_kb(tmux.pane().pid, "VmHWM");
}

}  // namespace

std::vector<PeerFigures> measure_peers(const std::string& scratch) {
    std::vector<PeerFigures> peers;
    struct Peer {
        const char* name;
        const char* path;
        void (*run)(TmuxServer&, const std::string&, PeerFigures&);
    };
    const Peer list[] = {{"gtypist", GTYPIST, run_gtypist}, {"typespeed", TYPESPEED, run_typespeed}};
    for (const Peer& peer : list) {
        if (interruption() != 0) break;
        PeerFigures figures;
        figures.name = peer.name;
        figures.installed = ::access(peer.path, X_OK) == 0;
        if (figures.installed) {
            const std::string dir = scratch + "/" + peer.name;
            std::filesystem::create_directories(dir);
            TmuxServer tmux(dir, {.term = "tmux-256color",
                                  .remain_on_exit = false,
                                  .give_up = [] { return interruption() != 0; }});
            peer.run(tmux, dir, figures);
        }
        peers.push_back(figures);
    }
    return peers;
}

}  // namespace kw::bench
