// The features a terminal type has beyond its description: tmux's own types
// erase, repeat and erase in colour though their descriptions do not say
// so; every other type keeps what its description says.
#include "platform/term/terminfo.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

TEST(TerminalFeatures, TmuxTypesEraseAndRepeatWhateverTheirDescriptionSays) {
    struct Case {
        const char* term;
        TerminalFeatures described;
        TerminalFeatures expected;
    };
    const TerminalFeatures none{};
    const TerminalFeatures all{true, true, true};
    const TerminalFeatures erase_only{true, false, false};
    const Case cases[] = {
        {"tmux-256color", none, all},
        {"tmux", none, all},
        {"tmux-direct", erase_only, all},
        {"xterm-256color", all, all},
        {"screen-256color", none, none},
        {"linux", erase_only, erase_only},
        {"vt100", none, none},
        {"xtmux", none, none},
        {"", none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        const TerminalFeatures got = with_known_features(c.term, c.described);
        EXPECT_EQ(got.erase_cells, c.expected.erase_cells);
        EXPECT_EQ(got.repeat_cells, c.expected.repeat_cells);
        EXPECT_EQ(got.erase_in_colour, c.expected.erase_in_colour);
    }
}

}  // namespace
}  // namespace kw
