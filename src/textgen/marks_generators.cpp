// The generators of punctuation and of the paired marks: brackets and
// quotation marks opened in one token and owed until a later one closes them.
#include "textgen/generators.h"

namespace kw::phrase {

namespace {

void push_if(WordBuffer& out, char c) {
    if (c != 0) out.push_back(c);
}

// Writes the mark owed and clears it, or opens one of openings, joined to the
// token after it. Its partner (at the same place in closings) is owed only
// once that key is learnt; until then the next call opens another.
void open_or_close(TextGen& gen, WordBuffer& out, char& owed, std::string_view openings,
                   std::string_view closings) {
    if (owed != 0) {
        out.push_back(owed);
        owed = 0;
        return;
    }
    const char open = pick_learnt_char(gen.keys, openings);
    if (open == 0) return;
    out.push_back(open);
    gen.state.no_space_before_next = true;
    const char close = closings[openings.find(open)];
    owed = key_learnt(gen.keys, close) ? close : 0;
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
    open_or_close(gen, out, gen.state.pending_close_bracket, "([{<", ")]}>");
}

void quote(TextGen& gen, WordBuffer& out) { open_or_close(gen, out, gen.state.pending_close_quote, "\"'", "\"'"); }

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
