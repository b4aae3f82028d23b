// The SDL audio speaker. The device asks for 44.1 kHz mono 16-bit samples
// and the callback makes them one at a time: every 2422.2 samples it runs
// the tick, and between ticks it plays the divisor's square wave or
// silence. Counting ticks in samples keeps every note exact to the sample,
// and because the tick switches the tone from inside the callback, a note
// starts and stops on the very sample of its tick, never at the edge of a
// buffer. A thread of the speaker's own loads SDL, opens the device when
// there is something to play and shuts it when there has been nothing for a
// while: an open device wakes the process for every buffer, playing or not.
#include "platform/term/sdl_speaker.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/term/timer_speaker.h"

namespace kw {
namespace {

constexpr int SAMPLE_RATE_HZ = 44100;
constexpr std::int64_t GENERATOR_CLOCK_HZ = 1193180;
// Time is counted in units of 1 / (44,100 x 1,193,180) s, in which both a
// sample and a cycle of the tone generator's clock are whole numbers.
constexpr std::int64_t UNITS_PER_SAMPLE = GENERATOR_CLOCK_HZ;
constexpr std::int64_t UNITS_PER_CYCLE = SAMPLE_RATE_HZ;
// A tick is 65,536 cycles of the generator's clock.
constexpr std::int64_t UNITS_PER_TICK = 65536 * UNITS_PER_CYCLE;
// About a quarter of full scale: a square wave is loud.
constexpr std::int16_t AMPLITUDE = 8000;
// 23 ms of sound a buffer.
constexpr Uint16 BUFFER_SAMPLES = 1024;
// How long the device stays open after the last note, so that a run of
// refused keys does not open and shut it for every beep.
constexpr auto DEVICE_LINGER = std::chrono::milliseconds(1000);
// SDL 2's soname, the same for every release of it.
constexpr const char* SDL_LIBRARY = "libSDL2-2.0.so.0";

void discard_log(void*, int, SDL_LogPriority, const char*) {}

// The libraries under SDL (ALSA among them) write their complaints straight
// to stderr, past SDL's log, which would put them on the program's screen;
// while the speaker lives stderr goes to /dev/null. Set up on the program's
// thread, before the speaker's thread exists.
class StderrSilenced {
public:
    StderrSilenced() {
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~StderrSilenced() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    int saved_ = -1;
};

// SDL, loaded when the first note is to be played rather than with the
// program: the library brings some fifty others with it (its video backends
// among them), which would cost every start about 13 ms before main and
// most of the program's memory.
struct SdlLibrary {
    bool load() {
        if (handle != nullptr) return true;
        handle = ::dlopen(SDL_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr) return false;
        const bool found = find(set_hint, "SDL_SetHint") && find(log_output, "SDL_LogSetOutputFunction") &&
                           find(init_subsystem, "SDL_InitSubSystem") &&
                           find(quit_subsystem, "SDL_QuitSubSystem") && find(quit, "SDL_Quit") &&
                           find(open_device, "SDL_OpenAudioDevice") &&
                           find(pause_device, "SDL_PauseAudioDevice") &&
                           find(close_device, "SDL_CloseAudioDevice");
        if (!found) {
            ::dlclose(handle);
            handle = nullptr;
            return false;
        }
        log_output(discard_log, nullptr);
        // The terminal catches SIGINT and SIGTERM itself.
        set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        set_hint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Keywright IV");
        return true;
    }

    template <typename Function>
    bool find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        return function != nullptr;
    }

    void* handle = nullptr;
    decltype(&SDL_SetHint) set_hint = nullptr;
    decltype(&SDL_LogSetOutputFunction) log_output = nullptr;
    decltype(&SDL_InitSubSystem) init_subsystem = nullptr;
    decltype(&SDL_QuitSubSystem) quit_subsystem = nullptr;
    decltype(&SDL_Quit) quit = nullptr;  // frees the hints
    decltype(&SDL_OpenAudioDevice) open_device = nullptr;
    decltype(&SDL_PauseAudioDevice) pause_device = nullptr;
    decltype(&SDL_CloseAudioDevice) close_device = nullptr;
};

class SdlSpeaker final : public Speaker {
public:
    SdlSpeaker() : thread_([this] { run(); }) {}
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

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
    static void callback(void* self, Uint8* stream, int bytes);
    void fill(std::int16_t* out, int samples);
    void device_tick();
    std::int16_t next_sample();

    StderrSilenced quiet_;  // first in, last out: around everything SDL does
    // The speaker's thread alone touches these.
    SdlLibrary sdl_;
    bool audio_started_ = false;
    SDL_AudioDeviceID device_ = 0;

