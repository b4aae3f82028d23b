// The per-key graph: scale, axis and key row, bars of this session against
// the history with speeds past the top drawn full, the glyphs and colours of
// the three parts on colour and monochrome screens, and where the legend
// goes, or that there is none.
#include <gtest/gtest.h>

#include <string>

#include "assessment/key_graph.h"
#include "records/history_file.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

using test::attr_at;
using test::row_text;

// The high hex digit is the background and the low one the foreground. NORMAL colours the frame
// and also the part of a bar that session and history share; the other two mark what one has
// beyond the other.
constexpr std::uint8_t NORMAL = 0x1F;   // bright white on blue
constexpr std::uint8_t HISTORY = 0x1C;  // bright red on blue
constexpr std::uint8_t SESSION = 0x1A;  // bright green on blue

// The glyphs take several bytes in UTF-8, so std::string(n, c) cannot repeat them.
std::string repeat(const char* glyph, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += glyph;
    return text;
}

// A student's graph on the test machine.
struct GraphScreen {
    GraphScreen() {
        t.program.ctx.record = blank_student_record();
        t.program.ctx.record.name = "Ann";
        // Tests that want monochrome switch this off again before show().
        t.console().colour_mode = true;
    }
    // One minute's worth of keystrokes in 12 seconds is that many WPM.
    void history_wpm(int k, int wpm) {
        // Times are in hundredths of a second and a word is five keystrokes: 50 correct in 1200 is
        // 10 words in 0.2 minutes, so 50 WPM.
        t.program.ctx.record.key_correct[static_cast<std::size_t>(k)] = wpm;
        t.program.ctx.record.key_time[static_cast<std::size_t>(k)] = 1200;
    }
    void session_wpm(int k, int wpm) {
        t.program.ctx.typing.session.sess_key_correct[static_cast<std::size_t>(k)] = wpm;
        t.program.ctx.typing.session.sess_key_time[static_cast<std::size_t>(k)] = 1200;
    }
    // The keys are queued before the graph is shown, because show_key_graph returns the key that
    // ended it. Set the speeds, layout and colour mode before calling this.
    int show(GraphMeasure measure, const char* keys = "x") {
        screen_header(t.program.ctx, "Speed Graph", "Main Menu");
        t.keys().script(keys);
        return show_key_graph(t.program.ctx, measure);
    }
    const Grid& grid() { return t.console().grid; }
    // The bar column of key k from the top row (2) down to the bottom (21).
    std::string bar(int k, int last_row = 21) {
        // Three columns of scale and one of axis come before key 0, hence k + 4. The text runs
        // from the top down, so a short bar begins with spaces.
        std::string text;
        for (int row = 2; row <= last_row; ++row) text += row_text(grid(), row, k + 4, 1);
        return text;
    }
    std::vector<std::uint8_t> bar_attrs(int k, int from_row, int to_row) {
        std::vector<std::uint8_t> attrs;
        for (int row = from_row; row <= to_row; ++row) attrs.push_back(attr_at(grid(), row, k + 4));
        return attrs;
    }

    test::TestProgram t;
};

// GraphScreen is kept apart from the fixture so that tests with several cases can make a fresh one
// for each.
class KeyGraphTest : public ::testing::Test, public GraphScreen {};

TEST_F(KeyGraphTest, ScaleAxisAndKeysFrameTheBars) {
    EXPECT_EQ(show(GraphMeasure::SPEED, "Esc"), 27);
    const Grid& g = grid();
    // Row r stands for 5 * (22 - r): row 2 is 100, row 12 is 50 and row 21 is 5.
    EXPECT_EQ(row_text(g, 2, 0, 4), "100┬");
    EXPECT_EQ(row_text(g, 3, 0, 4), " 95┼");
    EXPECT_EQ(row_text(g, 12, 0, 4), " 50┼");
    EXPECT_EQ(row_text(g, 21, 0, 4), "  5┼");
    // One tick for each of the 64 keys, the last drawn as the end of the axis.
    EXPECT_EQ(row_text(g, 22, 0, 69), "   └" + repeat("┼", 63) + "┤ ");
    EXPECT_EQ(row_text(g, 23, 0, 69),
              "    ASDFJKL;EIT.NRO,HCPUMYGWVBXQZ':\"?!()-4738291056=$+%&*#@<>/[]{}^_ ");
    EXPECT_EQ(attr_at(g, 23, 4), NORMAL);
}

