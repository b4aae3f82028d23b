// The ALSA speaker. The device plays 44.1 kHz mono 16-bit samples that the
// speaker's thread makes one at a time: every 2422.2 samples it runs the
// tick, and between ticks it plays the divisor's square wave or silence.
// Counting ticks in samples keeps every note exact to the sample, and
// because the tick switches the tone between two samples, a note starts and
// stops on the very sample of its tick, never at the edge of a buffer. The
// device is open only while there is something to play and for a second
// after: an open device wakes the process for every buffer, playing or not.
// ALSA is used directly, and loaded only when the first note comes, because
// it is all the program needs of an audio library and costs a fraction of
// the memory of one that wraps it.
#include "platform/term/audio_speaker.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <ratio>
#include <string>
#include <thread>

#include "base/timer_clock.h"
#include "platform/term/audio_device.h"
#include "platform/term/timer_speaker.h"

namespace kw {
namespace {

constexpr unsigned SAMPLE_RATE_HZ = 44100;
// Time is counted in units of 1 / (44,100 x 1,193,180) s, in which both a
// sample and a cycle of the tone generator's clock are whole numbers.
constexpr std::int64_t UNITS_PER_SAMPLE = TIMER_CLOCK_HZ;
constexpr std::int64_t UNITS_PER_CYCLE = SAMPLE_RATE_HZ;
constexpr std::int64_t UNITS_PER_TICK = TIMER_CYCLES_PER_TICK * UNITS_PER_CYCLE;
// About a quarter of full scale: a square wave is loud.
constexpr std::int16_t AMPLITUDE = 8000;
// 23 ms of sound a buffer. A device paced by the clock gets them at most
// two buffers ahead of it, so that a late wake-up of the thread does not
// leave the device without samples.
constexpr std::int64_t BUFFER_SAMPLES = 1024;
constexpr std::int64_t LEAD_SAMPLES = BUFFER_SAMPLES;
// The device's own buffer, in microseconds. A sound card starts playing
// once it is full and from then on takes samples at its own pace, so this
// is also how late a note sounds after its tick there.
constexpr unsigned DEVICE_LATENCY_US = 50000;
// How long the device stays open after the last note, so that a run of
// refused keys does not open and shut it for every beep.
constexpr std::int64_t LINGER_SAMPLES = SAMPLE_RATE_HZ;
// A device that takes no samples for this long has stopped.
constexpr int STALLED_DEVICE_MS = 1000;
constexpr const char* ALSA_LIBRARY = "libasound.so.2";
constexpr const char* DEVICE_VARIABLE = "KW_AUDIO_DEVICE";

std::chrono::steady_clock::duration samples_to_time(std::int64_t samples) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<std::int64_t, std::ratio<1, SAMPLE_RATE_HZ>>(samples));
}

// ALSA reports a missing card and the like through this handler, which
// would otherwise print on the program's screen (the terminal sends the
// rest of standard error away while the screen is the program's).
void discard_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// ALSA, loaded when the first note is to be played rather than with the
// program, so that a start never pays for it.
struct AlsaLibrary {
    bool load() {
        if (handle != nullptr) return true;
        handle = ::dlopen(ALSA_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr) return false;
        const bool found = find(set_error_handler, "snd_lib_error_set_handler") &&
                           find(free_config, "snd_config_update_free_global") &&
                           find(open, "snd_pcm_open") && find(set_params, "snd_pcm_set_params") &&
                           find(writei, "snd_pcm_writei") && find(recover, "snd_pcm_recover") &&
                           find(drop, "snd_pcm_drop") && find(close, "snd_pcm_close") &&
                           find(type, "snd_pcm_type") && find(wait, "snd_pcm_wait");
        if (!found) {
            ::dlclose(handle);
            handle = nullptr;
            return false;
        }
        set_error_handler(discard_alsa_error);
        return true;
    }

    template <typename Function>
    bool find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        return function != nullptr;
    }

    void* handle = nullptr;
    decltype(&snd_lib_error_set_handler) set_error_handler = nullptr;
    decltype(&snd_config_update_free_global) free_config = nullptr;
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_set_params) set_params = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_drop) drop = nullptr;
    decltype(&snd_pcm_close) close = nullptr;
    decltype(&snd_pcm_type) type = nullptr;
    decltype(&snd_pcm_wait) wait = nullptr;
};

std::string device_name() {
    const char* name = std::getenv(DEVICE_VARIABLE);
    return name != nullptr && *name != '\0' ? name : "default";
}

class AudioSpeaker final : public Speaker {
public:
    AudioSpeaker() : device_name_(device_name()), thread_([this] { run(); }) {}
    ~AudioSpeaker() override;
    AudioSpeaker(const AudioSpeaker&) = delete;
    AudioSpeaker& operator=(const AudioSpeaker&) = delete;