    std::mutex mutex_;
    std::condition_variable cv_;
    // Under mutex_. The device's callback runs the tick under it too, so a
    // wake_ticks either comes before a tick, which then sees the new note,
    // or after it, and is not lost.
    std::function<bool()> tick_;
    bool busy_ = false;          // the tick has something to do
    bool device_ticks_ = false;  // the device's callback runs the tick
    bool silent_ = false;        // no device opened; timer_ runs the tick
    bool quitting_ = false;
    TimerSpeaker timer_;

    // Set from the tick and from the program's thread, read by the callback.
    std::atomic<std::uint16_t> divisor_{0};
    std::atomic<bool> on_{false};
    // The callback's own while the device is open.
    std::int64_t tick_units_ = 0;
    std::int64_t wave_units_ = 0;
    bool wave_on_ = false;
    std::uint16_t wave_divisor_ = 0;

    std::thread thread_;  // last: it starts once everything above is built
};

SdlSpeaker::~SdlSpeaker() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        tick_ = nullptr;
    }
    cv_.notify_all();
    thread_.join();
}

void SdlSpeaker::start_ticks(std::function<bool()> tick) {
    std::lock_guard lock(mutex_);
    tick_ = std::move(tick);
    busy_ = false;
    if (silent_) timer_.start_ticks(tick_);
}

void SdlSpeaker::wake_ticks() {
    std::lock_guard lock(mutex_);
    if (silent_) {
        timer_.wake_ticks();
        return;
    }
    if (busy_) return;
    busy_ = true;
    cv_.notify_all();
}

void SdlSpeaker::stop_ticks() {
    std::lock_guard lock(mutex_);
    tick_ = nullptr;
    busy_ = false;
    if (silent_) timer_.stop_ticks();
    cv_.notify_all();
}

void SdlSpeaker::run() {
    ::pthread_setname_np(::pthread_self(), "kw-audio");
    std::unique_lock lock(mutex_);
    while (!quitting_) {
        cv_.wait(lock, [this] { return quitting_ || (tick_ && busy_); });
        if (quitting_) break;
        device_ticks_ = true;
        lock.unlock();
        const bool opened = open_device();
        lock.lock();
        if (!opened) {
            device_ticks_ = false;
            silent_ = true;
            if (tick_) {
                timer_.start_ticks(tick_);
                if (busy_) timer_.wake_ticks();
            }
            break;
        }
        // Played, then quiet for DEVICE_LINGER: shut the device.
        while (!quitting_ && tick_) {
            cv_.wait(lock, [this] { return quitting_ || !tick_ || !busy_; });
            if (!cv_.wait_for(lock, DEVICE_LINGER, [this] { return quitting_ || !tick_ || busy_; })) break;
        }
        device_ticks_ = false;
        lock.unlock();
        close_device();
        lock.lock();
    }
    lock.unlock();
    close_device();
    if (sdl_.handle != nullptr) sdl_.quit();
}

bool SdlSpeaker::open_device() {
    if (!sdl_.load()) return false;
    if (!audio_started_) {
        if (sdl_.init_subsystem(SDL_INIT_AUDIO) != 0) return false;
        audio_started_ = true;
    }
    // The device's first sample starts a tick.
    tick_units_ = UNITS_PER_TICK - UNITS_PER_SAMPLE;
    wave_units_ = 0;
    wave_on_ = false;
    wave_divisor_ = 0;
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE_HZ;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_SAMPLES;
    wanted.callback = callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = sdl_.open_device(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        close_device();
        return false;
    }
    sdl_.pause_device(device_, 0);
    return true;
}

// Shuts SDL's audio as well as the device: some of its drivers keep a
// thread that looks for new devices several times a second.
void SdlSpeaker::close_device() {
    if (device_ != 0) sdl_.close_device(device_);
    device_ = 0;
    if (audio_started_) sdl_.quit_subsystem(SDL_INIT_AUDIO);
    audio_started_ = false;
}

void SdlSpeaker::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSpeaker*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                         bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SdlSpeaker::fill(std::int16_t* out, int samples) {
    for (int i = 0; i < samples; ++i) {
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
void SdlSpeaker::device_tick() {
    std::lock_guard lock(mutex_);
    if (!device_ticks_ || !tick_) return;
    const bool was_busy = busy_;
    busy_ = tick_();
    if (was_busy && !busy_) cv_.notify_all();
}

// Each tone starts at the top of its wave, so that a note sounds the same
// whatever played before it.
std::int16_t SdlSpeaker::next_sample() {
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

std::unique_ptr<Speaker> open_speaker() { return std::make_unique<SdlSpeaker>(); }

}  // namespace kw
