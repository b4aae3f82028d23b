// Session end and saving the session.
#include "shell/session_end.h"

#include "assessment/results_report.h"
#include "game/game_key_set.h"
#include "records/history_store.h"
#include "records/session_log.h"
#include "records/session_save.h"
#include "screen/choice_list.h"
#include "screen/header_and_prompt.h"
#include "shell/history_access.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace kw {
namespace {

constexpr const char* SaveQuestion = "Would you like to save this session's results to your history file? ";
constexpr const char* SaveAnswers[] = {"Yes, save session to history", "No, do not save to history",
                                       "Return to Main Menu"};
enum SaveAnswer { SAVE_YES = 0, SAVE_NO = 1, SAVE_RETURN = 2 };

// Applies the session to the history as the file holds it now and saves
// it; on failure the record and the session stay as they were in memory,
// for another try or a knowing quit.
bool save_session(Program& program) {
    std::int32_t now = clock_now(program.ctx.platform.clock);
    std::int32_t date = program.ctx.today;
    if (now < program.shell.session_start_time) {
        now += CS_PER_DAY;
        date += 1;
    }
    SignInState& state = program.sign_in_state;
    SessionSave save;
    save.before = state.record_at_sign_in;
    save.on_file = !state.new_student;
    save.slot_hint = program.ctx.student_slot;
    save.now = program.ctx.record;
    save.session = program.ctx.typing.session;
    save.result_origins = program.ctx.typing.result_origins;
    save.date = date;
    save.tenths = session_tenths(now - program.shell.session_start_time);
    save.header_before = program.shell.header_at_start;
    save.header_now = program.ctx.header;
    const SavedSession saved = save_session_changes(program.ctx.files, save, *program.ctx.layout);
    if (!saved.written.ok()) {
        show_save_failure(program.ctx.console, saved.written);
        return false;
    }
    add_to_session_log(program,
                       session_log_rows(saved.record, save.now, save.session, save.result_origins, date),
                       "The session");
    program.ctx.record = saved.record;
    program.ctx.header = saved.header;
    program.ctx.student_slot = static_cast<std::int16_t>(saved.slot);
    program.ctx.typing.session = SessionKeyCounts{};
    program.ctx.typing.result_origins = UNCHANGED_RESULTS;
    program.shell.header_at_start = saved.header;
    state.record_at_sign_in = saved.record;
    state.new_student = false;
    return true;
}

bool anything_typed(const Program& program) {
    const ResultEntry& session = program.ctx.record.results[RESULT_SLOT_SESSION];
    return session.correct != 0 || session.errors != 0;
}

}  // namespace

int session_tenths(int elapsed_cs) {
    // Six minutes make a tenth of an hour; half of one rounds up.
    constexpr int CS_PER_TENTH_HOUR = 6 * 60 * 100;
    const int tenths = (elapsed_cs + CS_PER_TENTH_HOUR / 2) / CS_PER_TENTH_HOUR;
    return tenths == 0 ? 1 : tenths;
}

void session_end(Program& program, const char*) {
    Console& con = program.ctx.console;
    // A game cut short still holds the student's keys; they go back before
    // anything is saved.
    return_game_key_set(program.ctx, program.game);
    if (program.shell.signed_in && anything_typed(program)) {
        screen_header(program.ctx, "Progress Report", "");
        bottom_prompt(con, "Press any key to continue.", false);
        show_results(program.ctx, ResultsView::progress_report());
    }
    if (program.shell.signed_in && (anything_typed(program) || program.ctx.record_changed)) {
        for (bool saved = false; !saved;) {
            screen_header(program.ctx, "Exit", "");
            screen_move(con, 24, 0);
            screen_clear_line(con);
            const int answer =
                choice_list(con, program.ctx.sound, SaveAnswers, 29, 0, 0, SaveQuestion);
            if (answer < 0) {
                play_effect(program.ctx.sound, Effect::EFFECT_BEEP);
                continue;
            }
            if (answer == SAVE_RETURN) return;
            if (answer == SAVE_NO) break;
            saved = save_session(program);
        }
    }
    // The random generator goes on where it stopped, saved or not, for a
    // student who is in the file.
    const int slot = program.ctx.student_slot;
    if (slot >= 0 && slot < MAX_STUDENTS && !program.sign_in_state.new_student) {
        const WriteResult written =
            write_seed(program.ctx.files, identity_of(program.sign_in_state.record_at_sign_in),
                       slot, program.ctx.record.rand_seed);
        if (!written.ok()) show_save_failure(program.ctx.console, written);
    }
    restore_screen(program);
    program.ctx.platform.process.exit_program(0);
}

}  // namespace kw
