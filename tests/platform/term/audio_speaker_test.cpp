// The real speaker heard through ALSA's file device, which writes the
// device's samples to a file as they are played: the effects' tones are
// found in the samples by the lengths of their half-waves, and timed to the
// sample. Once quiet the speaker shuts the device and its thread sleeps.
#include "platform/term/audio_speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sound/sound_queue.h"
#include "support/screen_helpers.h"
#include "thread_activity.h"

namespace kw {
namespace {

constexpr double SAMPLES_PER_MS = 44.1;

struct Tone {
    double hz = 0;
    double ms = 0;
};

struct Hearing {
    std::vector<Tone> tones;
    bool sound_ended = false;
    std::size_t quiet_samples_after = 0;
    bool sound_after_quiet = false;
};

std::vector<std::int16_t> read_samples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return samples;
}

// Splits the first stretch of sound into tones: runs of half-waves of about
// the same length. The half-wave in which one tone gives way to the next is
// irregular and stays with the tone before, which puts each change of tone
// at most one half-wave late.
Hearing listen(const std::vector<std::int16_t>& samples) {
    Hearing heard;
    std::size_t i = 0;
    while (i < samples.size() && samples[i] == 0) ++i;
    struct HalfWave {
        std::size_t start;
        double length;
    };
    std::vector<HalfWave> halves;
    while (i < samples.size() && samples[i] != 0) {
        const std::size_t start = i;
        const bool up = samples[i] > 0;
        while (i < samples.size() && samples[i] != 0 && (samples[i] > 0) == up) ++i;
        halves.push_back({start, static_cast<double>(i - start)});
    }
    const std::size_t end = i;
    heard.sound_ended = !halves.empty() && end < samples.size();
    while (i < samples.size() && samples[i] == 0) ++i;
    heard.quiet_samples_after = i - end;
    heard.sound_after_quiet = i < samples.size();

    struct Run {
        std::size_t start;
        double total = 0;
        int count = 0;
    };
    std::vector<Run> runs;
    const auto alike = [](double a, double b) { return std::abs(a - b) <= 2.0; };
    for (std::size_t j = 0; j < halves.size(); ++j) {
        const double length = halves[j].length;
        if (!runs.empty() && alike(length, runs.back().total / runs.back().count)) {
            runs.back().total += length;
            ++runs.back().count;
            continue;
        }
        const bool starts_tone = j + 2 < halves.size() && alike(halves[j + 1].length, length) &&
                                 alike(halves[j + 2].length, length);
        if (runs.empty() || starts_tone) runs.push_back({halves[j].start, length, 1});
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const std::size_t until = k + 1 < runs.size() ? runs[k + 1].start : end;
        const double half_wave = runs[k].total / runs[k].count;
        heard.tones.push_back({SAMPLES_PER_MS * 1000 / (2 * half_wave),
                               static_cast<double>(until - runs[k].start) / SAMPLES_PER_MS});
    }
    return heard;
}

// Reads the file as it grows until a stretch of sound has been followed by a
// quarter of a second of silence, or the deadline passes.
Hearing listen_until_quiet(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Hearing heard;
    while (std::chrono::steady_clock::now() < deadline) {
        heard = listen(read_samples(path));
        if (heard.sound_ended && heard.quiet_samples_after >= 11025) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return heard;
}

void expect_one_tick_each(const Hearing& heard, const std::vector<double>& tones_hz) {
    ASSERT_TRUE(heard.sound_ended) << "no sound, or no silence after it, in time";
    ASSERT_EQ(heard.tones.size(), tones_hz.size());
    for (std::size_t k = 0; k < tones_hz.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "tone " << k + 1);
        EXPECT_NEAR(heard.tones[k].hz, tones_hz[k], tones_hz[k] / 100);
        EXPECT_NEAR(heard.tones[k].ms, 54.9, 2.0) << "one tick";
    }
}

// The speaker's device: ALSA's file device, writing raw samples to path.
void play_into(const std::string& path) {
    ::setenv("KW_AUDIO_DEVICE", ("file:FILE=" + path + ",FORMAT=raw").c_str(), 1);
}

// Waits until no descriptor of the process refers to path: the device
// writing into it is shut.
bool wait_until_closed(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        bool open = false;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (std::filesystem::read_symlink(fd.path(), error) == path) open = true;
        }
        if (!open) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(AudioSpeaker, PlaysEachTickOfAnEffectExactlyOnTheFileDevice) {
    struct Case {
        const char* name;
        Effect effect;
        std::vector<double> tones_hz;
    };
    const Case cases[] = {
        {"beep: C6", Effect::EFFECT_BEEP, {1046.5}},
        {"fall: E5 D5 C5", Effect::EFFECT_FALL, {659.3, 587.3, 523.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.path() + "/speaker.raw";
        play_into(path);
        SoundQueue queue;
        std::unique_ptr<Speaker> speaker = open_speaker();
        ASSERT_NE(speaker, nullptr);
        sound_install(queue, *speaker);
        play_effect(queue, c.effect);
        const Hearing heard = listen_until_quiet(path);
        sound_remove(queue, *speaker);
        speaker.reset();

        expect_one_tick_each(heard, c.tones_hz);
        EXPECT_FALSE(heard.sound_after_quiet) << "silence follows the effect";
    }
}

// Waits for 300 ms in which no thread woke but those already there before
// (the test's own among them); false when none came within 5 s.
bool wait_for_sleep(const std::map<pid_t, long>& before_speaker) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto before = test::thread_switches();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (test::wakeups_between(before, test::thread_switches(), before_speaker) == 0)
            return true;
    }
    return false;
}

TEST(AudioSpeaker, ShutsTheDeviceOnceQuietAndPlaysTheSameWhenOpenedAgain) {
    test::TempDir dir;
    const std::string path = dir.path() + "/speaker.raw";
    play_into(path);
    const auto before_speaker = test::threads_present();
    SoundQueue queue;
    std::unique_ptr<Speaker> speaker = open_speaker();
    sound_install(queue, *speaker);
    for (const char* round : {"first", "after the device was shut"}) {
        SCOPED_TRACE(round);
        std::filesystem::remove(path);
        const auto played = std::chrono::steady_clock::now();
        play_effect(queue, Effect::EFFECT_FALL);
        expect_one_tick_each(listen_until_quiet(path), {659.3, 587.3, 523.3});

        ASSERT_TRUE(wait_until_closed(path)) << "the device stayed open";
        // The file device takes samples as fast as they come: they must
        // still go at the rate of sound, three ticks of tune and a second
        // of quiet before the device shuts.
        EXPECT_GE(std::chrono::steady_clock::now() - played, std::chrono::milliseconds(1100));
        EXPECT_TRUE(wait_for_sleep(before_speaker)) << "a thread kept waking while nothing played";
    }
    sound_remove(queue, *speaker);
}

// A machine without sound: the device does not open, and the silent timer
// takes over the ticks, so that a tune still takes its time and ends, and
// the speaker's threads then sleep.
TEST(AudioSpeaker, WithoutADeviceATuneStillTakesItsTimeAndEnds) {
    ::setenv("KW_AUDIO_DEVICE", "hw:99", 1);
    const auto before_speaker = test::threads_present();
    SoundQueue queue;
    std::unique_ptr<Speaker> speaker = open_speaker();
    sound_install(queue, *speaker);
    for (const char* round : {"first", "second"}) {
        SCOPED_TRACE(round);
        const auto queued = std::chrono::steady_clock::now();
        play_effect(queue, Effect::EFFECT_FALL);
        while (sound_queue_use(queue).used != 0 &&
               std::chrono::steady_clock::now() - queued < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(sound_queue_use(queue).used, 0) << "the tune never ended";
        // Three tones of a tick each, the pause after the last taken at the
        // fourth tick; the first round also waits for the device to fail.
        const double waited_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - queued)
                .count();
        EXPECT_GE(waited_ms, 3 * 54.9);
        EXPECT_TRUE(wait_for_sleep(before_speaker)) << "a thread kept waking while nothing played";
    }
    sound_remove(queue, *speaker);
    // A card the kernel does not list is told without loading ALSA.
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    EXPECT_EQ(mapped.find("libasound"), std::string::npos);
}

}  // namespace
}  // namespace kw