    void set_divisor(std::uint16_t divisor) override { divisor_.store(divisor, std::memory_order_relaxed); }
    void set_on(bool on) override { on_.store(on, std::memory_order_relaxed); }
    void start_ticks(std::function<bool()> tick) override;
    void wake_ticks() override;
    void stop_ticks() override;

private:
    // The speaker's thread: opens the device while there is something to
    // play, hands the ticks to the silent timer when no device opens.
    void run();
    bool open_device();
    void close_device();
    // Plays until the device has been quiet for LINGER_SAMPLES; false when
    // the device failed.
    bool play(std::unique_lock<std::mutex>& lock);
    bool write(const std::int16_t* samples, std::int64_t count);
    void fill(std::int16_t* out, std::int64_t samples);
    void device_tick();
    std::int16_t next_sample();
    void go_silent();

    const std::string device_name_;
    // The speaker's thread alone touches these.
    AlsaLibrary alsa_;
    snd_pcm_t* pcm_ = nullptr;
    // The device takes samples as fast as they come (ALSA's null and file
    // devices), so the speaker paces them by the clock.
    bool clocked_ = false;

    std::mutex mutex_;
    std::condition_variable cv_;
    // Under mutex_. The thread runs the tick under it too, so a wake_ticks
    // either comes before a tick, which then sees the new note, or after
    // it, and is not lost.
    std::function<bool()> tick_;
    bool busy_ = false;          // the tick has something to do
    bool device_ticks_ = false;  // the device's samples run the tick
    bool silent_ = false;        // no device opened; timer_ runs the tick
    bool quitting_ = false;
    TimerSpeaker timer_;

    // Set from the tick and from the program's thread, read while filling.
    std::atomic<std::uint16_t> divisor_{0};
    std::atomic<bool> on_{false};
    // The sample maker's own while the device is open.
    std::int64_t tick_units_ = 0;
    std::int64_t wave_units_ = 0;
    bool wave_on_ = false;
    std::uint16_t wave_divisor_ = 0;

    std::thread thread_;  // last: it starts once everything above is built
};

AudioSpeaker::~AudioSpeaker() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        tick_ = nullptr;
    }
    cv_.notify_all();
    thread_.join();
}

void AudioSpeaker::start_ticks(std::function<bool()> tick) {
    std::lock_guard lock(mutex_);
    tick_ = std::move(tick);
    busy_ = false;
    if (silent_) timer_.start_ticks(tick_);
}

void AudioSpeaker::wake_ticks() {
    std::lock_guard lock(mutex_);
    if (silent_) {
        timer_.wake_ticks();
        return;
    }
    if (busy_) return;
    busy_ = true;
    cv_.notify_all();
}

void AudioSpeaker::stop_ticks() {
    std::lock_guard lock(mutex_);
    tick_ = nullptr;
    busy_ = false;
    if (silent_) timer_.stop_ticks();
    cv_.notify_all();
}

void AudioSpeaker::run() {
    ::pthread_setname_np(::pthread_self(), "kw-audio");
    std::unique_lock lock(mutex_);
    while (!quitting_) {
        cv_.wait(lock, [this] { return quitting_ || (tick_ && busy_); });
        if (quitting_) break;
        lock.unlock();
        const bool opened = open_device();
        lock.lock();
        const bool played = opened && play(lock);
        lock.unlock();
        close_device();
        lock.lock();
        if (!played && !quitting_) {
            go_silent();
            break;
        }
    }
    lock.unlock();
    if (alsa_.handle != nullptr) alsa_.free_config();
}

// Under mutex_: from now on the silent timer runs the ticks.
void AudioSpeaker::go_silent() {
    silent_ = true;
    if (tick_) {
        timer_.start_ticks(tick_);
        if (busy_) timer_.wake_ticks();
    }
}

bool AudioSpeaker::open_device() {
    // A card that is not there is told without loading ALSA at all.
    const auto exists = [](const std::string& path) { return ::access(path.c_str(), F_OK) == 0; };
    if (audio_device_missing(device_name_, exists) || !alsa_.load()) return false;
    // Nothing the device does may hold the ticks, and every tune with them:
    // a device another program holds counts as none, and writes wait for
    // room with a deadline (see write).
    if (alsa_.open(&pcm_, device_name_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm_ = nullptr;
        return false;
    }
    // Resampling allowed: ALSA converts to whatever the device plays.
    if (alsa_.set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, SAMPLE_RATE_HZ, 1,
                         DEVICE_LATENCY_US) < 0) {
        close_device();
        return false;
    }
    const snd_pcm_type_t type = alsa_.type(pcm_);
    clocked_ = type == SND_PCM_TYPE_NULL || type == SND_PCM_TYPE_FILE;
    // The device's first sample starts a tick.
    tick_units_ = UNITS_PER_TICK - UNITS_PER_SAMPLE;
    wave_units_ = 0;
    wave_on_ = false;
    wave_divisor_ = 0;
    return true;
}

