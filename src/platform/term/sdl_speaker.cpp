// The SDL audio speaker. The device asks for 44.1 kHz mono 16-bit samples
// and the callback makes them one at a time: every 2422.2 samples it runs
// the tick, and between ticks it plays the divisor's square wave or
// silence. Counting ticks in samples keeps every note exact to the sample,
// and because the tick switches the tone from inside the callback, a note
// starts and stops on the very sample of its tick, never at the edge of a
// buffer.
#include "platform/term/sdl_speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>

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

void discard_log(void*, int, SDL_LogPriority, const char*) {}

// The libraries under SDL (ALSA among them) write their complaints straight
// to stderr, past SDL's log, which would put them on the program's screen;
// while SDL is open stderr goes to /dev/null.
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

class SdlSpeaker final : public Speaker {
public:
    SdlSpeaker() = default;
    ~SdlSpeaker() override;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // Starts SDL's audio and the device; false when there is none.
    bool open();

    void set_divisor(std::uint16_t divisor) override { divisor_.store(divisor, std::memory_order_relaxed); }
    void set_on(bool on) override { on_.store(on, std::memory_order_relaxed); }
    void start_ticks(std::function<void()> tick) override;
    void stop_ticks() override;

private:
    static void callback(void* self, Uint8* stream, int bytes);
    void fill(std::int16_t* out, int samples);
    std::int16_t next_sample();

    StderrSilenced quiet_;  // first in, last out: around everything SDL does
    bool sdl_started_ = false;
    SDL_AudioDeviceID device_ = 0;
    // Set from the tick and from the program's thread, read by the callback.
    std::atomic<std::uint16_t> divisor_{0};
    std::atomic<bool> on_{false};
    // The callback's own; tick_ changes only while the device is locked,
    // which keeps the callback out.
    std::function<void()> tick_;
    std::int64_t tick_units_ = 0;
    std::int64_t wave_units_ = 0;
    bool wave_on_ = false;
    std::uint16_t wave_divisor_ = 0;
};

SdlSpeaker::~SdlSpeaker() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (sdl_started_) SDL_Quit();
}

bool SdlSpeaker::open() {
    SDL_LogSetOutputFunction(discard_log, nullptr);
    // The terminal catches SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Keywright IV");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdl_started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE_HZ;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_SAMPLES;
    wanted.callback = callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSpeaker::start_ticks(std::function<void()> tick) {
    SDL_LockAudioDevice(device_);
    tick_ = std::move(tick);
    SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::stop_ticks() {
    SDL_LockAudioDevice(device_);
    tick_ = nullptr;
    SDL_UnlockAudioDevice(device_);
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
            if (tick_) tick_();
        }
        out[i] = next_sample();
    }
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

std::unique_ptr<Speaker> open_sdl_speaker() {
    auto speaker = std::make_unique<SdlSpeaker>();
    if (!speaker->open()) return nullptr;
    return speaker;
}

}  // namespace kw
