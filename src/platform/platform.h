// The seam between the program and the machine it runs on: the screen, the
// keyboard, the clock, the speaker and the calendar. The real backends live in
// platform/term, the in-memory ones for tests in platform/fake; files are in
// platform/files.h.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "platform/grid.h"

namespace kw {

// Video modes as the PC knows them; the terminal reports the one that best
// describes it (colour, or monochrome when it has no colours).
inline constexpr int VIDEO_MODE_BW80 = 2;
inline constexpr int VIDEO_MODE_CO80 = 3;
inline constexpr int VIDEO_MODE_MONO = 7;
inline constexpr int VIDEO_MODE_MONO_EGA = 15;

class Terminal {
public:
    virtual ~Terminal() = default;
    virtual int video_mode() const = 0;
    // Takes over the whole screen in the given mode and clears it.
    virtual void set_video_mode(int mode) = 0;
    // Sets the mode found at start again and hands the terminal back to
    // the shell, cursor visible and colours as they were.
    virtual void restore_video_mode(int mode) = 0;
    // Shows the grid and the cursor, sending only what changed.
    virtual void present(const Grid& grid, int cursor_row, int cursor_col, CursorShape shape) = 0;
    // Writes the grid's text onto the shell's own screen once the program has
    // handed the terminal back, leaving the cursor at the given row; used for
    // the message that stays after a fatal error.
    virtual void print_to_shell(const Grid& grid, int cursor_row, int cursor_col) = 0;
};

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Waits for a key and takes it.
    virtual int read() = 0;
    // The next waiting key without taking it, or -1.
    virtual int peek() = 0;
    // Blocks until timeout_cs hundredths of a second have passed, or until a
    // key is waiting when wake_on_key is set; true when a key is waiting.
    // Keys typed meanwhile stay waiting. Never spins.
    virtual bool wait(std::int32_t timeout_cs, bool wake_on_key) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Time of day in hundredths of a second since midnight, 0 to 8,639,999.
    virtual std::int32_t time_of_day_cs() const = 0;
    // Timer ticks (1,193,180 / 65,536 a second, about 18.2) since midnight.
    virtual std::int32_t ticks_since_midnight() const = 0;
};

struct Date {
    int day = 1;
    int month = 1;
    int year = 1980;
};

class Calendar {
public:
    virtual ~Calendar() = default;
    virtual Date today() const = 0;
};

// The PC speaker: a square wave whose frequency is 1,193,180 / divisor Hz.
// The speaker also drives the 18.2 Hz tick the tune player runs on, because
// an audio device's own clock keeps notes exact to the sample. So that a
// program with nothing to play costs no wake-ups, the ticks sleep while the
// tick says it has nothing to do.
class Speaker {
public:
    virtual ~Speaker() = default;
    // Both take no lock: the tick calls them.
    virtual void set_divisor(std::uint16_t divisor) = 0;
    virtual void set_on(bool on) = 0;
    // Calls tick at every tick, about 18.2 times a second, from another
    // thread until stop_ticks. The ticks begin asleep, and once tick returns
    // false (nothing plays and nothing waits) the speaker may let them sleep
    // again, until wake_ticks. tick must not touch the screen or the
    // keyboard.
    virtual void start_ticks(std::function<bool()> tick) = 0;
    // Something was queued: sleeping ticks start again on the next tick
    // boundary, as if they had never stopped. Cheap when they run.
    virtual void wake_ticks() = 0;
    virtual void stop_ticks() = 0;
};

// The end of the program. Reached only after the screen was restored.
class Process {
public:
    virtual ~Process() = default;
    [[noreturn]] void exit_program(int status) {
        end(status);
        std::abort();  // end never comes back; the compiler cannot see that through a virtual call
    }

protected:
    // Ends the program (or, on the test machine, unwinds to the test).
    virtual void end(int status) = 0;
};

// Everything the program needs from the machine, owned by main or a test.
struct Platform {
    Terminal& terminal;
    Keyboard& keyboard;
    Clock& clock;
    Calendar& calendar;
    Speaker& speaker;
    Process& process;
};

}  // namespace kw
