// The template table, written back out in the notation of the design table
// (Wn a word of group n, Tn the body of template n, a generator by name, a
// literal in quotes), so that every group, template and generator number is
// checked against the table it was copied from.
#include <gtest/gtest.h>

#include <string>

#include "textgen/templates.h"

namespace kw {
namespace {

// The generator table, in index order.
const char* const GeneratorNames[] = {
    "MidPunct", "SentenceEnd", "QuestionMark", "Bracket", "Address", "Price", "Arithmetic", "Date",
    "ClockTime", "PhoneNumber", "IdNumber", "Quote", "Exclamation", "Comma", "And", "SymbolName",
    "GivenName", "FamilyName", "GivenNameA", "GivenNameB", "FamilyNamePossessive",
    "GivenNameAPossessive", "CityName", "Noun", "Word33to36", "ArticleNoun", "PluralNoun",
    "ArticleNoun11", "ArticleNoun10", "ArticleNounPossessive", "ArticleWord33to36", "ArticleWord23",
    "ArticleNoun13", "PluralNoun13", "ArticleWord27", "ArticleWord16", "ArticleWord15", "Verb24Ed",
    "Verb24Ing", "Verb24S", "Verb26Ed", "Verb26Ing", "Verb25Ed", "Verb22Ed",
};

// Turns one template body into a line of text, element by element, so that the test can compare
// strings and a mismatch prints in readable form. Template 0 holds generators 25 and 42 and comes
// out as "ArticleNoun Verb25Ed".
std::string notation(TemplateBody body) {
    std::string out;
    for (const TemplateElement& e : body) {
        // The separator goes before each element but the first. Testing for an empty string is
        // enough, because every kind below writes at least one character; even a literal without
        // text would leave its two quotes.
        if (!out.empty()) out += ' ';
        switch (e.kind) {
        case ElementKind::WORD: out.append("W").append(std::to_string(e.number)); break;
        // The number is written and the sub-template is not expanded. A wrong reference thus shows
        // up in the template that makes it, and a mistake in template 0 is reported once, not
        // again for 7 and 8, which begin with T0.
        case ElementKind::SUB_TEMPLATE: out.append("T").append(std::to_string(e.number)); break;
        // Here the number is an index into the names, with no check of its range; the
        // static_assert in the test below keeps the two in step.
        case ElementKind::GENERATOR: out += GeneratorNames[e.number]; break;
        // The quotes tell fixed text from a generator's name, and keep a literal such as ":"
        // visible among the separators.
        case ElementKind::LITERAL: out.append("\"").append(e.literal).append("\""); break;
        }
    }
    return out;
}

TEST(TemplateTable, HoldsTheFiftyOneTemplatesAsDesigned) {
    // A generator added or removed without its name stops the build here. Only the count is
    // compared: two names in the wrong order still compile, and show up as mismatches in the
    // templates that use them.
    static_assert(sizeof GeneratorNames / sizeof GeneratorNames[0] == GENERATOR_COUNT);
    // The position in this array is the template's number, and T references count on it, so an
    // entry must stay at its place. Raw strings let the quotes around literals stand without
    // backslashes.
    const char* const expected[TEMPLATE_COUNT] = {
        R"(ArticleNoun Verb25Ed)",
        R"(W17 Address QuestionMark)",
        R"(ArticleWord15 W16 Noun W37 Verb26Ing W18 W19 Noun)",
        R"(GivenName And GivenName Verb22Ed W23 Comma W23 Comma W23 Comma And W23)",
        R"(Comma And W27 W32 Verb24Ed W17 ArticleWord33to36 SentenceEnd)",
        R"(ArticleWord16 W13 SentenceEnd)",
        R"(ArticleNoun13 Verb24S SentenceEnd)",
        R"(T0 ArticleNoun SentenceEnd)",
        R"(T0 PluralNoun13 SentenceEnd)",
        R"(ArticleNoun W37 W15 W16 SentenceEnd)",
        R"(T3 SentenceEnd)",
        R"(T3 W17 ArticleWord33to36 SentenceEnd)",
        R"(ArticleNoun11 Comma W28 ArticleWord27 W31 Comma W27 W31 T4)",
        R"(ArticleNoun10 Comma W28 ArticleWord27 W30 Comma W27 W32 T4)",
        R"(ArticleNoun13 W37 W16 MidPunct W20 Comma "it" W37 W15 W16 SentenceEnd)",
        R"(ArticleNoun W37 W16 MidPunct W20 Comma ArticleNoun W37 W15 W16 SentenceEnd)",
        R"(ArticleNoun Verb26Ed W18 W19 Noun SentenceEnd)",
        R"("the" PluralNoun W24 W17 ArticleWord33to36 SentenceEnd)",
        R"(GivenNameB Comma W29 ArticleWord27 W30 SentenceEnd)",
        R"(GivenNameA Comma W29 ArticleWord27 W31 SentenceEnd)",
        R"(T2 SentenceEnd)",
        R"(ArticleNoun Bracket Verb24Ing W17 ArticleWord33to36 Bracket Verb24S SentenceEnd)",
        R"(Arithmetic)",
        R"(GivenNameA FamilyNamePossessive "birthday" W37 Date SentenceEnd)",
        R"(W39 Verb24Ed ArticleWord33to36 W17 Date SentenceEnd)",
        R"(W44 W45 W38 W43)",
        R"("are" PluralNoun13 W16 QuestionMark)",
        R"("are" W38 W16 QuestionMark)",
        R"(Quote T26 Quote)",
        R"(Quote T27 Quote)",
        R"(T25 QuestionMark)",
        R"(T25 MidPunct W13 "or" W13 QuestionMark)",
        R"(T25 ":" W13 Comma W13 Comma "or" W13 QuestionMark)",
        R"(ArticleNounPossessive "phone number" W37 PhoneNumber SentenceEnd)",
        R"(W37 W40 "phone number" PhoneNumber QuestionMark)",
        R"("the" PluralNoun Verb24Ed W17 ArticleWord33to36 "located at" Address SentenceEnd)",
        R"("is" GivenName T1)",
        R"("is" ArticleNoun T1)",
        R"(T2 W17 Address SentenceEnd)",
        R"(GivenName FamilyName Verb24Ed W17 CityName W17 ClockTime SentenceEnd)",
        R"(Quote T12 Quote)",
        R"(Quote T13 Quote)",
        R"(Quote ArticleWord27 Word33to36 SentenceEnd Quote)",
        R"(W37 W40 IdNumber QuestionMark)",
        R"(ArticleWord23 And W23 "cost" Price SentenceEnd)",
        R"(ArticleWord33to36 "cost" Price SentenceEnd)",
        R"(Quote W21 Exclamation Quote W39 Verb26Ed SentenceEnd)",
        R"(ArticleWord16 Noun Verb26Ed Comma Quote W25 "it" Exclamation Quote)",
        R"(GivenNameAPossessive W42 W41 ":" W31 Comma W32 Comma W32 Comma And W31 SentenceEnd)",
        R"(W43 "one:" W23 Comma W13 Comma And W32 SentenceEnd)",
        R"(ArticleWord16 SymbolName SentenceEnd)",
    };
    for (int t = 0; t < TEMPLATE_COUNT; ++t) {
        // The left side is a std::string, so the contents are compared and not the pointers.
        // EXPECT lets the loop go on, and one run lists every template that differs.
        EXPECT_EQ(notation(template_table[static_cast<std::size_t>(t)]), expected[t]) << "template " << t;
    }
}

}  // namespace
}  // namespace kw
