// The current student as the text generator sees it.
#include "lessons/drill_text.h"

#include "shell/program.h"
#include "typing/key_stats.h"

namespace kw {

// Builds the generator's view of the current student. Levels and new_key are taken as they stand
// now, so a view made before they change is out of date. The mastery callback keeps a pointer to
// program, which must therefore outlive the view.
StudentKeys student_keys(Program& program) {
    StudentRecord& record = program.record;
    return StudentKeys{
        .key_weight = record.key_weight,
        .rand_seed = record.rand_seed,
        .letter_weight_sum = program.letter_weight_sum,
        .letter_level = static_cast<std::uint8_t>(bounded_letter_level(record)),
        .key_level = static_cast<std::uint8_t>(bounded_key_level(record)),
        .new_key = static_cast<char>(record.new_key),
        .caps_on = record.caps_on != 0,
        .key_mastered = {[](const void* context, int key) {
                             return key_mastered(*static_cast<const Program*>(context), key);
                         },
                         &program},
    };
}

TextGenState& text_gen_state(Program& program) { return program.textgen; }

}  // namespace kw