void AudioSpeaker::close_device() {
    if (pcm_ == nullptr) return;
    // Whatever is left is the linger's silence.
    alsa_.drop(pcm_);
    alsa_.close(pcm_);
    pcm_ = nullptr;
}

// A sound card takes samples at its own pace, the write waiting while its
// buffer is full; a device without a clock of its own gets them against the
// steady clock instead, at the rate of sound. Pacing a card by the steady
// clock as well would starve it whenever its crystal runs a little fast.
bool AudioSpeaker::play(std::unique_lock<std::mutex>& lock) {
    std::array<std::int16_t, BUFFER_SAMPLES> buffer{};
    auto start = std::chrono::steady_clock::now();
    std::int64_t written = 0;
    std::int64_t quiet = 0;  // samples since the tick last had work
    bool device_works = true;
    device_ticks_ = true;
    while (!quitting_ && tick_) {
        if (busy_) {
            quiet = 0;
        } else if (quiet >= LINGER_SAMPLES) {
            break;
        }
        if (clocked_ && cv_.wait_until(lock, start + samples_to_time(written - LEAD_SAMPLES),
                                       [this] { return quitting_; })) {
            break;
        }
        lock.unlock();
        fill(buffer.data(), BUFFER_SAMPLES);
        device_works = write(buffer.data(), BUFFER_SAMPLES);
        lock.lock();
        if (!device_works) break;
        written += BUFFER_SAMPLES;
        quiet += BUFFER_SAMPLES;
        // After a stall the clock's count starts again from now rather
        // than making up for it in a burst.
        const auto behind = std::chrono::steady_clock::now() - samples_to_time(written);
        if (clocked_ && behind > start + samples_to_time(LEAD_SAMPLES)) start = behind;
    }
    device_ticks_ = false;
    return device_works;
}

bool AudioSpeaker::write(const std::int16_t* samples, std::int64_t count) {
    while (count > 0) {
        snd_pcm_sframes_t done = alsa_.writei(pcm_, samples, static_cast<snd_pcm_uframes_t>(count));
        if (done == -EAGAIN) {
            // The device's buffer is full: wait for room. A device that
            // takes nothing for so long has stopped, and counts as gone.
            const int ready = alsa_.wait(pcm_, STALLED_DEVICE_MS);
            if (ready == 0) return false;
            if (ready < 0 && alsa_.recover(pcm_, ready, 1) < 0) return false;
            continue;
        }
        if (done < 0) {
            // An underrun or a suspend: prepare the device and go on.
            if (alsa_.recover(pcm_, static_cast<int>(done), 1) < 0) return false;
            continue;
        }
        samples += done;
        count -= done;
    }
    return true;
}

void AudioSpeaker::fill(std::int16_t* out, std::int64_t samples) {
    for (std::int64_t i = 0; i < samples; ++i) {
        tick_units_ += UNITS_PER_SAMPLE;
        if (tick_units_ >= UNITS_PER_TICK) {
            tick_units_ -= UNITS_PER_TICK;
            device_tick();
        }
        out[i] = next_sample();
    }
}

// While the device lingers after a tune the tick still runs, finding
// nothing to do, so that a note queued then starts on the next tick.
void AudioSpeaker::device_tick() {
    std::lock_guard lock(mutex_);
    if (!device_ticks_ || !tick_) return;
    busy_ = tick_();
}

// Each tone starts at the top of its wave, so that a note sounds the same
// whatever played before it.
std::int16_t AudioSpeaker::next_sample() {
    const bool on = on_.load(std::memory_order_relaxed);
    const std::uint16_t divisor = divisor_.load(std::memory_order_relaxed);
    if (on != wave_on_ || divisor != wave_divisor_) {
        wave_on_ = on;
        wave_divisor_ = divisor;
        wave_units_ = 0;
    }
    if (!on || divisor == 0) return 0;
    const std::int64_t period = divisor * UNITS_PER_CYCLE;
    const std::int16_t sample = wave_units_ * 2 < period ? AMPLITUDE : -AMPLITUDE;
    wave_units_ = (wave_units_ + UNITS_PER_SAMPLE) % period;
    return sample;
}

}  // namespace

std::unique_ptr<Speaker> open_speaker() { return std::make_unique<AudioSpeaker>(); }

}  // namespace kw
