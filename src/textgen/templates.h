// The sentence templates and the numbering of the phrase generators they
// call. A template is a list of elements, each giving exactly one token: a
// word of a word group, the body of another template, a generator, or a
// literal word. The engine that walks them is in template_engine.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kw {

inline constexpr int TEMPLATE_COUNT = 51;
inline constexpr int GENERATOR_COUNT = 44;

// Numbered as the generator table holds them.
enum class Generator : std::uint8_t {
    MidPunct, SentenceEnd, QuestionMark, Bracket, Address, Price, Arithmetic, Date,
    ClockTime, PhoneNumber, IdNumber, Quote, Exclamation, Comma, And, SymbolName,
    GivenName, FamilyName, GivenNameA, GivenNameB, FamilyNamePossessive,
    GivenNameAPossessive, CityName, Noun, Word33to36, ArticleNoun, PluralNoun,
    ArticleNoun11, ArticleNoun10, ArticleNounPossessive, ArticleWord33to36,
    ArticleWord23, ArticleNoun13, PluralNoun13, ArticleWord27, ArticleWord16,
    ArticleWord15, Verb24Ed, Verb24Ing, Verb24S, Verb26Ed, Verb26Ing, Verb25Ed, Verb22Ed,
};

enum class ElementKind : std::uint8_t { WORD, SUB_TEMPLATE, GENERATOR, LITERAL };

struct TemplateElement {
    ElementKind kind = ElementKind::LITERAL;
    int number = 0;  // word group, template or generator number
    std::string_view literal;
};

using TemplateBody = std::span<const TemplateElement>;

extern const std::array<TemplateBody, TEMPLATE_COUNT> template_table;

}  // namespace kw
