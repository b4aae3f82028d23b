// The title screen: the two typing demonstrations with their one corrected
// and one left error, the notice columns and logo, a key ending it at once,
// and the instructor's words.
#include <gtest/gtest.h>

#include "shell/title_screen.h"
#include "shell/program.h"
#include "sound/sound_queue.h"
#include "support/screen_helpers.h"
#include "typing/type_line.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

class TitleScreenTest : public ::testing::Test {
protected:
    TitleScreenTest() {
        t.console().colour_mode = true;
        // The tune must be able to end, as it does on a real speaker.
        sound_install(t.program.ctx.sound, t.machine.speaker);
    }
    const Grid& grid() { return t.console().grid; }

    test::TestProgram t;
};

TEST_F(TitleScreenTest, RunsToTheEndOfTheTuneWithBothDemonstrations) {
    const std::int64_t start_ms = t.machine.clock.now_ms();
    title_screen(t.program, false);
    // The minuet lasts far longer than the two demonstrations.
    EXPECT_GT(t.machine.clock.now_ms() - start_ms, 5000);
    EXPECT_EQ(row_text(grid(), 4, 30, 16), "Keywright (R) IV");
    EXPECT_EQ(row_text(grid(), 5, 30, 17), "Keywright (R) IV\u2191");
    // "III" was typed and corrected: no mark is left above "IV".
    EXPECT_EQ(row_text(grid(), 3, 44, 3), "   ");
    EXPECT_EQ(row_text(grid(), 7, 28, 22), "with Glyph Raiders (R)");
    EXPECT_EQ(row_text(grid(), 8, 28, 22), "With Glyph Raiders (R)");
    EXPECT_EQ(glyph_at(grid(), 6, 28), GLYPH_DOWN_ARROW);
    EXPECT_EQ(attr_at(grid(), 6, 28), 0x2C);
    EXPECT_EQ(row_text(grid(), 6, 29, 21), std::string(21, ' '));
    // The notice columns and the logo.
    EXPECT_EQ(row_text(grid(), 13, 3, 1), "\u2554");
    EXPECT_EQ(row_text(grid(), 13, 29, 1), "\u2566");
    EXPECT_EQ(row_text(grid(), 22, 50, 1), "\u2569");
    EXPECT_EQ(row_text(grid(), 21, 46, 3), "(R)");
    EXPECT_EQ(glyph_at(grid(), 14, 35), 0xDB);
    EXPECT_NE(row_text(grid(), 14, 5, 23).find("Keywright IV teaches"), std::string::npos);
    EXPECT_EQ(row_text(grid(), 24, 28, 23), "Press any key to begin.");
    EXPECT_EQ(sound_queue_use(t.program.ctx.sound).used, 0);
    EXPECT_EQ(t.console().screen_attr & 0x08, 0x08);  // the normal colours again
}

TEST_F(TitleScreenTest, KeyDuringTheDemonstrationEndsItAtOnceAndStaysWaiting) {
    t.keys().script("wait:30 x");
    title_screen(t.program, false);
    EXPECT_NE(row_text(grid(), 13, 3, 1), "\u2554");
    EXPECT_NE(row_text(grid(), 5, 30, 16), "Keywright (R) IV");
    EXPECT_EQ(key_peek(t.console()), 'x');
}

TEST_F(TitleScreenTest, KeyDuringTheLogoEndsIt) {
    // The demonstrations take about two seconds; the tune goes on longer.
    t.keys().script("wait:300 x");
    const std::int64_t start_ms = t.machine.clock.now_ms();
    title_screen(t.program, false);
    EXPECT_EQ(row_text(grid(), 13, 3, 1), "\u2554");
    // Ended within a frame of the key, the tune cut short.
    EXPECT_LE(t.machine.clock.now_ms() - start_ms, 3000 + 120);
    EXPECT_EQ(sound_queue_use(t.program.ctx.sound).used, 0);
    EXPECT_FALSE(t.machine.speaker.on);
    EXPECT_EQ(key_peek(t.console()), 'x');
}

TEST_F(TitleScreenTest, InstructorModeIsNamed) {
    t.keys().script("wait:30 x");
    title_screen(t.program, true);
    EXPECT_EQ(row_text(grid(), 12, 33, 15), "Instructor Mode");
    EXPECT_EQ(attr_at(grid(), 12, 33), 0x79);
}

}  // namespace
}  // namespace kw
