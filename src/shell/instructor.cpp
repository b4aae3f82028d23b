// The instructor's entry, student picker, password change and removal.
#include "shell/instructor.h"

#include <span>

#include "platform/keys.h"
#include "records/history_store.h"
#include "records/session_log.h"
#include "records/password.h"
#include "screen/box_drawing.h"
#include "screen/choice_list.h"
#include "screen/header_and_prompt.h"
#include "screen/text_entry.h"
#include "shell/history_access.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "shell/session_end.h"
#include "shell/startup.h"
#include "shell/title_screen.h"

namespace kw {
namespace {

// Runs instructor mode, from the password check through the menu to the actions on a student's
// record, password or reports. An action picks from the list of names, and pick_student loads the
// chosen record into the context and notes its slot and name in program.instructor. That state
// outlives the action, so a password change can update the loaded record and a chain of reports
// can go on without asking again. A removal shifts the slots and therefore drops the pick.
constexpr const char* NamePrompt =
    "Use up and down arrow keys (or space bar) to move highlight to correct name";
constexpr const char* ContinuePrompt = "Press any key to continue.";
constexpr int NAME_LIST_WIDTH = 26;
// The box that names the student being removed, with the words under the
// name two rows and two columns in.
constexpr Box DeletingBox{8, 26, 11, 54};

void no_students(Console& con) {
    centred_message_box(con, "There are no students on file.", 39, 4);
    bottom_prompt(con, ContinuePrompt, false);
    key_read(con);
}

// After a removal the students have moved down a slot, so the work buffer
// belongs to nobody.
void forget_picked_student(Program& program) {
    // With -1 here no slot can match in password_written, so a later password change leaves the
    // work buffer alone.
    program.instructor.picked_slot = -1;
    program.ctx.record.name = INSTRUCTOR_NAME;
}

// Keeps what is in memory in step with a password just written.
void password_written(Program& program, PasswordOwner owner, const StoredPassword& stored) {
    // An owner without a slot is the instructor, whose password is held in the header. A student's
    // copy in memory is touched only if that student's record is the one loaded; otherwise it
    // would overwrite somebody else's password.
    if (!owner.student_slot) {
        program.ctx.header.teacher_password = stored;
    } else if (program.instructor.picked_slot == *owner.student_slot) {
        program.ctx.record.password = stored;
    }
}

// The list of names, "Instructor" first when include_instructor; returns
// the index picked, -1 on Esc or when there are no students to offer.
int pick_from_names(Program& program, bool include_instructor) {
    Console& con = program.ctx.console;
    InstructorState& state = program.instructor;
    StudentNames registered{};
    const int n = count_students_or_exit(program, &registered);
    // With the instructor included the list has at least one entry, so an empty history matters
    // only when a student must be picked.
    if (n == 0 && !include_instructor) {
        no_students(con);
        return -1;
    }
    // Students are stored one place up, slot 0 in names[1], which keeps names[0] free for the
    // instructor or for the name of the picked student.
    for (int i = 0; i < n; ++i)
        state.names[static_cast<std::size_t>(i) + 1] = registered[static_cast<std::size_t>(i)];
    if (include_instructor) state.names[0] = INSTRUCTOR_NAME;
    const int first = include_instructor ? 0 : 1;
    const char* items[MAX_STUDENTS + 1] = {};
    // The items point into state.names, so those strings must stay unchanged while the list is
    // open. With three students, first is 1 without the instructor and index 2 means slot 2; with
    // the instructor first is 0, there are four items and index 2 means slot 1.
    for (int i = first; i <= n; ++i)
        items[i - first] = state.names[static_cast<std::size_t>(i)].c_str();
    return choice_list(con, program.ctx.sound,
                       std::span(items, static_cast<std::size_t>(n + 1 - first)), NAME_LIST_WIDTH,
                       0, 0, NamePrompt);
}

}  // namespace

void instructor_entry(Program& program, std::string_view password) {
    if (!password_matches(program.ctx.header.teacher_password, password))
        fatal_exit(program, FatalKind::FATAL_INSTRUCTOR_PASSWORD);
    Console& con = program.ctx.console;
    program.ctx.record.name = INSTRUCTOR_NAME;
    // A key already waiting skips the title screen, and the flush after it keeps that key from
    // reaching the menu.
    if (key_peek(con) == KEY_NONE) title_screen(program, true);
    flush_keys(con);
    menu_run(program, MENU_INSTRUCTOR_MAIN, -1);
    // Once the menu returns, session_end is called again each time it comes back, so this function
    // never returns to its caller.
    for (;;) session_end(program, "");
}

std::optional<std::string> ask_instructor_password(Program& program) {
    screen_header(program.ctx, "Instructor Mode", "Exit Keywright IV");
    FixedText<PASSWORD_BYTES> typed;
    if (entry_dialog(program.ctx.console, program.ctx.sound, "Please enter the instructor password",
                     typed, EntryKind::ENTRY_SECRET) < 0)
        return std::nullopt;
    return std::string(typed.view());
}

// Without the instructor in the list, the index picked is the slot itself. The name is also kept
// in names[0], because a report puts INSTRUCTOR_NAME back into the record when it finishes.
int pick_student(Program& program) {
    const int slot = pick_from_names(program, false);
    if (slot < 0) return -1;
    read_record_or_exit(program, slot);
    program.instructor.picked_slot = slot;
    program.instructor.names[0] = program.ctx.record.name.str();
    return slot;
}

std::optional<PasswordOwner> pick_password_owner(Program& program) {
    const int picked = pick_from_names(program, true);
    if (picked < 0) return std::nullopt;
    // The instructor heads the list, so each student stands one below
    // their slot.
    if (picked == 0) return PasswordOwner::instructor();
    return PasswordOwner::student(picked - 1);
}

void change_password(Program& program) {
    SessionContext& ctx = program.ctx;
    Console& con = ctx.console;
    const auto owner = pick_password_owner(program);
    if (!owner) return;
    // The student as picked, so that the password goes to them even if
    // the list has changed on file by the time it is typed.
    StudentIdentity picked;
    if (owner->student_slot) {
        if (const auto record = read_record(ctx.files, *owner->student_slot, *ctx.layout))
            picked = identity_of(*record);
    }
    clear_body(con, "Main Menu");
    // Only a text that scramble_password refuses goes round again, with a fresh empty entry; Esc,
    // a failed write and a success all leave the function.
    for (;;) {
        FixedText<PASSWORD_BYTES> typed;
        if (entry_dialog(con, ctx.sound, "Please type your new password", typed,
                         EntryKind::ENTRY_SECRET) < 0)
            return;
        // The entry takes no empty text; a text that cannot be stored is
        // refused like any other wrong key.
        const auto stored = scramble_password(typed.view());
        if (!stored) {
            play_effect(ctx.sound, Effect::EFFECT_BEEP);
            continue;
        }
        bottom_prompt(con, ContinuePrompt, false);
        const WriteResult written = write_password(ctx.files, *owner, picked, *stored);
        if (!written.ok()) {
            show_save_failure(con, written);
            return;
        }
        // Memory follows only after the file has taken the password, so a failed write leaves the
        // old one in both.
        password_written(program, *owner, *stored);
        add_to_session_log(program,
                           owner->student_slot
                               ? instructor_log_row(LOG_EVENT_PASSWORD, picked.name.view(),
                                                    picked.first_date, log_date(program))
                               : instructor_log_row(LOG_EVENT_PASSWORD, INSTRUCTOR_NAME, 0,
                                                    log_date(program)),
                           "The password");
        key_read(con);
        return;
    }
}

void remove_student_action(Program& program, const char* menu_title) {
    SessionContext& ctx = program.ctx;
    Console& con = ctx.console;
    screen_header(ctx, "Remove a student from history", menu_title);
    flush_keys(con);
    const int slot = pick_student(program);
    if (slot < 0) return;
    clear_body(con, menu_title);
    // The name is copied out because the box, the log row and the record's later renaming all
    // involve it.
    const std::string name = ctx.record.name.str();
    message_box(con, name.c_str(), DeletingBox);
    screen_move(con, DeletingBox.top + 2, DeletingBox.left + 2);
    screen_puts(con, "is being deleted...");
    // Presented before the removal starts, since the words tell of work still going on.
    screen_present(con);
    const WriteResult removed = remove_student(ctx.files, slot, identity_of(ctx.record));
    if (removed.ok()) {
        add_to_session_log(program,
                           instructor_log_row(LOG_EVENT_REMOVED, name, ctx.record.first_date,
                                              log_date(program)),
                           "The removal");
    } else {
        show_save_failure(con, removed);
    }
    // Done after a failed removal too, so the next password change or removal never leans on this
    // pick.
    forget_picked_student(program);
}

void instructor_report_action(Program& program, Report report, const char* menu_title) {
    SessionContext& ctx = program.ctx;
    InstructorState& state = program.instructor;
    flush_keys(ctx.console);
    // A set report_chain means the previous report was left with a key other than Esc and queued
    // this one, so the student already loaded is used again.
    if (!state.report_chain) {
        screen_header(ctx, report_title(report), menu_title);
        if (pick_student(program) < 0) return;
    }
    // Cleared before the report is shown, so leaving it with Esc ends the chain and the next
    // report asks for a student.
    state.report_chain = false;
    // The previous report in a chain left INSTRUCTOR_NAME in the record, so the student's name is
    // put back from names[0] before the header and report are drawn.
    ctx.record.name = state.names[0];
    screen_header(ctx, report_title(report), report_esc_target(report, "Reports Menu").c_str());
    if (show_report(ctx, report) != KEY_ESC) {
        state.report_chain = true;
        menu_keys_set(ctx.menu_keys_pending, next_report_keys(report));
    }
    ctx.record.name = INSTRUCTOR_NAME;
}

}  // namespace kw
