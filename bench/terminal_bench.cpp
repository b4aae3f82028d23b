// Measures the real program in a real terminal and checks the figures
// against their aims: the start on a pseudo-terminal of its own (first
// byte, first title frame, first key), then a scripted session in a private
// tmux server through every screen that waits for a key (wake-ups and CPU
// per thread while idle, bytes per keystroke and per page, peak memory),
// and a long session for memory growth. Exits 1 when a figure misses its
// aim, 3 when the script could not reach a screen; Ctrl-C or SIGTERM stops
// its tmux servers and removes its files on the way out.
// The game is measured while its first round's letters fall. gtypist and
// typespeed, where installed, are measured in the same run, and the peak
// memory without an audio device is held to theirs.
// Run: kw_terminal_bench PROGRAM INSTALLER [--idle-seconds N]
//      [--soak-minutes N] [--starts N] [--memory-aim-kb N]
//      [--only starts|screens|peers|soak]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "interruption.h"
#include "peers.h"
#include "process_threads.h"
#include "start_timing.h"
#include "tmux/shell_command.h"
#include "tmux/tmux_server.h"

namespace kw::bench {
namespace {

using namespace std::chrono_literals;
using tmux::has_text;
using tmux::inside_box;
using tmux::Rows;
using tmux::shell_quote;
using tmux::TmuxServer;

// The aims. The first frame's is the time the quickest terminal typing
// tutor we compared with took to its first menu.
constexpr double FIRST_FRAME_AIM_MS = 13.2;
constexpr double CORRECT_KEY_AIM_BYTES = 6;
constexpr double WRONG_KEY_AIM_BYTES = 27;
constexpr double IDLE_WAKEUPS_AIM = 0;
constexpr double SOAK_GROWTH_AIM_PERCENT = 5;
// The peak resident memory without an audio device, against the smaller of
// the two peers' in the same run.
constexpr double PEER_MEMORY_AIM_RATIO = 1.25;
// Longer than the audio device stays open after the last sound.
constexpr auto SETTLE = 1500ms;
// The menus bring up their help panel after five seconds without a key.
constexpr auto MENU_SETTLE = 6500ms;
// Between the keys of a line typed to count: keys that come within the
// same hundredth of a second are charged no time and not counted at all,
// so lines sent in one burst never bring a new key.
constexpr auto KEY_PACE = 25ms;
// How many lessons the script types, at most, for the new-key screen.
constexpr int NEW_KEY_LESSONS = 6;
const std::string Pointer = "\u2191";

// The program's audio device in each case, for the starts, the sessions
// and the long session alike: ALSA's null device takes the samples as a
// sound card would, and a card that does not exist stands for a machine
// without sound.
struct AudioCase {
    const char* name;
    std::vector<std::string> environment;  // "NAME=" alone removes the variable
};
const AudioCase WITH_AUDIO = {"audio device (ALSA's null device)", {"KW_AUDIO_DEVICE=null"}};
const AudioCase WITHOUT_AUDIO = {"no audio device", {"KW_AUDIO_DEVICE=hw:99"}};

// Every wait of the run ends at once when it is interrupted.
tmux::ServerOptions server_options(const std::string& term) {
    return {.term = term, .remain_on_exit = false, .give_up = [] { return interruption() != 0; }};
}

struct Options {
    std::string program;
    std::string installer;
    double idle_seconds = 10;
    double soak_minutes = 2;
    int starts = 10;
    long memory_aim_kb = 8192;
    std::string only;  // one part of the run, or "" for all
    bool runs(const char* part) const { return only.empty() || only == part; }
};

// Every figure that has an aim, for the verdict at the end.
struct Verdict {
    std::vector<std::string> missed;
    void check(bool ok, const std::string& what) {
        if (!ok) missed.push_back(what);
    }
};

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

bool make_class(const Options& options, const std::string& home) {
    return std::system(("KEYWRIGHT_INSTRUCTOR_PASSWORD=bench " + shell_quote(options.installer) + " " +
                        shell_quote(home) + " >/dev/null")
                           .c_str()) == 0;
}

// ---- The start ----

void measure_starts(const Options& options, const std::string& scratch, Verdict& verdict) {
    const std::string home = scratch + "/starts";
    if (!make_class(options, home)) return;
    std::printf("\nStart on a pseudo-terminal, %d starts each (median, worst):\n", options.starts);
    for (const AudioCase* audio : {&WITHOUT_AUDIO, &WITH_AUDIO}) {
        std::vector<double> bytes, frames, keys;
        for (int i = 0; i < options.starts; ++i) {
            const StartTiming t = time_start(options.program, home, audio->environment);
            if (interruption() != 0) return;
            if (!t.ok) {
                std::printf("  %s: start %d did not reach the name question\n", audio->name, i + 1);
                verdict.check(false, std::string("start with ") + audio->name);
                return;
            }
            bytes.push_back(t.first_byte_ms);
            frames.push_back(t.first_frame_ms);
            keys.push_back(t.first_key_ms);
        }
        const double frame = median(frames);
        std::printf("  %s: first byte %s ms (%s); first title frame %s ms (%s); first key answered in %s ms (%s)\n",
                    audio->name, fixed(median(bytes), 1).c_str(), fixed(*std::max_element(bytes.begin(), bytes.end()), 1).c_str(),
                    fixed(frame, 1).c_str(), fixed(*std::max_element(frames.begin(), frames.end()), 1).c_str(),
                    fixed(median(keys), 1).c_str(), fixed(*std::max_element(keys.begin(), keys.end()), 1).c_str());
        verdict.check(frame <= FIRST_FRAME_AIM_MS, std::string("first frame with ") + audio->name + ": " +
                                                      fixed(frame, 1) + " ms, aim " + fixed(FIRST_FRAME_AIM_MS, 1));
    }
}

// ---- The scripted session ----

// Sends a key (a tmux key name, or literal text when literal) and waits
// until the program's answer has been written and nothing more follows
// for 40 ms; the bytes it wrote.
std::uintmax_t answer_bytes(TmuxServer& tmux, const std::string& keys, bool literal) {
    const std::uintmax_t before = tmux.logged_bytes();
    if (literal) {
        tmux.text(keys);
    } else {
        tmux.key(keys);
    }
    tmux.poll([&] { return tmux.logged_bytes() != before; }, 2, 2ms);
    for (std::uintmax_t seen = tmux.logged_bytes(); pause_for(40ms);) {
        const std::uintmax_t now = tmux.logged_bytes();
        if (now == seen) break;
        seen = now;
    }
    return tmux.logged_bytes() - before;
}

// The model line when a drill line waits for its first key, or "".
std::string fresh_line(const Rows& rows) {
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (inside_box(rows[r]) == Pointer && !inside_box(rows[r - 1]).empty()) return inside_box(rows[r - 1]);
    }
    return "";
}

// From the title screen, registers a new student in a class without any,
// through the introduction, the experience and goal questions, to the Main
// Menu; each screen that waits for an answer is handed to at_screen first.
bool sign_in_new(TmuxServer& tmux, const std::string& name, const std::function<void(const char*)>& at_screen,
                 std::string& failure) {
    struct Step {
        const char* shows;
        const char* screen;
        std::vector<std::string> keys;  // tmux key names; "text:" types the name
    };
    const Step steps[] = {
        {"Press any key to begin.", nullptr, {"Enter"}},
        {"Please type your name", "name entry", {"text:", "Enter"}},
        {"Is today's date", "date question (choice list)", {"Enter"}},
        {"Skip introduction", "introduction (help page)", {"Escape"}},
        {"Select the background", "experience question (choice list)", {"Enter"}},
        {"Setting goals is valuable", "goals page", {"Enter"}},
        {"The key to achieving your goal", nullptr, {"Enter"}},
        {"Where would you like to begin", "where to begin (choice list)", {"Up", "Enter"}},
    };
    for (const Step& step : steps) {
        if (!tmux.wait_for_text(step.shows)) {
            failure = step.shows;
            return false;
        }
        if (step.screen != nullptr) at_screen(step.screen);
        for (const std::string& key : step.keys) {
            if (key == "text:") {
                tmux.text(name);
            } else {
                tmux.key(key);
            }
        }
    }
    if (tmux.wait_for_text("Lessons  Tests")) return true;
    failure = "the Main Menu";
    return false;
}

struct Pass {
    const char* name;
    std::string term;
    const AudioCase& audio;
    bool measure_idle;  // wake-ups and CPU on every screen
};

struct KeyBytes {
    std::vector<double> correct;
    std::vector<double> wrong;
    std::vector<double> line_end;
};

class Session {
public:
    Session(const Options& options, const Pass& pass, const std::string& dir, Verdict& verdict)
        : options_(options), pass_(pass), dir_(dir), tmux_(dir, server_options(pass.term)), verdict_(verdict) {}

