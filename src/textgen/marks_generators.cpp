// The generators of punctuation and of the paired marks: brackets and
// quotation marks opened in one token and owed until a later one closes them.
#include "textgen/generators.h"

namespace kw::phrase {

namespace {

constexpr std::string_view OPENING_BRACKETS = "([{<";
constexpr std::string_view CLOSING_BRACKETS = ")]}>";

void push_if(WordBuffer& out, char c) {
    if (c != 0) out.push_back(c);
}

}  // namespace

void mid_punct(TextGen& gen, WordBuffer& out) { push_if(out, pick_learnt_char(gen.keys, ",;-")); }

// The full stop is offered three times and the semicolon twice.
void sentence_end(TextGen& gen, WordBuffer& out) { push_if(out, pick_learnt_char(gen.keys, "...!;;")); }

void question_mark(TextGen&, WordBuffer& out) { out.push_back('?'); }

void exclamation(TextGen&, WordBuffer& out) { out.push_back('!'); }

void comma(TextGen& gen, WordBuffer& out) {
    if (key_learnt(gen.keys, ',')) out.push_back(',');
}

void and_word(TextGen& gen, WordBuffer& out) {
    out.append(pick_learnt_char_gated(gen.keys, "&") != 0 ? "&" : "and");
}

void bracket(TextGen& gen, WordBuffer& out) {
    TextGenState& state = gen.state;
    if (state.pending_close_bracket != 0) {
        out.push_back(state.pending_close_bracket);
        state.pending_close_bracket = 0;
        return;
    }
    const char open = pick_learnt_char(gen.keys, OPENING_BRACKETS);
    if (open == 0) return;
    out.push_back(open);
    state.no_space_before_next = true;
    // Without its partner key learnt the bracket stays open, and the next
    // bracket of the sentence opens another.
    const char close = CLOSING_BRACKETS[OPENING_BRACKETS.find(open)];
    state.pending_close_bracket = key_learnt(gen.keys, close) ? close : 0;
}

void quote(TextGen& gen, WordBuffer& out) {
    TextGenState& state = gen.state;
    if (state.pending_close_quote != 0) {
        out.push_back(state.pending_close_quote);
        state.pending_close_quote = 0;
        return;
    }
    const char mark = pick_learnt_char(gen.keys, "\"'");
    if (mark == 0) return;
    out.push_back(mark);
    state.no_space_before_next = true;
    state.pending_close_quote = mark;
}

void symbol_name(TextGen& gen, WordBuffer& out) {
    const StudentKeys& keys = gen.keys;
    out.append(keys.rand_below(2) != 0 ? "character" : "symbol");
    push_if(out, pick_learnt_char(keys, ":,"));
    const bool underscore = keys.rand_below(2) != 0 && key_learnt(keys, '_');
    out.push_back(' ');
    if (keys.rand_below(2) != 0) {
        // The quotation marks are this token's own: the token after it is
        // spaced as usual.
        const bool joined = gen.state.no_space_before_next;
        quote(gen, out);
        out.push_back(underscore ? '_' : '^');
        quote(gen, out);
        gen.state.no_space_before_next = joined;
    } else {
        out.push_back(underscore ? '_' : '^');
    }
    if (keys.rand_below(2) != 0) out.append(underscore ? " (underscore)" : " (caret)");
}

}  // namespace kw::phrase
