// The game's 90 characters: the teaching order with every letter followed by
// its capital, and the positions that number the playfield's slots.
#include <gtest/gtest.h>

#include <string>

#include "game/game_charset.h"

namespace kw {
namespace {

// Checks the character order from both sides: game_char_pos turns a character into its position,
// and game_charset_of lays the characters out as one string for a key order. The positions must
// run as the string does, since a position is also the slot an invader takes on the playfield. A
// negative position marks a character the game leaves out.
TEST(GameCharset, PositionsOfKnownCharactersAndNoneForTheOthers) {
    struct Case {
        int c;
        int pos;
    };
    const Case cases[] = {
        {'a', 0},  {'A', 1},   {';', 14}, {'e', 15},  {'E', 16}, {',', 28},  {'h', 29},
        {'Z', 54}, {'\'', 55}, {'^', 88}, {'_', 89},  {' ', -1}, {'\\', -1}, {'`', -1},
        {'|', -1}, {'~', -1},  {0, -1},   {0xB3, -1}, {-1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(game_char_pos(QwertyLayout, c.c), c.pos);
    }
    // Codes 33 to 126 are 94 characters; the four left out leave 90, so the positions run from 0
    // to 89.
    for (int c = 33; c < 127; ++c) {
        const bool left_out = c == '\\' || c == '`' || c == '|' || c == '~';
        EXPECT_EQ(game_char_pos(QwertyLayout, c) < 0, left_out) << static_cast<char>(c);
    }
}

TEST(GameCharset, FollowsTheKeyOrderOfEachLayout) {
    struct Case {
        const Layout& layout;
        const char* chars;
    };
    const Case cases[] = {
        {QwertyLayout, "aAsSdDfFjJkKlL;eEiItT.nNrRoO,hHcCpPuUmMyYgGwWvVbBxXqQzZ':\"?!()-4738291056=$+%&*#@<>/[]{}^_"},
        {DvorakLayout, "aAoOeEuUhHtTnNsS.dDiIrRlLcC,pPmMyYwWgGfFbBkKvVjJxXqQzZ;':\"?!()-4738291056=$+%&*#@<>/[]{}^_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        const auto chars = game_charset_of(c.layout.key_order);
        EXPECT_EQ(std::string(chars.begin(), chars.end()), c.chars);
    }
    // The by-layout call must agree with the one that takes a bare key order.
    EXPECT_EQ(game_charset(QwertyLayout), cases[0].chars);
}

}  // namespace
}  // namespace kw
