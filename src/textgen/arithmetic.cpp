// The worked calculation: a sum, difference, product, quotient, a quantity at
// a unit price or a percentage, with its result written after "=", or after
// "<" or ">" with the result scaled so that the relation still holds.
#include <charconv>
#include <cstdlib>

#include "textgen/generators.h"
#include "textgen/text_forms.h"

namespace kw::phrase {

namespace {

struct Value {
    std::int32_t amount = 0;  // in cents when money
    bool money = false;
};

// Up to three digits after an optional minus sign: -999 to 999.
std::int32_t draw_operand(const StudentKeys& keys) {
    const bool negative = pick_learnt_char_gated(keys, "-") != 0;
    std::int32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        const char digit = pick_learnt_char(keys, "0123456789");
        if (digit == 0) break;
        value = value * 10 + (digit - '0');
    }
    return negative ? -value : value;
}

void append_value(WordBuffer& out, Value value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value.amount).ptr;
    if (value.money) out.push_back('$');
    append_grouped_number(out, std::string_view(digits, static_cast<std::size_t>(end - digits)), value.money);
}

}  // namespace

void arithmetic(TextGen& gen, WordBuffer& out) {
    const StudentKeys& keys = gen.keys;
    const char op = pick_learnt_char(keys, "+-*/@%");
    if (op == 0) return;
    std::int32_t a = draw_operand(keys);
    std::int32_t b = draw_operand(keys);
    const bool priced = op == '@' || op == '%';
    bool money = false;
    if (priced) {
        a = std::abs(a);
        b = std::abs(b);
    } else if (pick_learnt_char_gated(keys, "$") != 0) {
        a = std::abs(a);
        b = std::abs(b);
        money = true;
    }

    // x op y = z; the difference and the quotient are worked backwards from
    // their result, so that they come out whole.
    Value x, y, z;
    switch (op) {
    case '+': x = {a, money}, y = {b, money}, z = {a + b, money}; break;
    case '-': x = {a + b, money}, y = {a, money}, z = {b, money}; break;
    case '*': x = {a, money}, y = {b, false}, z = {a * b, money}; break;
    case '/': x = {a * b, money}, y = {a, false}, z = {b, money}; break;
    case '@': x = {a, false}, y = {b, true}, z = {a * b, true}; break;
    default: {  // '%': x percent of y is about z
        const std::int32_t percent = a / 10 != 0 ? a / 10 : 100;
        x = {percent, false}, z = {b, true}, y = {b * 100 / percent, true};
        break;
    }
    }

    char relation = '=';
    if (z.amount != 0) {
        if (const char c = pick_learnt_char(keys, "=<>")) relation = c;
    }
    if (relation != '=') {
        const auto factor = static_cast<std::int32_t>(keys.rand_below(100) + keys.rand_below(100) + 1);
        const bool shrink = (relation == '>') == (z.amount >= 0);
        z.amount = shrink ? z.amount / factor : z.amount * factor;
    }

    append_value(out, x);
    if (op == '@') {
        out.push_back(' ');
        plural_noun_13(gen, out);
    }
    out.push_back(' ');
    out.push_back(op);
    if (op == '%') out.append(" of");
    out.push_back(' ');
    append_value(out, y);
    out.push_back(' ');
    out.push_back(relation);
    out.push_back(' ');
    append_value(out, z);
}

}  // namespace kw::phrase
