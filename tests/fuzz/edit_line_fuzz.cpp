// Fuzz target: the line editor of each kind on an arbitrary key stream.
// The first byte picks the kind and the second the field's size; every
// further byte is a key. The field must stay terminated within its size
// and the cursor on the screen, whatever is typed.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/fake/fake_platform.h"
#include "screen/console.h"
#include "screen/text_entry.h"
#include "sound/sound_queue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kw;
    if (size < 2) return 0;
    static constexpr EntryKind Kinds[] = {EntryKind::ENTRY_TEXT, EntryKind::ENTRY_DATE,
                                          EntryKind::ENTRY_SECRET};
    const EntryKind kind = Kinds[data[0] % 3];
    const std::size_t field_chars = 1 + data[1] % (MAX_ENTRY_SIZE - 2);
    FakeMachine machine;
    Console con(machine.terminal, machine.keyboard);
    SoundQueue sound;
    for (std::size_t i = 2; i < size; ++i) machine.keyboard.press(fuzz::key_from_byte(data[i]));
    machine.keyboard.stop_at_end = true;
    std::vector<char> field(field_chars + 1, '\x7f');
    const int col = static_cast<int>(SCREEN_COLS - 1 - field_chars);
    int result = 0;
    try {
        result = data[0] & 0x80 ? entry_dialog(con, sound, "Fuzz", std::span<char>(field), kind)
                                : edit_line(con, sound, std::span<char>(field), 12, col, kind);
    } catch (const ScriptEnded&) {
        return 0;
    }
    KW_FUZZ_CHECK(result == 0 || result == -1);
    if (result == 0) KW_FUZZ_CHECK(std::memchr(field.data(), 0, field.size()) != nullptr);
    KW_FUZZ_CHECK(con.row >= 0 && con.row < SCREEN_ROWS && con.col >= 0 && con.col < SCREEN_COLS);
    return 0;
}
