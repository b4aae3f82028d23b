// The phrases built around digits: street addresses, prices, dates, clock
// times, telephone and identity numbers. Each digit is drawn by key weight
// from the digits a position allows; a position whose digits are not learnt
// yet is left out.
#include <cctype>

#include "textgen/generators.h"
#include "base/key_order.h"
#include "textgen/text_forms.h"

namespace kw::phrase {

namespace {

// Each digit stands once in these sets, so its chance follows its key weight; pick_learnt_char
// would offer a repeated one again, as it does the full stops in sentence_end.
constexpr std::string_view ANY_DIGIT = "0123456789";
constexpr std::string_view NON_ZERO_DIGIT = "123456789";
constexpr std::string_view DIGIT_2_TO_9 = "23456789";
constexpr std::string_view DIGIT_0_TO_5 = "012345";
constexpr std::string_view DIGIT_0_TO_2 = "012";

// Writes nothing when none of digits is learnt, since pick_learnt_char then returns 0.
void append_digit(TextGen& gen, WordBuffer& out, std::string_view digits) {
    if (const char c = pick_learnt_char(gen.keys, digits)) out.push_back(c);
}

// Each digit is a draw of its own, so repeats are possible. What is learnt does not change between
// draws: the run comes out at full length or not at all.
void append_digits(TextGen& gen, WordBuffer& out, int count, std::string_view digits = ANY_DIGIT) {
    for (int i = 0; i < count; ++i) append_digit(gen, out, digits);
}

// 10 to 12 when the "1" passes its gate, else 1 to 9.
void append_month_number(TextGen& gen, WordBuffer& out) {
    // A "1" that passes is learnt, so the second digit has at least that one to choose from: with
    // neither 0 nor 2 learnt the number is 11.
    if (pick_learnt_char_gated(gen.keys, "1") != 0) {
        out.push_back('1');
        append_digit(gen, out, DIGIT_0_TO_2);
    } else {
        append_digit(gen, out, NON_ZERO_DIGIT);
    }
}

// The letter must be learnt, but caps_on is not consulted.
void append_capital(TextGen& gen, WordBuffer& out) {
    if (const char c = pick_learnt_char(gen.keys, letter_order(gen.keys.layout)))
        out.push_back(static_cast<char>(std::toupper(c)));
}

void append_word(TextGen& gen, WordBuffer& out, int group) {
    WordText word;
    pick_word(gen, group, word);
    append_title_case(out, word.view());
}

// A region of two letters is an abbreviation, written in capitals.
void append_region(TextGen& gen, WordBuffer& out, int group) {
    WordText word;
    pick_word(gen, group, word);
    if (word.size() != 2) {
        append_title_case(out, word.view());
        return;
    }
    for (char c : word.view()) out.push_back(static_cast<char>(std::toupper(c)));
}

}  // namespace

// The word groups drawn here are listed again under Address in template_reach.cpp, which works out
// from that table what a key level can reach; a group added here must be added there too.
void address(TextGen& gen, WordBuffer& out) {
    const StudentKeys& keys = gen.keys;
    append_digit(gen, out, NON_ZERO_DIGIT);
    // The two draws add up to 0 to 4, so the house number has one to five digits: draws of 1 and 2
    // leave 4 - 3 = 1 more, two in all.
    const int more = 4 - static_cast<int>(keys.rand_below(2) + keys.rand_below(4));
    append_digits(gen, out, more);
    out.push_back(' ');
    append_word(gen, out, 2);  // the street, named after a family
    out.push_back(' ');
    append_word(gen, out, 4);
    if (keys.rand_below(5) == 0) return;
    out.append(", ");
    append_word(gen, out, 3);
    out.append(", ");
    // About ten in eleven of the longer addresses take this form, a region and five digits, with
    // four more when the hyphen passes its gate.
    if (keys.rand_below(11) != 0) {
        append_region(gen, out, 6);
        out.push_back(' ');
        append_digits(gen, out, 5);
        if (pick_learnt_char_gated(keys, "-") != 0) {
            out.push_back('-');
            append_digits(gen, out, 4);
        }
        return;
    }
    // A letter-digit postal code: A9A 9A9.
    append_region(gen, out, 5);
    out.push_back(' ');
    append_capital(gen, out);
    append_digit(gen, out, ANY_DIGIT);
    append_capital(gen, out);
    out.push_back(' ');
    append_digit(gen, out, ANY_DIGIT);
    append_capital(gen, out);
    append_digit(gen, out, ANY_DIGIT);
}

void price(TextGen& gen, WordBuffer& out) {
    // One to eight digits, gathered apart because append_grouped_number takes the number whole.
    WordBuffer digits;
    append_digit(gen, digits, NON_ZERO_DIGIT);
    append_digits(gen, digits, static_cast<int>(gen.keys.rand_below(8)));
    out.push_back('$');
    append_grouped_number(out, digits.view(), true);
}

void date(TextGen& gen, WordBuffer& out) {
    const StudentKeys& keys = gen.keys;
    // The separator decides the form: with one the date is all numbers, as in 10/24/53; without
    // one the month is a word.
    const char separator = pick_learnt_char_gated(keys, "-/");
    if (separator != 0) {
        append_month_number(gen, out);
        out.push_back(separator);
    } else {
        if (keys.rand_below(3) != 0) {
            append_word(gen, out, 7);  // a weekday or the like
            out.append(", ");
        }
        append_word(gen, out, 8);  // the month
        out.push_back(' ');
    }
    // A tens digit gives days 10 to 29, otherwise the day is 1 to 9, so 30 and 31 do not occur.
    if (const char tens = pick_learnt_char_gated(keys, "12")) {
        out.push_back(tens);
        append_digit(gen, out, ANY_DIGIT);
    } else {
        append_digit(gen, out, NON_ZERO_DIGIT);
    }
    if (separator != 0) {
        out.push_back(separator);
        append_digits(gen, out, 2);
        return;
    }
    // The year's leading "1" is written as it is, so the year waits for
    // that key.
    if (keys.rand_below(3) != 0 && key_learnt(keys, '1')) {
        out.append(", 1");
        append_digits(gen, out, 3);
    }
}

void clock_time(TextGen& gen, WordBuffer& out) {
    append_month_number(gen, out);  // the hour, 1 to 12
    // One group gives minutes, two add seconds; a first digit of 0 to 5 keeps each below 60.
    const int groups = static_cast<int>(gen.keys.rand_below(2)) + 1;
    for (int i = 0; i < groups; ++i) {
        out.push_back(':');
        append_digit(gen, out, DIGIT_0_TO_5);
        append_digit(gen, out, ANY_DIGIT);
    }
    out.push_back(' ');
    if (const char c = pick_learnt_char(gen.keys, "ap")) {
        out.push_back(static_cast<char>(std::toupper(c)));
        out.push_back('M');
    }
}

void phone_number(TextGen& gen, WordBuffer& out) {
    const StudentKeys& keys = gen.keys;
    if (pick_learnt_char_gated(keys, "()") != 0) {
        out.push_back('(');
        append_digit(gen, out, NON_ZERO_DIGIT);
        // The middle digit of the area code is 0 or 1 once either is learnt; until then 2 to 9
        // stand in, so that the place is not left empty.
        const bool low_middle = key_learnt(keys, '0') || key_learnt(keys, '1');
        append_digit(gen, out, low_middle ? "01" : DIGIT_2_TO_9);
        append_digit(gen, out, NON_ZERO_DIGIT);
        if (key_learnt(keys, ')')) out.push_back(')');
        out.push_back(' ');
    }
    append_digits(gen, out, 2, DIGIT_2_TO_9);
    append_digit(gen, out, ANY_DIGIT);
    out.push_back('-');
    append_digits(gen, out, 4);
}

// The label and hyphens are written as they are; only the nine digits depend on learnt keys.
void id_number(TextGen& gen, WordBuffer& out) {
    out.append("SSN #");
    append_digits(gen, out, 3);
    out.push_back('-');
    append_digits(gen, out, 2);
    out.push_back('-');
    append_digits(gen, out, 4);
}

}  // namespace kw::phrase
