// The forms words and numbers take: the single thousands comma, the cents
// form, the plural and verb endings, title case.
#include <gtest/gtest.h>

#include "textgen/text_forms.h"

namespace kw {
namespace {

// The comma goes before the last three digits and is not repeated, so 1234567 becomes 1234,567. A
// minus sign does not count as a digit. In the cents form the last two digits follow the point and
// the comma is placed in what is left: 123456 splits into 1234 and 56 and gives 1,234.56. A lone 5
// is padded to .05, while an empty string stays empty.
TEST(GroupedNumber, WritesOneCommaAndTheCents) {
    struct Case {
        const char* digits;
        bool cents;
        const char* expected;
    };
    const Case cases[] = {
        {"1234", false, "1,234"},       {"123", false, "123"},           {"1234567", false, "1234,567"},
        {"-1234", false, "-1,234"},     {"-12", false, "-12"},           {"0", false, "0"},
        {"123456", true, "1,234.56"},   {"12345", true, "123.45"},       {"5", true, ".05"},
        {"12", true, ".12"},            {"123", true, "1.23"},           {"12345678", true, "123,456.78"},
        {"0", true, ".00"},             {"", true, ""},
    };
    for (const Case& c : cases) {
        WordBuffer out;
        append_grouped_number(out, c.digits, c.cents);
        EXPECT_EQ(out.view(), c.expected) << c.digits << (c.cents ? " in cents" : "");
    }
}

TEST(WordForms, EndingsFollowTheLastLetters) {
    using Append = void (*)(WordBuffer&, std::string_view);
    // One table can serve the three functions because they share a signature.
    struct Case {
        Append append;
        const char* word;
        const char* expected;
    };
    // "ch", "sh" and "s" take "es", but "th" takes a plain "s". After a final "e", the past form
    // adds just a "d", and the "ing" form drops the "e". An entry of two words changes at its end
    // alone.
    const Case cases[] = {
        {append_plural, "church", "churches"}, {append_plural, "wish", "wishes"},
        {append_plural, "bus", "buses"},       {append_plural, "cat", "cats"},
        {append_plural, "bath", "baths"},      {append_plural, "box", "boxs"},
        {append_ed, "bake", "baked"},          {append_ed, "jump", "jumped"},
        {append_ing, "bake", "baking"},        {append_ing, "sing", "singing"},
        {append_ed, "see", "seed"},            {append_plural, "fire truck", "fire trucks"},
    };
    for (const Case& c : cases) {
        WordBuffer out;
        c.append(out, c.word);
        EXPECT_EQ(out.view(), c.expected) << c.word;
    }
}

TEST(WordForms, TitleCaseCapitalisesEveryWordOfAnEntry) {
    struct Case {
        const char* words;
        const char* expected;
    };
    // A space starts a new word and a hyphen does not, so "ann-marie" gets one capital. "st.
    // louis" gets its second capital from the space, after the full stop.
    const Case cases[] = {{"new york", "New York"}, {"st. louis", "St. Louis"}, {"ann-marie", "Ann-marie"}, {"", ""}};
    for (const Case& c : cases) {
        WordBuffer out;
        append_title_case(out, c.words);
        EXPECT_EQ(out.view(), c.expected) << c.words;
    }
}

}  // namespace
}  // namespace kw
