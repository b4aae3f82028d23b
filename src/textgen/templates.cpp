// The 51 sentence templates. Templates 0 to 4 and 25 are only ever inserted
// into others; the template choice never starts a sentence with them.
#include "textgen/templates.h"

namespace kw {

namespace {

using enum Generator;

// Builds the sentence templates as constant arrays of elements and gathers them in one table,
// where a template is found by its number. Small helpers make the elements: a word of a group, an
// inserted template, a generator or a literal word. An inserted template is named by number, not
// by pointer, so each array's place in the table must match the number in its name. Closing marks
// sit either in the outer template or in the one it inserts, so look at both before adding or
// removing one.
constexpr TemplateElement w(int group) { return {ElementKind::WORD, group, {}}; }
constexpr TemplateElement t(int number) { return {ElementKind::SUB_TEMPLATE, number, {}}; }
// The enumerator's value becomes the element's number, so the order of the Generator enum counts:
// Address is its fifth name and gives 4.
constexpr TemplateElement g(Generator generator) {
    return {ElementKind::GENERATOR, static_cast<int>(generator), {}};
}
// The element keeps only a view of the word. A string literal lives as long as the program; a
// temporary string would not.
constexpr TemplateElement lit(std::string_view word) { return {ElementKind::LITERAL, 0, word}; }

constexpr TemplateElement T0[] = {g(ArticleNoun), g(Verb25Ed)};
constexpr TemplateElement T1[] = {w(17), g(Address), g(QuestionMark)};
constexpr TemplateElement T2[] = {g(ArticleWord15), w(16), g(Noun), w(37), g(Verb26Ing), w(18), w(19), g(Noun)};
// Has no closing mark of its own, because T10 ends the sentence right after it while T11 goes on
// with two more elements first.
constexpr TemplateElement T3[] = {g(GivenName), g(And), g(GivenName), g(Verb22Ed), w(23), g(Comma), w(23), g(Comma),
                                  w(23), g(Comma), g(And), w(23)};
// Opens with a comma and brings its own sentence end, so it has to come last in the sentence that
// inserts it, as in T12 and T13.
constexpr TemplateElement T4[] = {g(Comma), g(And), w(27), w(32), g(Verb24Ed), w(17), g(ArticleWord33to36), g(SentenceEnd)};
constexpr TemplateElement T5[] = {g(ArticleWord16), w(13), g(SentenceEnd)};
constexpr TemplateElement T6[] = {g(ArticleNoun13), g(Verb24S), g(SentenceEnd)};
constexpr TemplateElement T7[] = {t(0), g(ArticleNoun), g(SentenceEnd)};
constexpr TemplateElement T8[] = {t(0), g(PluralNoun13), g(SentenceEnd)};
constexpr TemplateElement T9[] = {g(ArticleNoun), w(37), w(15), w(16), g(SentenceEnd)};
constexpr TemplateElement T10[] = {t(3), g(SentenceEnd)};
constexpr TemplateElement T11[] = {t(3), w(17), g(ArticleWord33to36), g(SentenceEnd)};
// Noun group 11 goes with word group 31 here, noun group 10 with 30 and 32 in T13. T19 and T18
// split the name groups 0 and 1 between 31 and 30 in the same way, so keep these pairs together
// when changing one.
constexpr TemplateElement T12[] = {g(ArticleNoun11), g(Comma), w(28), g(ArticleWord27), w(31), g(Comma), w(27), w(31), t(4)};
constexpr TemplateElement T13[] = {g(ArticleNoun10), g(Comma), w(28), g(ArticleWord27), w(30), g(Comma), w(27), w(32), t(4)};
// The literal "it" takes up the noun that opened the sentence; T15 draws a second noun with its
// article at that place.
constexpr TemplateElement T14[] = {g(ArticleNoun13), w(37), w(16), g(MidPunct), w(20), g(Comma), lit("it"), w(37), w(15),
                                   w(16), g(SentenceEnd)};
constexpr TemplateElement T15[] = {g(ArticleNoun), w(37), w(16), g(MidPunct), w(20), g(Comma), g(ArticleNoun), w(37), w(15),
                                   w(16), g(SentenceEnd)};
constexpr TemplateElement T16[] = {g(ArticleNoun), g(Verb26Ed), w(18), w(19), g(Noun), g(SentenceEnd)};
// PluralNoun adds no article, unlike ArticleNoun, so "the" is given as a literal.
constexpr TemplateElement T17[] = {lit("the"), g(PluralNoun), w(24), w(17), g(ArticleWord33to36), g(SentenceEnd)};
constexpr TemplateElement T18[] = {g(GivenNameB), g(Comma), w(29), g(ArticleWord27), w(30), g(SentenceEnd)};
constexpr TemplateElement T19[] = {g(GivenNameA), g(Comma), w(29), g(ArticleWord27), w(31), g(SentenceEnd)};
constexpr TemplateElement T20[] = {t(2), g(SentenceEnd)};
// The same Bracket element opens and closes, so the two must stay a pair around the "ing" phrase.
constexpr TemplateElement T21[] = {g(ArticleNoun), g(Bracket), g(Verb24Ing), w(17), g(ArticleWord33to36), g(Bracket),
                                   g(Verb24S), g(SentenceEnd)};
constexpr TemplateElement T22[] = {g(Arithmetic)};
constexpr TemplateElement T23[] = {g(GivenNameA), g(FamilyNamePossessive), lit("birthday"), w(37), g(Date), g(SentenceEnd)};
constexpr TemplateElement T24[] = {w(39), g(Verb24Ed), g(ArticleWord33to36), w(17), g(Date), g(SentenceEnd)};
// A question left open: T30 closes it at once, T31 adds a choice of two words from group 13 and
// T32 a choice of three.
constexpr TemplateElement T25[] = {w(44), w(45), w(38), w(43)};
constexpr TemplateElement T26[] = {lit("are"), g(PluralNoun13), w(16), g(QuestionMark)};
constexpr TemplateElement T27[] = {lit("are"), w(38), w(16), g(QuestionMark)};
constexpr TemplateElement T28[] = {g(Quote), t(26), g(Quote)};
constexpr TemplateElement T29[] = {g(Quote), t(27), g(Quote)};
constexpr TemplateElement T30[] = {t(25), g(QuestionMark)};
constexpr TemplateElement T31[] = {t(25), g(MidPunct), w(13), lit("or"), w(13), g(QuestionMark)};
constexpr TemplateElement T32[] = {t(25), lit(":"), w(13), g(Comma), w(13), g(Comma), lit("or"), w(13), g(QuestionMark)};
// T33 to T39 are the run that DIGIT_TEMPLATES names by first number and count. Each holds a phone
// number, an address or a clock time, directly or through T1, so a template without digits must
// not move in among them.
constexpr TemplateElement T33[] = {g(ArticleNounPossessive), lit("phone number"), w(37), g(PhoneNumber), g(SentenceEnd)};
constexpr TemplateElement T34[] = {w(37), w(40), lit("phone number"), g(PhoneNumber), g(QuestionMark)};
constexpr TemplateElement T35[] = {lit("the"), g(PluralNoun), g(Verb24Ed), w(17), g(ArticleWord33to36), lit("located at"),
                                   g(Address), g(SentenceEnd)};
constexpr TemplateElement T36[] = {lit("is"), g(GivenName), t(1)};
constexpr TemplateElement T37[] = {lit("is"), g(ArticleNoun), t(1)};
constexpr TemplateElement T38[] = {t(2), w(17), g(Address), g(SentenceEnd)};
constexpr TemplateElement T39[] = {g(GivenName), g(FamilyName), g(Verb24Ed), w(17), g(CityName), w(17), g(ClockTime),
                                   g(SentenceEnd)};
// The deepest nesting: T40 inserts T12, which inserts T4. The sentence end comes from T4 and so
// falls inside the closing quote.
constexpr TemplateElement T40[] = {g(Quote), t(12), g(Quote)};
constexpr TemplateElement T41[] = {g(Quote), t(13), g(Quote)};
constexpr TemplateElement T42[] = {g(Quote), g(ArticleWord27), g(Word33to36), g(SentenceEnd), g(Quote)};
constexpr TemplateElement T43[] = {w(37), w(40), g(IdNumber), g(QuestionMark)};
constexpr TemplateElement T44[] = {g(ArticleWord23), g(And), w(23), lit("cost"), g(Price), g(SentenceEnd)};
constexpr TemplateElement T45[] = {g(ArticleWord33to36), lit("cost"), g(Price), g(SentenceEnd)};
constexpr TemplateElement T46[] = {g(Quote), w(21), g(Exclamation), g(Quote), w(39), g(Verb26Ed), g(SentenceEnd)};
// The exclamation mark inside the quotes closes the sentence, so no SentenceEnd follows, whereas
// T46 goes on after its quote and needs one.
constexpr TemplateElement T47[] = {g(ArticleWord16), g(Noun), g(Verb26Ed), g(Comma), g(Quote), w(25), lit("it"),
                                   g(Exclamation), g(Quote)};
constexpr TemplateElement T48[] = {g(GivenNameAPossessive), w(42), w(41), lit(":"), w(31), g(Comma), w(32), g(Comma), w(32),
                                   g(Comma), g(And), w(31), g(SentenceEnd)};
constexpr TemplateElement T49[] = {w(43), lit("one:"), w(23), g(Comma), w(13), g(Comma), g(And), w(32), g(SentenceEnd)};
constexpr TemplateElement T50[] = {g(ArticleWord16), g(SymbolName), g(SentenceEnd)};

}  // namespace

// The index is the template number that t() and the template runs use, so a new template goes at
// the end, with TEMPLATE_COUNT raised. One entry too many does not compile, but one too few leaves
// an empty span without any error.
const std::array<TemplateBody, TEMPLATE_COUNT> template_table = {
    T0,  T1,  T2,  T3,  T4,  T5,  T6,  T7,  T8,  T9,  T10, T11, T12, T13, T14, T15, T16,
    T17, T18, T19, T20, T21, T22, T23, T24, T25, T26, T27, T28, T29, T30, T31, T32, T33,
    T34, T35, T36, T37, T38, T39, T40, T41, T42, T43, T44, T45, T46, T47, T48, T49, T50,
};

}  // namespace kw
