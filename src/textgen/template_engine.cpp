// Walking the templates, and the capitals and spacing of generated text.
#include "textgen/template_engine.h"

#include <cassert>

#include "textgen/generators.h"
#include "textgen/template_choice.h"
#include "textgen/templates.h"

namespace kw {

namespace {

// Produces generated text token by token: template_step expands the current template into
// word_buffer, and next_generated_token skips empty results, starts a new sentence when a template
// runs out, and settles capitals and spacing. Both work on the shared TextGenState, where flags
// such as no_space_before_next and capitalise_next carry a decision from one token to the next.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Marks that open a phrase keep their space before them.
bool keeps_space(char c) { return std::string_view("$-_^&(").find(c) != std::string_view::npos; }

}  // namespace

int template_step(TextGen& gen) {
    TextGenState& state = gen.state;
    for (;;) {
        TemplatePosition& pos = state.template_pos;
        const TemplateBody body = template_table[static_cast<std::size_t>(pos.template_number)];
        if (pos.element >= static_cast<int>(body.size())) {
            if (state.stack_depth == 0) return 0;
            pos = state.return_stack[--state.stack_depth];
            continue;
        }
        // The position moves on before the element is handled, so what a sub-template pushes on
        // the stack already points past it; otherwise returning would insert it again without end.
        const TemplateElement& element = body[static_cast<std::size_t>(pos.element++)];
        switch (element.kind) {
        case ElementKind::LITERAL:
            state.word_buffer.assign(element.literal);
            return 1;
        case ElementKind::GENERATOR:
            state.word_buffer.clear();
            run_generator(gen, static_cast<Generator>(element.number), state.word_buffer);
            return 1;
        case ElementKind::WORD: {
            WordText word;
            pick_word(gen, element.number, word);
            state.word_buffer.assign(word.view());
            return 1;
        }
        case ElementKind::SUB_TEMPLATE:
            assert(state.stack_depth < state.return_stack.size());
            state.return_stack[state.stack_depth++] = pos;
            pos = {element.number, 0};
            continue;
        }
    }
}

void start_sentence(TextGen& gen) {
    TextGenState& state = gen.state;
    state.template_pos = {choose_template(gen), 0};
    state.stack_depth = 0;
    state.no_space_before_next = false;
    state.pending_close_bracket = 0;
    state.pending_close_quote = 0;
}

int next_generated_token(TextGen& gen, int& spaces) {
    TextGenState& state = gen.state;
    WordBuffer& token = state.word_buffer;
    if (state.sentence_start) start_sentence(gen);
    // Read before this token's generator runs: an opening bracket or quote
    // sets it again for the token after it.
    spaces = state.no_space_before_next ? 0 : 1;
    state.no_space_before_next = false;

    for (;;) {
        if (template_step(gen) == 0) {
            start_sentence(gen);
            token.clear();
            // Setting the flag again makes the first non-empty token of the new template count as
            // a sentence opening, even if empty tokens come before it.
            state.sentence_start = true;
            continue;
        }
        if (!token.empty()) break;
    }

    const char first = token.front();
    if (state.sentence_start) {
        spaces = gen.keys.caps_on ? 2 : 1;
        // A quote mark has no capital form, so the capital is handed on to the token after it.
        if (first == '\'' || first == '"') {
            state.capitalise_next = true;
        } else {
            token[0] = upper(first);
        }
        state.sentence_start = false;
    } else {
        if (state.capitalise_next) {
            token[0] = upper(first);
            state.capitalise_next = false;
        }
        // The flag was cleared above, so if set here this very token set it, as an opening mark
        // does, and keeps its space. A comma gets 0 spaces, while "$" and "(" keep 1.
        if (!is_letter(first) && !is_digit(first) && !state.no_space_before_next && !keeps_space(first)) {
            spaces = 0;  // punctuation joins the word before it
        }
    }
    // This comes last so that it also undoes the capitals given above and those inside names and
    // phrases.
    if (!gen.keys.caps_on) {
        for (std::size_t i = 0; i < token.size(); ++i) token[i] = lower(token[i]);
    }
    return 0;
}

}  // namespace kw
