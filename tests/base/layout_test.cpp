// The layouts: their partner keys as the finger maps give them, the rules
// every order keeps, and looking a layout up by name.
#include <gtest/gtest.h>

#include <string>

#include "base/layout.h"

namespace kw {
namespace {

TEST(Layout, PartnerKeysFollowEachLayoutsFingers) {
    struct Case {
        const Layout& layout;
        // Eight groups of eight joined into one string of 64, in which character i is the partner
        // of the key at position i of the layout's key order. A change to a key order moves these
        // characters too.
        const char* partners;  // by key number, eight keys a group
    };
    const Case cases[] = {
        // Today's table, unchanged: the derivation's proof.
        {QwertyLayout, "asdffdsa" "dkfljflk" "jd;jjjfs" "ffsaa;;;" ";al;;fjd" "ksla;fj;" "f;fjkdsk" "l;;;;;j;"},
        {DvorakLayout, "aoeuueoa" "ehunstou" "huthhhun" "euosaaaa" "sanssuhe" "tonasuhs" "usuhteoo" "essssshs"},
        {ColemakLayout, "arsttsra" "itnnseet" "nrsittnt" "nraaoooo" "oaiootns" "eriaotno" "totnesre" "iooooono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        const auto partners = partner_keys(c.layout);
        // The comparison covers the length as well, so a missing or extra partner fails.
        EXPECT_EQ(std::string(partners.begin(), partners.end()), c.partners);
    }
}

// The 26 letters are taken out of the 64 keys in their existing order and the other keys are
// skipped.
TEST(Layout, LetterOrderKeepsTheKeyOrdersLetters) {
    struct Case {
        const Layout& layout;
        const char* letters;
    };
    const Case cases[] = {
        {QwertyLayout, "asdfjkleitnrohcpumygwvbxqz"},
        {DvorakLayout, "aoeuhtnsdirlcpmywgfbkvjxqz"},
        {ColemakLayout, "arstneiodhlcupmwfygbkvjxqz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        const auto letters = letter_order_of(c.layout.key_order);
        EXPECT_EQ(std::string(letters.begin(), letters.end()), c.letters);
    }
}

// Fingers run from 0 to 7 without the thumbs: 3 is the left index finger and 4 the right. On
// QWERTY g gives 3 and 6 gives 4, the two sides of the split between the hands.
TEST(Layout, FingerMapCountsFromTheLeftLittleFinger) {
    struct Case {
        const Layout& layout;
        char key;
        int finger;
    };
    const Case cases[] = {
        {QwertyLayout, 'q', 0}, {QwertyLayout, 'g', 3}, {QwertyLayout, '6', 4}, {QwertyLayout, '/', 7},
        {QwertyLayout, '=', 7}, {DvorakLayout, ';', 0}, {DvorakLayout, 'i', 3}, {DvorakLayout, 'd', 4},
        {DvorakLayout, '-', 7}, {ColemakLayout, ';', 7}, {ColemakLayout, 'k', 4}, {ColemakLayout, 'o', 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << " key " << c.key);
        const auto at = c.layout.key_order.find(c.key);
        // The position found indexes the finger map below, so a key missing from the order must
        // stop the test here.
        ASSERT_NE(at, std::string_view::npos);
        EXPECT_EQ(finger_map(c.layout)[at], c.finger);
    }
}

TEST(Layout, RulesRejectOrdersThatMoveWhatPositionsMean) {
    struct Case {
        const char* what;
        std::string order;
        std::string home_row;
    };
    const std::string qwerty(QwertyLayout.key_order);
    const std::string home(QwertyLayout.picture_rows[2]);
    std::string swapped_home = qwerty;
    std::swap(swapped_home[0], swapped_home[1]);  // s before a
    // Position 28 is the last one open to letters and 29 the first of the fixed keys, so this
    // single swap breaks the rule exactly at its border.
    std::string letter_late = qwerty;
    std::swap(letter_late[28], letter_late[29]);  // z after the apostrophe
    std::string symbols_reordered = qwerty;
    std::swap(symbols_reordered[40], symbols_reordered[41]);
    std::string twice = qwerty;
    // The key that stood here is overwritten, so the length stays 64 and only the repeated e can
    // be at fault.
    twice[20] = 'e';
    std::string capital = qwerty;
    capital[20] = 'M';
    const Case cases[] = {
        {"home keys out of finger order", swapped_home, home},
        {"a letter beyond its band", letter_late, home},
        {"the keys from 29 on reordered", symbols_reordered, home},
        {"a key twice", twice, home},
        {"a capital", capital, home},
        {"too short", qwerty.substr(0, 63), home},
        {"a cell holding no key", qwerty, "aAsSdDfFgGhHjJkKlL;:  "},
        {"a home key in another cell", qwerty, "sSaAdDfFgGhHjJkKlL;:'\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy of a valid layout, so just the order and the home row
        // can cause the rejection.
        Layout layout = QwertyLayout;
        layout.key_order = c.order;
        layout.picture_rows[2] = c.home_row;
        EXPECT_FALSE(layout_rules_hold(layout));
    }
    // The counterpart to the rejections: rules that refused everything would pass the loop above
    // but fail here.
    for (const Layout* layout : Layouts) EXPECT_TRUE(layout_rules_hold(*layout)) << layout->name;
}

// Names must match exactly, in small letters; Dvorak with a capital, an empty name and an unknown
// one all give null.
TEST(Layout, FoundByTheNameACommandLineGives) {
    struct Case {
        const char* name;
        const Layout* layout;
    };
    const Case cases[] = {
        {"qwerty", &QwertyLayout}, {"dvorak", &DvorakLayout}, {"colemak", &ColemakLayout},
        {"Dvorak", nullptr},       {"", nullptr},             {"azerty", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_layout(c.name), c.layout);
    }
    // Addresses are compared, so the lookup by id must return the listed object itself and not an
    // equal copy.
    for (const Layout* layout : Layouts) EXPECT_EQ(&layout_of(layout->id), layout);
}

}  // namespace
}  // namespace kw