    // False, with what it was waiting for, when a screen did not come.
    bool run(const std::string& home, std::string& failure);
    long peak_kb() const { return peak_kb_; }

private:
    bool expect(bool reached, const char* what, std::string& failure) {
        if (!reached) failure = what;
        return reached;
    }
    void idle(const char* screen, std::chrono::milliseconds settle = SETTLE, bool aim = true);
    void page(const char* screen, std::uintmax_t bytes) {
        std::printf("  page bytes, %s: %ju\n", screen, bytes);
    }
    static bool home_key_screen(const Rows& rows) { return rows[16].find("introduces a new home key") != std::string::npos; }
    // Types the model line key by key, every wrong_every-th key wrong (0:
    // none), and ends it with Enter; the Enter's bytes include what follows.
    std::uintmax_t type_measured(const std::string& model, int wrong_every);
    // Types the lesson's drills as they come, every key counted, through
    // any new-key screen to the lesson summary. The first new-key screen is
    // measured: its bytes, and as an idle screen.
    bool finish_lesson(std::string& failure);
    // From a lesson's summary, when no new-key screen has come yet, lesson
    // after lesson until one has, up to the next summary. A new key comes
    // once a learnt key is mastered: usually within the first lesson.
    bool reach_new_key(std::string& failure);
    // From the Main Menu: a one-player game at the practice keys, measured
    // while the letters fall, then its end and back to the Main Menu.
    bool play_game(std::string& failure);

