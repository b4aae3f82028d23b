// The tmux driver types text exactly as it is given, whatever tmux or the
// shell would make of it: a ";" at the end (tmux's command separator),
// quotes, "$", backslashes, runs of spaces, a leading "-" and key names.
// cat in the pane shows each text twice: the terminal's echo and its copy.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.h"

namespace kw::e2e {
namespace {

TEST(TmuxEndToEnd, TextArrivesExactlyAsTyped) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"semicolon at the end", "ls -l;"},
        {"semicolon alone", ";"},
        {"escaped semicolon at the end", "one\\;"},
        {"semicolons inside", "a;b ; c"},
        {"quotes", "it's \"quoted\" 'twice'"},
        {"dollars and command substitutions", "$HOME $(date) `id` $"},
        {"backslashes", "C:\\path\\ end\\"},
        {"runs of spaces", "  two  spaces  "},
        {"leading dash", "-l"},
        {"key name", "Enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        TmuxSession tmux;
        tmux.start(dir.path(), "cat");
        tmux.type(c.text);
        tmux.send({"Enter"});
        const std::string text = c.text;
        const PaneState s = tmux.wait_for([&](const PaneState& p) { return p.rows[1] == text; });
        EXPECT_EQ(s.rows[0], text) << dump(s);
        EXPECT_EQ(s.rows[1], text) << dump(s);
        tmux.send({"C-d"});
        tmux.expect_exit(0);
    }
}

}  // namespace
}  // namespace kw::e2e