// The keys stand in the order of the installation's layout, each bar over
// its own key's label.
TEST(KeyGraph, KeysStandInTheLayoutsOrderUnderTheirBars) {
    struct Case {
        const Layout& layout;
        const char* keys;
        int h;  // the layout's number of h
    };
    const Case cases[] = {
        {DvorakLayout, "    AOEUHTNS.DIRLC,PMYWGFBKVJXQZ;':\"?!()-4738291056=$+%&*#@<>/[]{}^_ ", 4},
        {ColemakLayout, "    ARSTNEIO.DHLCU,PMWFYGBKVJXQZ;':\"?!()-4738291056=$+%&*#@<>/[]{}^_ ", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        GraphScreen s;
        s.t.program.ctx.layout = &c.layout;
        // The counters are indexed by the key's number in the layout, so the same letter has index
        // 4 on Dvorak and 10 on Colemak.
        s.history_wpm(c.h, 50);
        s.show(GraphMeasure::SPEED);
        EXPECT_EQ(row_text(s.grid(), 23, 0, 69), c.keys);
        EXPECT_EQ(row_text(s.grid(), 23, c.h + 4, 1), "H");
        EXPECT_EQ(s.bar(c.h), std::string(10, ' ') + repeat("█", 10));
    }
}

TEST_F(KeyGraphTest, BarsShowTheCommonPartAndTheLongerOfSessionAndHistory) {
    history_wpm(0, 130);  // far past the top: drawn as 100
    history_wpm(2, 50);
    // Key 2 is 10 rows high for the history and 6 for the session: the lower 6 rows are shared and
    // the 4 above them are history alone.
    session_wpm(2, 30);
    history_wpm(3, 20);
    // 62 WPM fills 12 rows, as a started step of five is not drawn. The history's 20 covers the
    // lowest 4, which leaves 8 for the session.
    session_wpm(3, 62);
    // Speeds around the top: 104 still gives 20 rows, 105 would give 21 and is cut to 20, and 99
    // gives only 19.
    history_wpm(4, 104);
    history_wpm(5, 105);
    history_wpm(6, 99);
    show(GraphMeasure::SPEED);
    const std::string full = repeat("█", 20);
    EXPECT_EQ(bar(0), full);
    EXPECT_EQ(bar_attrs(0, 2, 21), std::vector<std::uint8_t>(20, HISTORY));
    EXPECT_EQ(bar(1), std::string(20, ' '));
    EXPECT_EQ(bar(2), std::string(10, ' ') + repeat("█", 10));
    EXPECT_EQ(bar_attrs(2, 12, 21),
              (std::vector<std::uint8_t>{HISTORY, HISTORY, HISTORY, HISTORY, NORMAL, NORMAL, NORMAL,
                                         NORMAL, NORMAL, NORMAL}));
    EXPECT_EQ(bar(3), std::string(8, ' ') + repeat("█", 12));
    EXPECT_EQ(bar_attrs(3, 10, 21),
              (std::vector<std::uint8_t>{SESSION, SESSION, SESSION, SESSION, SESSION, SESSION,
                                         SESSION, SESSION, NORMAL, NORMAL, NORMAL, NORMAL}));
    EXPECT_EQ(bar(4), full);
    EXPECT_EQ(bar(5), full);
    EXPECT_EQ(bar(6), std::string(" ").append(repeat("█", 19)));
}

TEST_F(KeyGraphTest, MonochromeTellsThePartsApartByShade) {
    t.console().colour_mode = false;
    history_wpm(2, 50);
    session_wpm(2, 30);
    history_wpm(3, 20);
    session_wpm(3, 62);
    show(GraphMeasure::SPEED);
    EXPECT_EQ(bar(2), std::string(10, ' ') + repeat("▒", 4) + repeat("█", 6));
    EXPECT_EQ(bar(3), std::string(8, ' ') + repeat("░", 8) + repeat("█", 4));
    // The attribute is the same over the whole bar, so only the glyphs can tell the parts apart.
    EXPECT_EQ(bar_attrs(3, 10, 21), std::vector<std::uint8_t>(12, 0x07));
    // The legend shows the same shades.
    EXPECT_EQ(row_text(grid(), 5, 61, 15), " ░ THIS SESSION");
    EXPECT_EQ(row_text(grid(), 6, 61, 10), " ▒ HISTORY");
    EXPECT_EQ(row_text(grid(), 7, 61, 7), " █ BOTH");
}

TEST_F(KeyGraphTest, AccuracyBarsStepByFivePercent) {
    // The history is 45 of 50, or 90% and 18 rows; the session is 19 of 20, or 95% and 19 rows.
    // Only row 3 therefore belongs to the session alone.
    t.program.ctx.record.key_correct[0] = 45;
    t.program.ctx.record.key_errors[0] = 5;
    t.program.ctx.typing.session.sess_key_correct[0] = 19;
    t.program.ctx.typing.session.sess_key_errors[0] = 1;
    // No errors gives a full bar, and no time is needed for accuracy. Key 2, never typed, stays
    // blank.
    t.program.ctx.record.key_correct[1] = 100;
    show(GraphMeasure::ACCURACY);
    EXPECT_EQ(bar(0), std::string(" ").append(repeat("█", 19)));
    EXPECT_EQ(attr_at(grid(), 3, 4), SESSION);
    EXPECT_EQ(attr_at(grid(), 4, 4), NORMAL);
    EXPECT_EQ(bar(1), repeat("█", 20));
    EXPECT_EQ(bar(2), std::string(20, ' '));
}

TEST_F(KeyGraphTest, LegendStandsWhereTheBarsLeaveItRoom) {
    struct Case {
        const char* name;
        void (*bars)(GraphScreen&);
        int top;   // -1: no legend
        int left;  // the box's left column
    };
    const Case cases[] = {
        {"above low bars at the right",
         [](GraphScreen& g) {
             // 70 WPM is 14 rows, up to row 8, which is also the bottom row of a box that starts
             // on row 4. Keys 54 to 63 have no bars, so the box at columns 60 to 77 is clear.
             for (int k = 0; k < 54; ++k) g.history_wpm(k, 70);
         },
         4, 60},
        {"above, further left past a tall bar near the right",
         [](GraphScreen& g) { g.history_wpm(60, 70); }, 4, 44},
        {"over bars that are all at least 9 high",
         [](GraphScreen& g) {
             // A tall bar in every tenth column leaves no gap for a box 18 wide at the top.
             // Session and history are equal, so every bar is wholly the shared part, and the box
             // may lie over them from row 15.
             for (int k = 0; k < 64; ++k) {
                 const int wpm = k % 10 == 0 ? 70 : 50;
                 g.history_wpm(k, wpm);
                 g.session_wpm(k, wpm);
             }
         },
         15, 60},
        {"nowhere",
         [](GraphScreen& g) {
             // All bars reach row 8, which blocks the upper place. Every tenth key has history
             // only, with no shared part, and the legend is then left out.
             for (int k = 0; k < 64; ++k) {
                 g.history_wpm(k, 70);
                 if (k % 10 != 0) g.session_wpm(k, 70);
             }
         },
         -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so that no bars remain from the one before.
        GraphScreen graph;
        c.bars(graph);
        graph.show(GraphMeasure::SPEED);
        const Grid& g = graph.grid();
        if (c.top < 0) {
            EXPECT_FALSE(test::screen_has(g, "THIS SESSION"));
            continue;
        }
        EXPECT_EQ(row_text(g, c.top, c.left, 18), "╔" + repeat("═", 16) + "╗");
        EXPECT_EQ(row_text(g, c.top + 1, c.left, 18), "║ █ THIS SESSION ║");
        EXPECT_EQ(row_text(g, c.top + 2, c.left, 18), "║ █ HISTORY      ║");
        EXPECT_EQ(row_text(g, c.top + 3, c.left, 18), "║ █ BOTH         ║");
        EXPECT_EQ(row_text(g, c.top + 4, c.left, 18), "╚" + repeat("═", 16) + "╝");
        // In colour the three squares are the same glyph, so the attribute is what links each to
        // its part of the bars.
        EXPECT_EQ(attr_at(g, c.top + 1, c.left + 2), SESSION);
        EXPECT_EQ(attr_at(g, c.top + 2, c.left + 2), HISTORY);
        EXPECT_EQ(attr_at(g, c.top + 3, c.left + 2), NORMAL);
        EXPECT_EQ(attr_at(g, c.top, c.left), NORMAL);
    }
}

TEST_F(KeyGraphTest, BarTopsShowAboveTheLowerLegend) {
    // The same bars as in the case above whose legend stands on row 15.
    for (int k = 0; k < 64; ++k) {
        const int wpm = k % 10 == 0 ? 70 : 50;
        history_wpm(k, wpm);
        session_wpm(k, wpm);
    }
    show(GraphMeasure::SPEED);
    // Key 59 (column 63) is 10 high, key 60 (column 64) 14 high; the box
    // begins on row 15.
    EXPECT_EQ(bar(59, 14), std::string(10, ' ') + repeat("█", 3));
    EXPECT_EQ(bar(60, 14), std::string(6, ' ') + repeat("█", 7));
    // In both columns the box's edge replaces the bars that would otherwise fill this row.
    EXPECT_EQ(row_text(grid(), 15, 63, 2), "══");
}

}  // namespace
}  // namespace kw