    const Options& options_;
    const Pass& pass_;
    std::string dir_;
    TmuxServer tmux_;
    Verdict& verdict_;
    int pid_ = 0;
    KeyBytes keys_;
    bool new_key_measured_ = false;
    long peak_kb_ = 0;
};

void Session::idle(const char* screen, std::chrono::milliseconds settle, bool aim) {
    if (!pass_.measure_idle || !pause_for(settle)) return;
    const ProcessReading before = read_threads(pid_);
    if (!pause_for(std::chrono::duration<double>(options_.idle_seconds))) return;
    const std::vector<ThreadActivity> threads = activity_between(before, read_threads(pid_), options_.idle_seconds);
    double wakeups = 0;
    double cpu = 0;
    std::string each;
    for (const ThreadActivity& t : threads) {
        wakeups += t.wakeups_per_s;
        cpu += t.cpu_percent;
        each += "; " + t.name + " " + fixed(t.wakeups_per_s, 1) + "/s " + fixed(t.cpu_percent, 2) + " %";
    }
    std::printf("  idle %s: %s wake-ups/s, CPU %s %% over %s s (%s)\n", screen, fixed(wakeups, 1).c_str(),
                fixed(cpu, 3).c_str(), fixed(options_.idle_seconds, 0).c_str(), each.substr(2).c_str());
    if (aim) {
        verdict_.check(wakeups <= IDLE_WAKEUPS_AIM, std::string(pass_.name) + ", " + screen + ": " +
                                                        fixed(wakeups, 1) + " wake-ups a second while idle");
    }
}

std::uintmax_t Session::type_measured(const std::string& model, int wrong_every) {
    for (std::size_t i = 0; i < model.size(); ++i) {
        const bool wrong = wrong_every > 0 && i % static_cast<std::size_t>(wrong_every) == 1;
        const char c = wrong ? (model[i] == 'j' ? 'k' : 'j') : model[i];
        const double bytes = static_cast<double>(answer_bytes(tmux_, std::string(1, c), true));
        (wrong ? keys_.wrong : keys_.correct).push_back(bytes);
    }
    const std::uintmax_t end = answer_bytes(tmux_, "Enter", false);
    keys_.line_end.push_back(static_cast<double>(end));
    return end;
}

bool Session::finish_lesson(std::string& failure) {
    for (int steps = 0; steps < 100; ++steps) {
        Rows rows;
        const bool reached = tmux_.wait_for(
            [&](const Rows& r) {
                rows = r;
                return !fresh_line(r).empty() || home_key_screen(r) || has_text(r, "Choose next activity");
            },
            20);
        if (!expect(reached, "a drill line, a new-key screen or the lesson summary", failure)) return false;
        if (has_text(rows, "Choose next activity")) return true;
        if (home_key_screen(rows)) {
            if (!new_key_measured_) idle("new-key screen (message)");
            new_key_measured_ = true;
            tmux_.key("Enter");
            tmux_.wait_for([](const Rows& r) { return !home_key_screen(r); }, 5);
            continue;
        }
        tmux_.text_paced(fresh_line(rows), KEY_PACE);
        // The drill's figures, and the new-key screen when one comes next.
        const std::uintmax_t end = answer_bytes(tmux_, "Enter", false);
        if (!new_key_measured_ && home_key_screen(tmux_.rows())) page("new-key screen, with the drill's figures", end);
    }
    failure = "the end of the lesson";
    return false;
}

bool Session::reach_new_key(std::string& failure) {
    for (int lesson = 1; !new_key_measured_; ++lesson) {
        if (lesson == NEW_KEY_LESSONS) return expect(false, "a new-key screen", failure);
        tmux_.key("Enter");  // Continue lessons
        if (!expect(tmux_.wait_for([](const Rows& r) { return !has_text(r, "Choose next activity"); }),
                    "the next lesson", failure))
            return false;
        if (!finish_lesson(failure)) return false;
    }
    return true;
}

bool Session::run(const std::string& home, std::string& failure) {
    std::printf("\n%s (TERM=%s, %s):\n", pass_.name, pass_.term.c_str(), pass_.audio.name);
    tmux_.start(home, pass_.audio.environment, shell_quote(options_.program));
    tmux_.log_output(dir_ + "/output.log");
    if (!expect(tmux_.wait_for_text("Keywright IV teaches"), "the title screen", failure)) return false;
    pid_ = tmux_.pane().pid;
    idle("title screen, logo animating", 0ms, false);

    if (!sign_in_new(tmux_, "Bench", [this](const char* screen) { idle(screen); }, failure)) return false;
    idle("Main Menu, help panel shown", MENU_SETTLE);
    page("help page", answer_bytes(tmux_, "h", true));
    if (!expect(tmux_.wait_for_text("Information about Main Menu"), "the Main Menu's help page", failure)) return false;
    idle("help page");
    tmux_.key("Escape");
    if (!expect(tmux_.wait_for_text("Lessons  Tests"), "the Main Menu after its help", failure)) return false;

    tmux_.text("l");
    if (!expect(tmux_.wait_for_text("Practice  Fingering  Help"), "the Lessons Menu", failure)) return false;
    idle("Lessons Menu, help panel shown", MENU_SETTLE);
    page("Finger Positioning Lesson", answer_bytes(tmux_, "f", true));
    if (!expect(tmux_.wait_for_text("Press any other key"), "the finger positioning page", failure)) return false;
    idle("finger positioning page");
    tmux_.key("Escape");
    if (!expect(tmux_.wait_for_text("Lessons  Tests"), "the Main Menu again", failure)) return false;

    tmux_.text("l");
    if (!expect(tmux_.wait_for_text("Practice  Fingering  Help"), "the Lessons Menu again", failure)) return false;
    page("first lesson's introduction", answer_bytes(tmux_, "p", true));
    if (!expect(tmux_.wait_for_text("Lessons begin with the home keys"), "the introduction", failure)) return false;
    idle("lesson introduction page");
    page("first drill", answer_bytes(tmux_, "Enter", false));
    Rows rows;
    if (!expect(tmux_.wait_for([&](const Rows& r) { return !fresh_line(rows = r).empty(); }), "the first drill line",
                failure))
        return false;
    idle("drill line, waiting for a key");

    type_measured(fresh_line(rows), 0);
    if (!expect(tmux_.wait_for([&](const Rows& r) { return !fresh_line(rows = r).empty() || home_key_screen(r); }),
                "the second drill line", failure))
        return false;
    if (!fresh_line(rows).empty()) type_measured(fresh_line(rows), 3);
    if (!finish_lesson(failure)) return false;
    idle("lesson summary (choice list)");
    if (!reach_new_key(failure)) return false;

    tmux_.key("Up");
    tmux_.key("Enter");
    if (!expect(tmux_.wait_for_text("Lessons  Tests"), "the Main Menu after the lesson", failure)) return false;
    if (!play_game(failure)) return false;
    tmux_.text("q");
    if (!expect(tmux_.wait_for_text("Press any key to continue"), "the progress report at the end", failure))
        return false;
    idle("session end, progress report (results page)");
    tmux_.key("Enter");
    if (!expect(tmux_.wait_for_text("Would you like to save"), "the save question", failure)) return false;
    idle("session end, save question (choice list)");

    const long peak_kb = status_kb(pid_, "VmHWM");
    peak_kb_ = peak_kb;
    std::printf("  peak resident memory: %ld kB\n", peak_kb);
    // Memory is held to its aim with sound, once.
    if (pass_.measure_idle && &pass_.audio == &WITH_AUDIO) {
        verdict_.check(peak_kb <= options_.memory_aim_kb, std::string(pass_.name) + ": peak memory " +
                                                              std::to_string(peak_kb) + " kB, aim " +
                                                              std::to_string(options_.memory_aim_kb) + " kB");
    }
    tmux_.key("Enter");

    const auto average = [](const std::vector<double>& v) {
        double total = 0;
        for (double x : v) total += x;
        return v.empty() ? 0.0 : total / static_cast<double>(v.size());
    };
    const auto worst = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    std::printf("  bytes per key on a drill line: correct %s (worst %s, %zu keys), wrong %s (worst %s, %zu keys), "
                "Enter at the line's end with the next line %s\n",
                fixed(average(keys_.correct), 1).c_str(), fixed(worst(keys_.correct), 0).c_str(), keys_.correct.size(),
                fixed(average(keys_.wrong), 1).c_str(), fixed(worst(keys_.wrong), 0).c_str(), keys_.wrong.size(),
                fixed(average(keys_.line_end), 0).c_str());
    verdict_.check(average(keys_.correct) <= CORRECT_KEY_AIM_BYTES,
                   std::string(pass_.name) + ": " + fixed(average(keys_.correct), 1) + " bytes a correct key");
    verdict_.check(!keys_.wrong.empty() && average(keys_.wrong) <= WRONG_KEY_AIM_BYTES,
                   std::string(pass_.name) + ": " + fixed(average(keys_.wrong), 1) + " bytes a wrong key");
    return true;
}

bool Session::play_game(std::string& failure) {
    tmux_.text("g");
    if (!expect(tmux_.wait_for_text("Play  Scores  Help"), "the Game Menu", failure)) return false;
    tmux_.text("p");
    if (!expect(tmux_.wait_for_text("Choose a level of play"), "the game's level question", failure)) return false;
    tmux_.key("Enter");
    if (!expect(tmux_.wait_for_text("Choose the number of players"), "the players question", failure)) return false;
    tmux_.key("Enter");
    if (!expect(tmux_.wait_for_text("to begin Round 1"), "the first round's panel", failure)) return false;
    idle("game, round panel");
    tmux_.key("Enter");
    if (!expect(tmux_.wait_for([](const Rows& r) { return !has_text(r, "to begin Round 1"); }), "the first round",
                failure))
        return false;

    constexpr double GAME_SECONDS = 5;
    const ProcessReading before = read_threads(pid_);
    const std::uintmax_t bytes_before = tmux_.logged_bytes();
    if (!expect(pause_for(std::chrono::duration<double>(GAME_SECONDS)), "the game's end", failure)) return false;
    const std::uintmax_t bytes = tmux_.logged_bytes() - bytes_before;
    const std::vector<ThreadActivity> threads = activity_between(before, read_threads(pid_), GAME_SECONDS);
    double cpu = 0;
    double steps = 0;
    for (const ThreadActivity& t : threads) {
        cpu += t.cpu_percent;
        // The playfield steps at most once each time the main thread wakes
        // from its wait for the next tick.
        if (t.tid == pid_) steps = t.wakeups_per_s;
    }
    const bool playing = has_text(tmux_.rows(), "Round 1");
    std::printf("  game, letters falling for %s s%s: CPU %s %%, %s bytes a second, at most %s steps a second (the main thread's wake-ups)\n",
                fixed(GAME_SECONDS, 0).c_str(), playing ? "" : " (the round ended early)", fixed(cpu, 2).c_str(),
                fixed(static_cast<double>(bytes) / GAME_SECONDS, 0).c_str(), fixed(steps, 1).c_str());

    // Esc gives the round up: the game is over, with the top scores.
    tmux_.key("Escape");
    if (!expect(tmux_.wait_for_text("the game is over"), "the end of the game", failure)) return false;
    idle("game over, top scores");
    tmux_.key("Escape");
    if (!expect(tmux_.wait_for_text("Return to Main Menu"), "the choice after the game", failure)) return false;
    idle("after the game (choice list)");
    tmux_.key("Up");
    tmux_.key("Enter");
    return expect(tmux_.wait_for_text("Lessons  Tests"), "the Main Menu after the game", failure);
}

// ---- The long session ----

// Types lesson after lesson for the given minutes and compares the resident
// memory at the end with the first minute's.
void soak(const Options& options, const std::string& scratch, Verdict& verdict) {
    if (options.soak_minutes <= 0) return;
    const std::string home = scratch + "/soak";
    if (!make_class(options, home)) return;
    std::printf("\nLong session, %s minutes of lessons (%s):\n", fixed(options.soak_minutes, 1).c_str(),
                WITH_AUDIO.name);
    std::filesystem::create_directories(scratch + "/soak-tmux");
    TmuxServer tmux(scratch + "/soak-tmux", server_options("tmux-256color"));
    tmux.start(home, WITH_AUDIO.environment, shell_quote(options.program));
    const auto started = std::chrono::steady_clock::now();
    std::string failure;
    bool signed_in = sign_in_new(tmux, "Soak", [](const char*) {}, failure);
    if (signed_in) {
        tmux.text("l");
        signed_in = tmux.wait_for_text("Practice  Fingering  Help");
        tmux.text("p");
    }
    if (!signed_in) {
        if (interruption() == 0) verdict.check(false, "long session: could not sign in");
        return;
    }
    const int pid = tmux.pane().pid;
    const auto end = started + std::chrono::duration<double>(options.soak_minutes * 60);
    long first_minute_kb = -1;
    int lines = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (first_minute_kb < 0 && std::chrono::steady_clock::now() - started > 60s) first_minute_kb = status_kb(pid, "VmRSS");
        Rows rows;
        std::string model;
        const bool reached = tmux.wait_for(
            [&](const Rows& r) {
                rows = r;
                model = fresh_line(r);
                return !model.empty() || has_text(r, "Choose next activity") || has_text(r, "Press any key") ||
                       has_text(r, "introduces a new");
            },
            20);
        if (interruption() != 0) return;
        if (!reached) {
            std::printf("  stuck after %d drill lines on:\n", lines);
            for (const std::string& row : rows) std::printf("  | %s\n", row.c_str());
            verdict.check(false, "long session: stuck on a screen it does not know");
            return;
        }
        if (model.empty()) {
            tmux.key("Enter");
            tmux.wait_for([&](const Rows& r) { return r != rows; }, 5);
            continue;
        }
        tmux.text(model);
        tmux.key("Enter");
        ++lines;
        tmux.wait_for([&](const Rows& r) { return r != rows; }, 5);
    }
    const long end_kb = status_kb(pid, "VmRSS");
    if (first_minute_kb < 0) first_minute_kb = end_kb;
    const double growth = 100.0 * static_cast<double>(end_kb - first_minute_kb) / static_cast<double>(first_minute_kb);
    std::printf("  %d drill lines; resident memory after the first minute %ld kB, at the end %ld kB (%s %%); peak %ld kB\n",
                lines, first_minute_kb, end_kb, fixed(growth, 1).c_str(), status_kb(pid, "VmHWM"));
    verdict.check(growth <= SOAK_GROWTH_AIM_PERCENT, "long session: memory grew " + fixed(growth, 1) + " %");
}

