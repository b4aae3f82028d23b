// The typed line as the student sees it: the pointer, the error marks,
// Backspace, the line end, and the counts and time handed back; and the
// keystroke clock's smoothing, cap and midnight crossing.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "sound/sound_queue.h"
#include "support/screen_helpers.h"
#include "typing/keystroke_clock.h"
#include "typing/type_line.h"

namespace kw {
namespace {

using test::attr_at;
using test::glyph_at;
using test::row_text;

// The typed text goes on ROW and its error marks on ROW - 2, so the tests read both rows.
constexpr int ROW = 12;
constexpr int COL = 5;

// Deriving from LineCounts lets one object be passed to type_line as its running counters and also
// carry the returned status.
struct LineResult : LineCounts {
    int status = 0;
};

class TypeLineTest : public ::testing::Test {
protected:
    // The colour attributes expected below (0x2C, 0x2F) hold only in colour mode; the monochrome
    // test switches it off again.
    TypeLineTest() { t.console().colour_mode = true; }

    // Queues the whole script first, then runs type_line until a key ends the line, so the script
    // must include that key.
    LineResult type(const char* text, std::string_view script) {
        t.keys().script(script);
        LineResult r;
        r.status = type_line(typing_desk(t.program.ctx), ROW, COL, text, r);
        return r;
    }
    const Grid& grid() { return t.console().grid; }

