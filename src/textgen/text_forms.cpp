// Title case, word endings and grouped numbers.
#include "textgen/text_forms.h"

namespace kw {

namespace {

// Appends words and numbers to a buffer in the form the text needs, without clearing what the
// buffer already holds. Both verb endings share one helper, and changes of case touch only the
// letters a to z.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Appends word less a final "e", then ending.
void append_replacing_e(WordBuffer& out, std::string_view word, std::string_view ending) {
    // Drops one "e" at most: "like" gives "liked" and "liking". Only the local view shrinks.
    if (word.ends_with('e')) word.remove_suffix(1);
    out.append(word);
    out.append(ending);
}

}  // namespace

void append_title_case(WordBuffer& out, std::string_view words) {
    bool start = true;
    for (char c : words) {
        out.push_back(start ? upper(c) : c);
        start = c == ' ';
    }
}

void append_plural(WordBuffer& out, std::string_view word) {
    out.append(word);
    // Verbs use this rule too, through verb_24_s: "push" gives "pushes".
    const bool hissing = word.ends_with('s') || word.ends_with("sh") || word.ends_with("ch");
    out.append(hissing ? "es" : "s");
}

void append_ed(WordBuffer& out, std::string_view word) { append_replacing_e(out, word, "ed"); }

void append_ing(WordBuffer& out, std::string_view word) { append_replacing_e(out, word, "ing"); }

void append_grouped_number(WordBuffer& out, std::string_view number, bool cents) {
    std::string_view sign = number.starts_with('-') ? number.substr(0, 1) : std::string_view{};
    std::string_view digits = number.substr(sign.size());
    // Checked before the sign is written, so that a lone "-" adds nothing.
    if (digits.empty()) return;
    out.append(sign);
    // The digits after the comma: three, or five with the cents.
    const std::size_t tail = cents ? 5 : 3;
    // Only one comma is set, however long the number: 1234567 gives "1234,567".
    if (digits.size() > tail) {
        out.append(digits.substr(0, digits.size() - tail));
        out.push_back(',');
        digits.remove_prefix(digits.size() - tail);
    }
    if (!cents) {
        out.append(digits);
        return;
    }
    if (digits.size() == 1) {
        out.append(".0");
        out.append(digits);
        return;
    }
    // With two digits the dollar part is empty: 12 gives ".12".
    out.append(digits.substr(0, digits.size() - 2));
    out.push_back('.');
    out.append(digits.substr(digits.size() - 2));
}

}  // namespace kw