// ---- The peers ----

// gtypist and typespeed beside the program's own figure without an audio
// device (0 when that pass did not run).
void compare_with_peers(const std::string& scratch, long own_peak_kb, Verdict& verdict) {
    std::printf("\nPeers, in tmux (TERM=tmux-256color):\n");
    long best_kb = 0;
    for (const PeerFigures& peer : measure_peers(scratch)) {
        if (!peer.installed) {
            std::printf("  %s: not installed (bench/install-peers installs it)\n", peer.name.c_str());
            continue;
        }
        if (!peer.reached) {
            std::printf("  %s: the script did not reach its exercise\n", peer.name.c_str());
            continue;
        }
        std::printf("  %s: peak resident memory %ld kB", peer.name.c_str(), peer.peak_kb);
        if (peer.line_end_bytes >= 0) std::printf("; Enter at a drill line's end, with its figures, %ld bytes", peer.line_end_bytes);
        std::printf("\n");
        if (best_kb == 0 || peer.peak_kb < best_kb) best_kb = peer.peak_kb;
    }
    if (best_kb == 0 || own_peak_kb == 0) {
        std::printf("  the memory against the peers is not compared in this run\n");
        return;
    }
    const double ratio = static_cast<double>(own_peak_kb) / static_cast<double>(best_kb);
    std::printf("  Keywright IV without an audio device: %ld kB, %sx the smaller peer's (aim %sx)\n", own_peak_kb,
                fixed(ratio, 2).c_str(), fixed(PEER_MEMORY_AIM_RATIO, 2).c_str());
    verdict.check(ratio <= PEER_MEMORY_AIM_RATIO, "peak memory without an audio device: " + fixed(ratio, 2) +
                                                      "x the smaller peer's, aim " + fixed(PEER_MEMORY_AIM_RATIO, 2));
}

