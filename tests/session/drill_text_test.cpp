// The text generator bound to the current student: the keys the text holds,
// its marks among them, are those the session's layout has taught by the
// student's key level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/history_file.h"
#include "session/drill_text.h"
#include "shell/program.h"
#include "support/screen_helpers.h"
#include "textgen/line_filler.h"
#include "textgen/textgen_test_support.h"

namespace kw {
namespace {

// Every group holds the one word "a", the first key of every layout, so that
// what else the text holds comes from the student's keys.
const test::PackedList& only_a() {
    static const test::PackedList list = [] {
        std::vector<test::ListEntry> entries;
        for (int g = 0; g < WORD_GROUP_COUNT; ++g) entries.push_back({g, "a"});
        return test::PackedList(entries);
    }();
    return list;
}

// A new student with capitals on, at the key and letter level given, on
// the layout given, every learnt letter of weight 128.
void sign_in_student_at(SessionContext& ctx, const Layout& layout, int key_level, int letter_level) {
    ctx.layout = &layout;
    ctx.record = blank_student_record();
    ctx.record.key_level = static_cast<std::uint8_t>(key_level);
    ctx.record.letter_level = static_cast<std::uint8_t>(letter_level);
    ctx.record.caps_on = 1;
    ctx.record.rand_seed = 4321;
    ctx.typing.letter_weight_sum = static_cast<std::uint16_t>(128 * (letter_level + 4));
}

// The letters come from the word list and the templates' own words, which
// are judged per layout with the word lists; the marks are the numbering's.
TEST(DrillText, TheMarksInTheTextAreThoseTheLayoutHasTaught) {
    struct Case {
        const Layout& layout;
        int key_level, letter_level;
        const char* marks;  // every character but letters and blanks, in order of appearance
    };
    const Case cases[] = {
        {QwertyLayout, 7, 3, ";"},   // a s d f j k l ;
        {DvorakLayout, 7, 4, ""},    // a o e u h t n s
        {ColemakLayout, 8, 4, "."},  // a r s t n e i o .
        {QwertyLayout, 11, 6, ".;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.name << " " << c.key_level);
        test::TestProgram t;
        SessionContext& ctx = t.program.ctx;
        sign_in_student_at(ctx, c.layout, c.key_level, c.letter_level);
        const StudentKeys keys = student_keys(ctx);
        const WordList words = only_a().list();
        TextGen gen{ctx.textgen, keys, words};
        const TokenSource source = generated_token_source(gen);
        ctx.textgen.sentence_start = true;
        std::string marks;
        std::vector<char> line(41);
        for (int i = 0; i < 200; ++i) {
            fill_line(ctx.textgen, line, 40, source);
            for (const char* p = line.data(); *p != '\0'; ++p) {
                const bool letter = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z');
                if (!letter && *p != ' ' && marks.find(*p) == std::string::npos) marks += *p;
            }
        }
        EXPECT_EQ(marks, c.marks);
    }
}

// The drill text as a lesson asks for it, with the layout's own word list.
TEST(DrillText, TextAtALowKeyLevelHoldsOnlyTheKeysTheLayoutHasTaught) {
    struct Case {
        const Layout& layout;
        int key_level, letter_level;
        const char* learnt;
    };
    const Case cases[] = {
        {QwertyLayout, 9, 5, "asdfjkl;ei"},
        {DvorakLayout, 9, 5, "aoeuhtns.d"},
        {ColemakLayout, 9, 5, "arstneio.d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        test::TestProgram t;
        SessionContext& ctx = t.program.ctx;
        sign_in_student_at(ctx, c.layout, c.key_level, c.letter_level);
        ctx.textgen.sentence_start = true;
        const std::string learnt = c.learnt;
        std::vector<char> line(41);
        for (int i = 0; i < 200; ++i) {
            with_text_gen(ctx, [&](TextGen& gen) { return fill_line(ctx.textgen, line, 40, generated_token_source(gen)); });
            for (const char* p = line.data(); *p != '\0'; ++p) {
                const char key = *p >= 'A' && *p <= 'Z' ? static_cast<char>(*p - 'A' + 'a') : *p;
                EXPECT_TRUE(key == ' ' || learnt.find(key) != std::string::npos) << line.data();
            }
        }
    }
}

}  // namespace
}  // namespace kw
