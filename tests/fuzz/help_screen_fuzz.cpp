// Fuzz target: an arbitrary help file shown by the help screens, every
// topic paged through with Enter (and, for odd first bytes, left with Esc
// part-way). Whatever the file holds, the pages are drawn inside the screen
// and the screen goes back to the caller or waits for a key.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "shell/help_screen.h"
#include "shell/help_topics.h"
#include "shell/program.h"
#include "shell/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kw;
    kw::fuzz::write_scratch_file(HELP_FILE_NAME, std::span<const std::uint8_t>(data, size));
    Files files(kw::fuzz::scratch_folder());
    const bool leave_early = size > 0 && (data[0] & 1) != 0;
    for (int topic = 0; topic < HELP_TOPIC_COUNT; ++topic) {
        FakeMachine machine;
        Program program(machine.platform(), files);
        for (int page = 0; page < 40; ++page) machine.keyboard.press(KEY_ENTER);
        if (leave_early) machine.keyboard.press(KEY_ESC);
        machine.keyboard.stop_at_end = true;
        int result = 0;
        try {
            result = help_screen(program, topic, "Help", "Main Menu");
        } catch (const ScriptEnded&) {
        } catch (const ProgramEnded&) {
        }
        KW_FUZZ_CHECK(result == -1 || result == 0 || result == HELP_READ_TO_END || result == HELP_LEFT_ESC);
        KW_FUZZ_CHECK(machine.terminal.cursor_off_screen == 0);
    }
    return 0;
}
