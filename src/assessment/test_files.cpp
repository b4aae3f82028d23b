// Finding, offering and encrypting test files.
#include "assessment/test_files.h"

#include <cstring>

#include "screen/box_drawing.h"
#include "screen/choice_list.h"
#include "screen/console.h"
#include "screen/header_and_prompt.h"
#include "session/session_context.h"
#include "textgen/test_file_cipher.h"
#include "textgen/text_reader.h"

namespace kw {
namespace {

// One column more than the longest name offered, TEST_FILE_NAME_CHARS.
constexpr int PICKER_WIDTH = 13;
// Far more than 32,767 characters of text with every line end a CR LF; a
// larger file is refused as too long without reading it all.
constexpr std::size_t MAX_ENCRYPTED_FILE_BYTES = MAX_TEXT_FILE_BYTES;
constexpr const char* PickerPrompt =
    "Use up and down arrow keys (or space bar) to move highlight to pick a test";

// Names that fit the picker's field and show on the screen as they are.
bool offerable_name(const std::string& name) {
    // The second test wants something before the suffix: ".tst" (4 characters) is refused, "a.tst"
    // passes, and so does "abcdefgh.tst" at exactly 12.
    if (name.size() > TEST_FILE_NAME_CHARS || name.size() <= std::strlen(TEST_FILE_SUFFIX))
        return false;
    for (const char c : name) {
        // Refuses spaces, control characters and bytes above 126, whether char is signed (they are
        // negative, below '!') or unsigned (above '~').
        if (c < '!' || c > '~') return false;
    }
    return true;
}

// Judges by the first byte alone. An empty or unreadable file counts as plain.
bool encrypted_file(const Files& files, const std::string& name) {
    const auto first = files.read_at(name, 0, 1);
    return first && !first->empty() && (*first)[0] == ENCRYPTED_MARKER;
}

WriteResult refused(const std::string& text) { return {WriteStatus::FAILED, text}; }

}  // namespace

std::vector<std::string> test_file_names(const Files& files, bool skip_encrypted) {
    std::vector<std::string> names;
    std::string previous;
    for (const std::string& name : files.list_with_suffix(TEST_FILE_SUFFIX)) {
        // Counts accepted names only, so files passed over below do not use up places.
        if (names.size() == MAX_TEST_FILES) break;
        // The list has names that differ only in case side by side.
        const bool repeated = same_file_name(name, previous);
        // Set before any name is skipped, so each name is compared with its direct neighbour in
        // the list, even one that was refused.
        previous = name;
        if (repeated || !offerable_name(name) || !files.can_read(name)) continue;
        if (skip_encrypted && encrypted_file(files, name)) continue;
        names.push_back(name);
    }
    return names;
}

int pick_test_file(SessionContext& ctx, bool skip_encrypted, bool add_history, std::string& name) {
    name.clear();
    std::vector<std::string> names = test_file_names(ctx.files, skip_encrypted);
    clear_body(ctx.console, "Main Menu");
    // Added after the cap was applied, so the picker can show nine entries.
    if (add_history && !skip_encrypted) names.emplace_back(HISTORY_ENTRY);
    // The same 0 as for a choice; callers tell the two apart by the empty name.
    if (names.empty()) return 0;
    std::vector<const char*> items;
    // The items point into the strings of names, which must not grow or change from here until the
    // choice is made.
    for (const std::string& n : names) items.push_back(n.c_str());
    const int chosen = choice_list(ctx.console, ctx.sound, items, PICKER_WIDTH, 0, 0, PickerPrompt);
    if (chosen < 0) return -1;
    name = names[static_cast<std::size_t>(chosen)];
    return 0;
}

void show_no_test_files(SessionContext& ctx) {
    Console& con = ctx.console;
    centred_message_box(con, "There are no test files.", 35, 4);
    bottom_prompt(con, "Press any key to continue.", false);
    key_read(con);
}

bool test_file_too_large(const Files& files, const std::string& name) {
    // A file whose size cannot be had counts as 0 and is not too large; disk_test goes on to
    // test_file_has_text, which fails if it cannot be opened. Exactly MAX_TEXT_FILE_BYTES is still
    // accepted.
    return files.size_of(name).value_or(0) > MAX_TEXT_FILE_BYTES;
}

bool test_file_has_text(const Files& files, const std::string& name) {
    TextReader reader;
    if (!reader.open(files, name)) return false;
    // A throwaway state, so that looking for the first word leaves the session's own text state
    // alone.
    TextGenState scratch;
    int spaces = 0;
    return reader.next_file_word(scratch, spaces) == FileToken::WORD;
}

WriteResult encrypt_test_file(Files& files, const std::string& name) {
    const auto contents = files.read_file(name, MAX_ENCRYPTED_FILE_BYTES);
    if (!contents) return refused("Could not encrypt " + name + ": it cannot be read.");
    const std::vector<std::uint8_t>& bytes = contents->bytes;
    if (!bytes.empty() && bytes[0] == ENCRYPTED_MARKER)
        return refused(name + " is encrypted already.");
    // A size above the bytes read means the read stopped at the limit. Encrypting that part would
    // replace the whole file with its beginning, so it is refused like a text the cipher turns
    // down.
    const auto encrypted =
        contents->size_bytes > bytes.size() ? std::nullopt : encrypt_test_text(bytes);
    if (!encrypted) {
        return refused(
            "Could not encrypt " + name +
            ": it holds more than 32,767 characters of text. The file is left as it was.");
    }
    WriteResult written = files.replace(name, *encrypted, contents->identity);
    // The status stays as replace gave it; only the message is wrapped, with the cause in
    // brackets.
    if (!written.ok()) {
        written.message =
            "Could not encrypt " + name + " (" + written.message + "). The file is left as it was.";
    }
    return written;
}

void encrypt_action(SessionContext& ctx, const char* menu_title) {
    Console& con = ctx.console;
    screen_header(ctx, "Encrypt a test file on disk", menu_title);
    flush_keys(con);
    std::string name;
    // Esc leaves at once; an empty name with 0 means there was no plain file to offer.
    if (pick_test_file(ctx, true, false, name) < 0) return;
    if (name.empty()) {
        show_no_test_files(ctx);
        return;
    }
    centred_message_box(con, "Encrypting file...", 35, 4);
    screen_present(con);
    const WriteResult result = encrypt_test_file(ctx.files, name);
    // Success returns without a message or a key press; only a failure waits to be read.
    if (result.ok()) return;
    centred_message_box(con, result.message.c_str(), 60, 6);
    bottom_prompt(con, "Press any key to continue.", false);
    key_read(con);
}

}  // namespace kw