bool parse_options(int argc, char** argv, Options& options) {
    if (argc < 3) return false;
    char path[PATH_MAX];
    if (::realpath(argv[1], path) == nullptr) return false;
    options.program = path;
    if (::realpath(argv[2], path) == nullptr) return false;
    options.installer = path;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (name == "--only") {
            options.only = argv[i + 1];
            if (options.only != "starts" && options.only != "screens" && options.only != "peers" &&
                options.only != "soak")
                return false;
        } else if (name == "--idle-seconds") {
            options.idle_seconds = value;
        } else if (name == "--soak-minutes") {
            options.soak_minutes = value;
        } else if (name == "--starts") {
            options.starts = static_cast<int>(value);
        } else if (name == "--memory-aim-kb") {
            options.memory_aim_kb = static_cast<long>(value);
        } else {
            return false;
        }
    }
    return (argc - 3) % 2 == 0 && options.idle_seconds > 0 && options.starts > 0;
}

// The whole run, every part the options ask for; its exit status.
int run_benchmark(const Options& options, const std::string& scratch) {
    Verdict verdict;
    if (options.runs("starts")) measure_starts(options, scratch, verdict);
    const Pass passes[] = {
        {"With an audio device", "tmux-256color", WITH_AUDIO, true},
        {"Without an audio device", "tmux-256color", WITHOUT_AUDIO, true},
        {"Bytes where terminfo offers erase and repeat", "xterm-256color", WITH_AUDIO, false},
    };
    int pass_number = 0;
    long own_peak_kb = 0;
    for (const Pass& pass : passes) {
        if (!options.runs("screens") || interruption() != 0) break;
        const std::string dir = scratch + "/pass" + std::to_string(++pass_number);
        std::filesystem::create_directories(dir);
        if (!make_class(options, dir + "/class")) return 3;
        Session session(options, pass, dir, verdict);
        std::string failure;
        if (!session.run(dir + "/class", failure)) {
            if (interruption() == 0) std::printf("  the script did not reach %s\n", failure.c_str());
            return 3;
        }
        if (&pass.audio == &WITHOUT_AUDIO) own_peak_kb = session.peak_kb();
    }
    if (options.runs("peers") && interruption() == 0) compare_with_peers(scratch, own_peak_kb, verdict);
    if (options.runs("soak") && interruption() == 0) soak(options, scratch, verdict);
    if (interruption() != 0) return 3;

    if (verdict.missed.empty()) {
        std::printf("\nEvery figure meets its aim.\n");
        return 0;
    }
    std::printf("\nFigures that miss their aims:\n");
    for (const std::string& what : verdict.missed) std::printf("  %s\n", what.c_str());
    return 1;
}

}  // namespace
}  // namespace kw::bench

int main(int argc, char** argv) {
    using namespace kw::bench;
    // Each figure shows as soon as it is measured, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: kw_terminal_bench PROGRAM INSTALLER [--idle-seconds N] [--soak-minutes N] [--starts N] "
                     "[--memory-aim-kb N] [--only starts|screens|peers|soak]\n");
        return 2;
    }
    char pattern[] = "/tmp/kwbench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 2;
    const std::string scratch = pattern;
    catch_interruptions();
    const int status = run_benchmark(options, scratch);
    std::filesystem::remove_all(scratch);
    if (interruption() != 0) {
        std::printf("\nInterrupted: the run's tmux servers are stopped and its files removed.\n");
        end_by_interruption();
    }
    return status;
}