    test::TestProgram t;
};

TEST_F(TypeLineTest, CorrectLineCountsEveryPositionAndTheLineEnd) {
    const LineResult r = type("sad", "s wait:20 a wait:20 d wait:20 Enter");
    EXPECT_EQ(r.status, 0);
    // Three letters and the Enter that ends the line make four positions.
    EXPECT_EQ(r.correct, 4);
    EXPECT_EQ(r.errors, 0);
    // 60 hundredths from the first key to Enter, less Enter's own interval.
    EXPECT_EQ(r.time_cs, 40);
    // Five cells are read, two more than the text, so a pointer left behind after the line would
    // show.
    EXPECT_EQ(row_text(grid(), ROW, COL, 5), "sad  ");
    EXPECT_EQ(row_text(grid(), ROW - 2, COL, 4), "    ");
}

TEST_F(TypeLineTest, OneCharacterLineTimeDependsOnTheFiveSecondCap) {
    struct Case {
        const char* name;
        const char* script;
        std::int32_t time_cs;
    };
    // The time is the elapsed total less Enter's own interval, which is capped at 500: 300 - 300 =
    // 0, 500 - 500 = 0, but 600 - 500 = 100.
    const Case cases[] = {
        {"a short gap is all charged to Enter", "a wait:300 Enter", 0},
        {"a gap of exactly five seconds", "a wait:500 Enter", 0},
        {"a gap above five seconds leaves the excess", "a wait:600 Enter", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own program, so no keys, screen contents or clock time carry over
        // from the case before.
        test::TestProgram fresh;
        fresh.keys().script(c.script);
        LineCounts typed{0, 0, 0};
        EXPECT_EQ(type_line(typing_desk(fresh.program.ctx), ROW, COL, "a", typed), 0);
        EXPECT_EQ(typed.correct, 2);
        EXPECT_EQ(typed.errors, 0);
        EXPECT_EQ(typed.time_cs, c.time_cs);
    }
}

TEST_F(TypeLineTest, WrongKeyIsMarkedInRedAndShownWhereTyped) {
    t.keys().script("x");
    // Read one key only: stop the line with Esc afterwards.
    t.keys().script("Esc");
    LineResult r;
    r.status = type_line(typing_desk(t.program.ctx), ROW, COL, "asdf", r);
    // Esc ends the line with -1 and leaves the screen as it stood, so the mark and the pointer can
    // still be inspected.
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(glyph_at(grid(), ROW, COL), 'x');
    EXPECT_EQ(glyph_at(grid(), ROW - 2, COL), GLYPH_DOWN_ARROW);
    // The high digit is the background and the low digit the foreground: light red on green here,
    // and bright white on the same green for the pointer.
    EXPECT_EQ(attr_at(grid(), ROW - 2, COL), 0x2C);
    EXPECT_EQ(glyph_at(grid(), ROW, COL + 1), GLYPH_UP_ARROW);
    EXPECT_EQ(attr_at(grid(), ROW, COL + 1), 0x2F);
}

TEST_F(TypeLineTest, CorrectedErrorCountsAsCorrectAndLosesItsMark) {
    // The d typed for e is first an error; Backspace takes it back, leaving e, d and Enter as
    // three correct positions.
    const LineResult r = type("ed", "d Backspace e d Enter");
    EXPECT_EQ(r.correct, 3);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(row_text(grid(), ROW - 2, COL, 3), "   ");
    EXPECT_EQ(row_text(grid(), ROW, COL, 3), "ed ");
}

TEST_F(TypeLineTest, BackspaceMovesThePointerBackOverTheLastKey) {
    t.keys().script("a s Backspace Esc");
    LineResult r;
    type_line(typing_desk(t.program.ctx), ROW, COL, "asdf", r);
    // The three bytes are the UTF-8 form of the up arrow: the a stays, the pointer replaces the
    // erased s, and its former column is blank.
    EXPECT_EQ(row_text(grid(), ROW, COL, 3), "a\xE2\x86\x91 ");
}

TEST_F(TypeLineTest, RefusedKeysBeepButTheLineEndDoesNot) {
    struct Case {
        const char* name;
        const char* script;
        bool beeps;
    };
    // In the last case a and b fill the line, so x is the line-end key: it counts as an error but
    // stays silent, and it ends the line before the queued Esc is needed.
    const Case cases[] = {
        {"Backspace at the start", "Backspace", true},
        {"a wrong key", "x", true},
        {"a correct key", "a", false},
        {"a wrong key at the line end", "a b x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram fresh;
        fresh.keys().script(c.script);
        fresh.keys().script("Esc");
        LineCounts typed{0, 0, 0};
        type_line(typing_desk(fresh.program.ctx), ROW, COL, "ab", typed);
        // The beep is one tone and its pause.
        EXPECT_EQ(sound_queue_use(fresh.program.ctx.sound).used, c.beeps ? 2 : 0);
    }
}

TEST_F(TypeLineTest, BackspaceAtTheStartChangesNothing) {
    // The refused Backspaces must leave the position at the first letter, or the a would be
    // compared with the wrong place.
    const LineResult r = type("a", "Backspace Backspace a Enter");
    EXPECT_EQ(r.correct, 2);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(glyph_at(grid(), ROW, COL), 'a');
}

TEST_F(TypeLineTest, LineEndKeyOtherThanEnterOrSpaceIsOneMoreError) {
    struct Case {
        const char* key;
        std::int16_t errors;
        std::uint8_t mark;
    };
    const Case cases[] = {{"Enter", 0, ' '}, {"Space", 0, ' '}, {"x", 1, GLYPH_DOWN_ARROW}, {"Tab", 1, GLYPH_DOWN_ARROW}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::TestProgram fresh;
        fresh.keys().script(std::string("a s ") + c.key);
        LineCounts typed{0, 0, 0};
        EXPECT_EQ(type_line(typing_desk(fresh.program.ctx), ROW, COL, "as", typed), 0);
        // Two letters and the line end give three positions shared between the two counts: Enter
        // gives 3 and 0, x gives 2 and 1.
        EXPECT_EQ(typed.correct, 3 - c.errors);
        EXPECT_EQ(typed.errors, c.errors);
        // The mark stands above the column after the text.
        EXPECT_EQ(glyph_at(fresh.console().grid, ROW - 2, COL + 2), c.mark);
    }
}

TEST_F(TypeLineTest, EscAddsNothingToTheCallersCounters) {
    // Starting from nonzero values shows both a reset and a partial update: adding the a and the x
    // typed before Esc would give 8 and 2.
    LineCounts typed{7, 1, 90};
    t.keys().script("a x Esc");
    EXPECT_EQ(type_line(typing_desk(t.program.ctx), ROW, COL, "asdf", typed), -1);
    EXPECT_EQ(typed.correct, 7);
    EXPECT_EQ(typed.errors, 1);
    EXPECT_EQ(typed.time_cs, 90);
    EXPECT_EQ(t.console().screen_attr, 0x1F);
}

TEST_F(TypeLineTest, CountersAddUpOverSeveralLines) {
    LineCounts typed{0, 0, 0};
    // One script feeds both calls, so the first must stop reading at its Enter. The lines add 2
    // correct, then 1 correct and 1 error.
    t.keys().script("a Enter x Enter");
    type_line(typing_desk(t.program.ctx), ROW, COL, "a", typed);
    type_line(typing_desk(t.program.ctx), ROW + 3, COL, "a", typed);
    EXPECT_EQ(typed.correct, 3);
    EXPECT_EQ(typed.errors, 1);
}

TEST_F(TypeLineTest, WhileAnEncryptedTestIsTypedEscIsAWrongKeyShownAsASpace) {
    t.program.ctx.typing.activity.test_file_encrypted = true;
    // With the flag set, Esc fills the first position as a wrong key instead of ending the line,
    // so the status is 0 and not -1.
    const LineResult r = type("ab", "Esc b Enter");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(glyph_at(grid(), ROW, COL), ' ');
    EXPECT_EQ(glyph_at(grid(), ROW - 2, COL), GLYPH_DOWN_ARROW);
}

TEST_F(TypeLineTest, KeysWithoutACharacterAreWrongKeysShownAsSpaces) {
    const LineResult r = type("abc", "Up Break Ctrl-2 Enter");
    EXPECT_EQ(r.errors, 3);
    // Only Enter is correct; each of the three special keys uses up one position.
    EXPECT_EQ(r.correct, 1);
    EXPECT_EQ(row_text(grid(), ROW, COL, 3), "   ");
}

TEST_F(TypeLineTest, LineStartedBeforeMidnightAndFinishedAfterItStaysPositive) {
    // The clock starts 100 hundredths before midnight: a falls at 100 before it, b at 20 before
    // and Enter at 60 after. The total of 160 less Enter's 80 leaves 80.
    t.machine.clock.set_time_of_day_cs(CS_PER_DAY - 100);
    const LineResult r = type("ab", "a wait:80 b wait:80 Enter");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.time_cs, 160 - 80);
}

TEST_F(TypeLineTest, MonochromeLineUsesNormalVideo) {
    t.console().colour_mode = false;
    t.keys().script("x Esc");
    LineResult r;
    type_line(typing_desk(t.program.ctx), ROW, COL, "a", r);
    // Mark and pointer share the attribute 0x07 here, so only their glyphs set them apart.
    EXPECT_EQ(attr_at(grid(), ROW - 2, COL), 0x07);
    EXPECT_EQ(attr_at(grid(), ROW, COL + 1), 0x07);
}

TEST(KeystrokeClock, SmoothsWithThePreviousRawIntervalAndCapsAtFiveSeconds) {
    struct Step {
        std::int32_t at_cs;
        std::int32_t key_interval;
    };
    // Raw intervals 20, 30, 10, 700, 10 hundredths.
    const Step steps[] = {{1000, 0}, {1020, 20}, {1050, 28}, {1060, 14}, {1760, 500}, {1770, 148}};
    KeystrokeClock kc;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at_cs);
        clock_step(kc, s.at_cs);
        EXPECT_EQ(kc.key_interval, s.key_interval);
    }
    // The elapsed total adds the raw intervals without the cap: 20 + 30 + 10 + 700 + 10.
    EXPECT_EQ(kc.elapsed, 770);
}

TEST(KeystrokeClock, ClockSinceAddsADayAcrossMidnight) {
    // The first argument is the present time and the second the earlier one. When the present is
    // smaller, a day is added: 50 + 8,640,000 - 8,639,950 = 100.
    EXPECT_EQ(clock_since(50, 8'639'950), 100);
    EXPECT_EQ(clock_since(500, 400), 100);
    EXPECT_EQ(clock_since(400, 400), 0);
}

TEST(WaitKeyOrTimeout, ReturnsOnTheKeyOrJustPastTheLimit) {
    struct Case {
        const char* name;
        const char* script;
        bool break_on_key;
        int result;
        std::int64_t waited_ms;
    };
    // The limit of 250 and the script's waits are in hundredths, while waited_ms is in
    // milliseconds. The expected 2510 is one hundredth beyond the 2500 limit, because the wait
    // ends only once the limit has been passed.
    const Case cases[] = {
        {"a key before the limit", "wait:100 a", true, 1, 1000},
        {"no key", "", true, 0, 2510},
        {"a key after the limit", "wait:300 a", true, 0, 2510},
        {"keys are ignored without break_on_key", "wait:100 a", false, 0, 2510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMachine machine;
        Console con(machine.terminal, machine.keyboard);
        machine.keyboard.script(c.script);
        const std::int64_t start = machine.clock.now_ms();
        EXPECT_EQ(wait_key_or_timeout(con, machine.clock, 250, c.break_on_key), c.result);
        EXPECT_EQ(machine.clock.now_ms() - start, c.waited_ms);
    }
}

TEST(WaitKeyOrTimeout, LeavesTheKeyWaiting) {
    FakeMachine machine;
    Console con(machine.terminal, machine.keyboard);
    machine.keyboard.script("wait:10 q");
    EXPECT_EQ(wait_key_or_timeout(con, machine.clock, 250, true), 1);
    // The wait only notices the key and does not consume it, so the next read must still return
    // it.
    EXPECT_EQ(key_read(con), 'q');
}

}  // namespace
}  // namespace kw
