// The real program's sound on the device KW_AUDIO_DEVICE names: ALSA's
// file device writes the samples the program plays, and the title's tune
// is found in them, its first note by the length of its half-waves, while
// the title screen shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

constexpr double SAMPLE_RATE_HZ = 44100;

struct Tone {
    double hz = 0;
    double ms = 0;
};

// The tones in raw 16-bit samples: runs of half-waves of about the same
// length, each ending where the length changes or silence comes. A tone
// still being written at the end is left out.
std::vector<Tone> tones_in(const std::string& bytes) {
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    std::vector<Tone> tones;
    std::vector<double> run;
    const auto close_run = [&] {
        if (run.size() >= 4) {
            double total = 0;
            for (const double h : run) total += h;
            tones.push_back({SAMPLE_RATE_HZ / (2 * total / static_cast<double>(run.size())),
                             total / SAMPLE_RATE_HZ * 1000});
        }
        run.clear();
    };
    for (std::size_t i = 0; i < samples.size();) {
        if (samples[i] == 0) {
            close_run();
            ++i;
            continue;
        }
        const std::size_t start = i;
        const bool up = samples[i] > 0;
        while (i < samples.size() && samples[i] != 0 && (samples[i] > 0) == up) ++i;
        if (i == samples.size()) break;
        const auto length = static_cast<double>(i - start);
        if (!run.empty() && std::abs(length - run.front()) > 2.0) close_run();
        run.push_back(length);
    }
    return tones;
}

bool heard(const std::vector<Tone>& tones, double hz, double at_least_ms) {
    for (const Tone& t : tones) {
        if (std::abs(t.hz - hz) < hz / 100 && t.ms >= at_least_ms) return true;
    }
    return false;
}

TEST(SoundEndToEnd, TheTitleTunePlaysOnTheDeviceTheSettingNames) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    const std::string sound = dir.path() + "/sound.raw";
    TmuxSession tmux;
    tmux.start(dir.path(), "KW_AUDIO_DEVICE=" + shell_quote("file:FILE=" + sound + ",FORMAT=raw") +
                               " " + shell_quote(KW_PROGRAM));
    // The tune's first note, D4 for 329 ms, comes while the logo animates.
    PaneState s = tmux.wait_for(
        [&](const PaneState&) { return heard(tones_in(read_file(sound)), 293.7, 300); });
    EXPECT_TRUE(heard(tones_in(read_file(sound)), 293.7, 300)) << "no D4 of a third of a second";
    EXPECT_TRUE(has_row(s, "Keywright (R) IV")) << dump(s);
    tmux.wait_for_text("Press any key to begin.", 30);
    tmux.send({"Escape"});
    tmux.wait_for_text("Please type your name");
    tmux.send({"Escape"});
    tmux.expect_exit(0);
}

}  // namespace
}  // namespace kw::e2e
