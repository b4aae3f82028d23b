// A disk test in the real program: a student picks the sample test that the
// installer encrypted, types it from the screen to its end, however many
// screens it takes, and saves; the history file holds the result.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

constexpr std::size_t RESULTS_OFFSET = 889;
constexpr std::size_t RESULT_BYTES = 79;
constexpr std::size_t DISK_SLOT = 4;
const std::string Pointer = "\u2191";
const std::string DoubleSide = "\u2551";  // the picker's item box

// The test files the picker lists, top to bottom.
std::vector<std::string> picker_items(const PaneState& s) {
    std::vector<std::string> items;
    for (const std::string& row : s.rows) {
        const auto left = row.find(DoubleSide);
        if (left == std::string::npos || row.find(".tst") == std::string::npos) continue;
        const auto start = left + DoubleSide.size();
        std::string item = row.substr(start, row.find(DoubleSide, start) - start);
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        items.push_back(item);
    }
    return items;
}

bool results_shown(const PaneState& s) {
    return s.rows[0].find("Results of prose.tst Disk Test") != std::string::npos;
}

// The line of the test screen (0 to 5) whose pointer waits for its first
// key, or -1.
int fresh_test_line(const PaneState& s) {
    if (s.rows[0].find("prose.tst Disk Test") == std::string::npos || results_shown(s)) return -1;
    for (int j = 0; j < 6; ++j) {
        const auto model = static_cast<std::size_t>(4 + 3 * j);
        if (inside_box(s.rows[model + 1]) == Pointer && !inside_box(s.rows[model]).empty())
            return j;
    }
    return -1;
}

TEST(DiskTestEndToEnd, TheEncryptedSampleTypedToItsEndIsSavedInTheHistory) {
    ScratchDir dir;
    ASSERT_TRUE(install(dir.path(), "Teach"));
    ASSERT_EQ(read_file(dir.path() + "/prose.tst").substr(0, 1), "\x01");
    std::vector<std::string> typed;
    {
        TmuxSession tmux;
        tmux.start(dir.path(), shell_quote(KW_PROGRAM));
        PaneState s = sign_in_new(tmux, "Kim");
        ASSERT_TRUE(has_row(s, "Lessons  Tests")) << dump(s);
        tmux.type("T");
        tmux.wait_for_text("Practice  All-keys  Disk  Help");
        tmux.type("D");
        s = tmux.wait_for_text("pick a test");
        const std::vector<std::string> items = picker_items(s);
        std::size_t at = 0;
        while (at < items.size() && items[at] != "prose.tst") ++at;
        ASSERT_LT(at, items.size()) << dump(s);
        for (std::size_t i = 0; i < at; ++i) tmux.send({"Down"});
        tmux.send({"Enter"});

        for (int lines = 0; lines < 200; ++lines) {
            s = tmux.wait_for(
                [](const PaneState& p) { return fresh_test_line(p) >= 0 || results_shown(p); });
            if (results_shown(s)) break;
            const int j = fresh_test_line(s);
            ASSERT_GE(j, 0) << dump(s);
            // An encrypted test cannot be left: the prompt does not offer Esc.
            EXPECT_EQ(s.rows[24].find("Esc"), std::string::npos) << dump(s);
            const std::string line = inside_box(s.rows[static_cast<std::size_t>(4 + 3 * j)]);
            typed.push_back(line);
            // The program times a key only when it comes in a later hundredth of a second than the
            // one before, and a burst can arrive within one: pace the first line so that the test's
            // typing time is never zero, and send the rest at once to keep the test short.
            if (typed.size() == 1) {
                tmux.type_paced(line, std::chrono::milliseconds(20));
            } else {
                tmux.type(line);
            }
            tmux.send({"Enter"});
            tmux.wait_for([&](const PaneState& p) {
                return results_shown(p) ||
                       inside_box(p.rows[static_cast<std::size_t>(5 + 3 * j)]) != Pointer;
            });
        }
        s = tmux.wait_for_text("Choose next activity");
        ASSERT_TRUE(results_shown(s)) << dump(s);
        // The results table: the test's row with its date and accuracy.
        EXPECT_TRUE(has_row(s, "Disk prose")) << dump(s);
        EXPECT_TRUE(has_row(s, "100%")) << dump(s);
        EXPECT_FALSE(typed.empty());

        tmux.send({"Down", "Down", "Enter"});
        s = tmux.wait_for(
            [](const PaneState& p) { return p.rows[0].find("Main Menu") != std::string::npos; });
        ASSERT_TRUE(has_row(s, "Lessons  Tests")) << dump(s);
        quit_and_save(tmux);
    }

    const std::string history = read_file(dir.path() + "/KWJ.HIS");
    ASSERT_EQ(history.size(), 15466u);
    const std::size_t result = RESULTS_OFFSET + DISK_SLOT * RESULT_BYTES;
    EXPECT_EQ(history.substr(result, 13), std::string("Disk prose\0\0\0", 13));
    std::int32_t positions = 0;
    for (const std::string& line : typed) positions += static_cast<std::int32_t>(line.size()) + 1;
    EXPECT_EQ(field32(history, result + 21), positions);                                // correct
    EXPECT_EQ(field32(history, result + 25), 0);                                        // errors
    EXPECT_EQ(field32(history, result + 29), static_cast<std::int32_t>(typed.size()));  // lines
    EXPECT_GT(field32(history, result + 17), 0);                                        // time
}

}  // namespace
}  // namespace kw::e2e
