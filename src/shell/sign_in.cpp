// Choosing or registering a student, the password and the date question.
#include "shell/sign_in.h"

#include <algorithm>
#include <cstring>

#include "platform/keys.h"
#include "records/dates.h"
#include "records/history_store.h"
#include "screen/box_drawing.h"
#include "screen/choice_list.h"
#include "screen/header_and_prompt.h"
#include "screen/text_entry.h"
#include "shell/goals.h"
#include "shell/help_screen.h"
#include "shell/help_topics.h"
#include "shell/history_access.h"
#include "shell/initial_test.h"
#include "shell/program.h"
#include "shell/title_screen.h"
#include "shell/welcome_back.h"

namespace kw {
namespace {

constexpr const char* ExitTarget = "Exit Keywright IV";
constexpr const char* NamePrompt =
    "Use up and down arrow keys (or space bar) to move highlight to correct name";
// With eight students there is no "(New Student)" entry; the list says why.
constexpr const char* FullClassPrompt =
    "The class is full: the instructor can remove a student to make room.  Use up and down arrow "
    "keys (or space bar) to move highlight to correct name";
constexpr const char* DuplicateName =
    "This name duplicates one already registered.  Please reenter name differently.";
constexpr const char* EarlierDate = "That date is earlier than your last practice date.";
// A slip of the year (79 for 26) saved once would refuse every real date
// after it as earlier than the last practice, locking the class out.
constexpr const char* LaterDate = "That date is later than today's date on this computer.";

// A student whose sound setting is off hears nothing from the start.
void apply_sound_setting(Program& program) {
    if (program.ctx.record.sound_on != 0) return;
    sound_remove(program.ctx.sound, program.ctx.platform.speaker);
    program.ctx.sound.enabled = false;
}

// The count of registered students doubles as the new slot, since they fill the slots from 0: with
// three in slots 0-2, the new one gets slot 3. Esc at the name returns -1 but leaves new_student
// set.
int register_new_student(Program& program) {
    SignInState& state = program.sign_in_state;
    state.new_student = true;
    clear_body(program.ctx.console, ExitTarget);
    if (enter_new_name(program, state.registered) < 0) return -1;
    // The name is copied out of the record first, so the argument does not depend on what
    // registration does to that record.
    const std::string name = program.ctx.record.name.str();
    register_student(program, name);
    return state.registered;
}

// The introduction and the first questions of a student registered in
// this run, ending with where to begin.
int new_student_questions(Program& program) {
    // Runs after date_entry, so first_date gets the date the student agreed to. A negative result
    // from a step ends the sign-in with -1 and skips the steps after it.
    Console& con = program.ctx.console;
    program.ctx.record.first_date = program.ctx.today;
    // Esc only cuts the introduction short.
    if (help_screen(program, HELP_INTRODUCTION, "Introduction", "Skip introduction") < 0) return -1;
    // Keys typed ahead during the introduction must not answer the questions that follow; the
    // later flushes do the same between steps.
    flush_keys(con);
    if (student_info_initial_test(program) < 0) return -1;
    flush_keys(con);
    if (set_goals(program.ctx) < 0) return -1;
    screen_header(program.ctx, "Begin", ExitTarget);
    where_to_begin(program, 0);
    flush_keys(con);
    return 0;
}

}  // namespace

// Slot i goes into buffer i + 1, so slot 0 is in buffer 1 and slot 7 in buffer 8. Buffer 0 goes
// back to the "(New Student)" entry, dropping a name typed earlier.
int load_registered_names(Program& program) {
    SignInState& state = program.sign_in_state;
    StudentNames names{};
    state.registered = count_students_or_exit(program, &names);
    state.names[0] = NEW_STUDENT_ENTRY;
    // All the slots are copied, not just the registered ones, so no name from an earlier load
    // stays behind.
    for (int i = 0; i < MAX_STUDENTS; ++i)
        state.names[static_cast<std::size_t>(i) + 1] = names[static_cast<std::size_t>(i)];
    return state.registered;
}

// Only buffers 1 to count are compared. Buffer 0 is left out, so a new student sent back here from
// the date question may type the same name again. The comparison is exact: a difference in case
// alone makes another name.
int enter_new_name(Program& program, int count) {
    SignInState& state = program.sign_in_state;
    for (;;) {
        FixedText<NAME_BYTES - 1> typed;
        if (entry_dialog(program.ctx.console, program.ctx.sound, "Please type your name", typed,
                         EntryKind::ENTRY_TEXT) < 0)
            return -1;
        bool duplicate = false;
        for (int i = 1; i <= count && i <= MAX_STUDENTS; ++i) {
            if (state.names[static_cast<std::size_t>(i)] == typed.view()) duplicate = true;
        }
        if (!duplicate) {
            // The buffer and the record change together, and only for an accepted name; Esc leaves
            // both as they were.
            state.names[0] = typed.view();
            program.ctx.record.name = typed.view();
            return 0;
        }
        message_box(program.ctx.console, DuplicateName, {19, 16, 22, 64});
    }
}

// Compares with the password in the current record, so the chosen student's record must be loaded
// before this is called.
int student_password(Program& program) {
    for (;;) {
        screen_header(program.ctx, "Password", ExitTarget);
        FixedText<PASSWORD_BYTES> typed;
        if (entry_dialog(program.ctx.console, program.ctx.sound, "Please enter your password",
                         typed, EntryKind::ENTRY_SECRET) < 0)
            return -1;
        if (password_matches(program.ctx.record.password, typed.view())) return 0;
        play_effect(program.ctx.sound, Effect::EFFECT_BEEP);
    }
}

// An empty class goes straight to registration; otherwise the list decides. Both ways meet below,
// where the values that depend on the finished record are set. Each -1 returns before that point,
// leaving record_at_sign_in untouched.
int choose_student(Program& program) {
    SignInState& state = program.sign_in_state;
    screen_header(program.ctx, "Registration", ExitTarget);
    const int n = load_registered_names(program);
    int slot = -1;
    if (n == 0) {
        slot = register_new_student(program);
        if (slot < 0) return -1;
    } else {
        // The items point into the name buffers, which must not change until choice_list returns.
        // With three students the list shows buffers 0-3, and answer 2 means buffer 2, slot 1.
        // With eight it starts at buffer 1, so answer 0 means buffer 1, slot 0.
        const char* items[MAX_STUDENTS + 1] = {};
        const bool full = n >= MAX_STUDENTS;
        const int first = full ? 1 : 0;
        const int count = full ? MAX_STUDENTS : n + 1;
        for (int i = 0; i < count; ++i)
            items[i] = state.names[static_cast<std::size_t>(first + i)].c_str();
        const int answer =
            choice_list(program.ctx.console, program.ctx.sound,
                        std::span<const char* const>(items, static_cast<std::size_t>(count)), 26, 0,
                        0, full ? FullClassPrompt : NamePrompt);
        if (answer < 0) return -1;
        const int buffer = first + answer;
        if (buffer == 0) {
            slot = register_new_student(program);
            if (slot < 0) return -1;
        } else {
            slot = buffer - 1;
            read_record_or_exit(program, slot);
            // The save and the seed write in session_end both read this flag to tell whether the
            // student is in the file already.
            state.new_student = false;
            if (has_password(program.ctx.record.password) && student_password(program) < 0)
                return -1;
        }
    }
    apply_sound_setting(program);
    // Worked out from the record and the layout, so it has to wait until the record is loaded or
    // registered.
    program.ctx.typing.letter_weight_sum =
        letter_weight_sum_of(program.ctx.record, *program.ctx.layout);
    // Taken before the date and the first questions touch the record, so that what they set counts
    // as a change when the session is saved.
    state.record_at_sign_in = program.ctx.record;
    return slot;
}

// Needs the student's record, because last_date is the lower limit. If the computer says the 9th
// and the last practice was on the 5th, the 5th to the 9th are accepted. If the computer says the
// 5th and the last practice was on the 9th, only the 9th is.
int date_entry(Program& program) {
    SignInState& state = program.sign_in_state;
    Console& con = program.ctx.console;
    const std::int32_t computer_date = system_date(program.ctx.platform.calendar);
    // A file that already carries a later date is still usable on that date.
    const std::int32_t latest = std::max(computer_date, program.ctx.record.last_date);
    program.ctx.today = std::max(computer_date, program.ctx.record.last_date);
    for (;;) {
        const std::string question =
            "Is today's date " + format_date(program.ctx.today) +
            "?  Use up and down arrow keys (or space bar) to choose 'Yes' or 'No'";
        screen_header(program.ctx, "Date", state.new_student ? "Re-enter name" : ExitTarget);
        static constexpr const char* Answers[] = {"Yes", "No"};
        const int answer = choice_list(con, program.ctx.sound, Answers, 4, 0, 0, question.c_str());
        if (answer == 0) return 0;
        if (answer < 0) {
            // Esc takes a new student back to the name, and the date is then asked again; a second
            // Esc, at the name, leaves. A registered student leaves at once.
            if (!state.new_student) return -1;
            screen_header(program.ctx, "Registration", ExitTarget);
            if (enter_new_name(program, state.registered) < 0) return -1;
            continue;
        }
        clear_body(con, ExitTarget);
        // After "No" there is no way back to the question: this loop ends with an accepted date or
        // with Esc.
        for (;;) {
            FixedText<8> typed;  // MM-DD-YY
            if (entry_dialog(con, program.ctx.sound, "Enter today's date in the form MM-DD-YY",
                             typed, EntryKind::ENTRY_DATE) < 0)
                return -1;
            const auto day = parse_date(typed.view());
            const char* refusal = EarlierDate;
            if (day && *day > latest) {
                refusal = LaterDate;
            } else if (day && *day >= program.ctx.record.last_date) {
                program.ctx.today = *day;
                return 0;
            }
            // One row of text, the box as wide as the message needs.
            const int right = std::max(64, 14 + static_cast<int>(std::strlen(refusal)));
            // The later-date message has 54 characters, so its right edge is 14 + 54 = 68; the
            // earlier-date one has 50 and stays at 64.
            const Box box{18, 10, 20, right};
            draw_frame(con, box, false, FrameStyle::FRAME_PANEL);
            print_paragraph(con, refusal, Align::LEFT, box);
            if (key_read(con) == KEY_ESC) return -1;
            // Blanks the same box, so the wider message is removed in full before the next try.
            draw_frame(con, box, true, FrameStyle::FRAME_BLANK);
        }
    }
}

// The order matters: the student comes before the date, which is checked against the record, and
// the date before the questions, which use it. run_program starts the session clock only when this
// returns 0.
int sign_in(Program& program) {
    Console& con = program.ctx.console;
    // A key typed before the start skips the title.
    if (key_peek(con) == KEY_NONE) title_screen(program, false);
    set_normal_colours(con);
    // A key that skipped the title must not go on to choose from the student list.
    flush_keys(con);
    // Esc is stored as -1 too, which keeps session_end from writing a seed for a student who was
    // never chosen.
    program.ctx.student_slot = static_cast<std::int16_t>(choose_student(program));
    if (program.ctx.student_slot < 0) return -1;
    flush_keys(con);
    if (date_entry(program) < 0) return -1;
    program.ctx.record.results[RESULT_SLOT_SESSION].date = program.ctx.today;
    program.ctx.typing.activity.test_done = 0;
    flush_keys(con);
    if (program.sign_in_state.new_student) {
        if (new_student_questions(program) < 0) return -1;
    } else {
        welcome_back(program);
        flush_keys(con);
    }
    // Placed after both branches, so it holds for new and returning students alike.
    if (program.ctx.record.start_level == START_LEVEL_TOUCH_TYPIST)
        lower_practice_limit_for_touch_typist(program.ctx.record, program.ctx.typing);
    return 0;
}

}  // namespace kw
