// Fuzz target: an arbitrary 15466-byte history file (input bytes beyond it
// steer the choices) through every record operation and report: the count
// and the records, sign-in's list, a session merged, tests inserted and the
// session saved, the seed, passwords and removals, the results tables, the
// key graphs, the game's top-score tables and the export. Every save must
// leave a whole file that reads back; nothing may crash, overflow or read
// outside a table.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "apps/class_export.h"
#include "assessment/key_graph.h"
#include "assessment/results_report.h"
#include "fuzz/fuzz_support.h"
#include "game/top_scores.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "records/history_store.h"
#include "records/results_table.h"
#include "records/session_save.h"
#include "shell/program.h"
#include "shell/sign_in.h"

namespace kw {
namespace {

void check_whole(Files& files) {
    const auto loaded = load_history(files);
    KW_FUZZ_CHECK(loaded && loaded->whole);
    KW_FUZZ_CHECK(count_students(files).value_or(-1) >= 0);
}

// Runs an interactive part until the keys run out or it ends the program.
template <typename Part>
void until_keys_run_out(FakeMachine& machine, const std::vector<int>& keys, Part part) {
    for (int key : keys) machine.keyboard.press(key);
    machine.keyboard.stop_at_end = true;
    try {
        part();
    } catch (const ScriptEnded&) {
    } catch (const ProgramEnded&) {
    }
}

void run_one(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> image(data, data + std::min(size, HISTORY_FILE_BYTES));
    image.resize(HISTORY_FILE_BYTES, 0);
    std::vector<int> keys;
    for (std::size_t i = HISTORY_FILE_BYTES; i < size && keys.size() < 64; ++i)
        keys.push_back(fuzz::key_from_byte(data[i]));
    if (keys.empty()) keys = {'x', KEY_DOWN, KEY_ENTER, KEY_ENTER, 'x', 'x'};
    fuzz::write_scratch_file(HISTORY_FILE_NAME, image);
    Files files(fuzz::scratch_folder());

    StudentNames names;
    const int count = count_students(files, &names).value_or(-1);
    KW_FUZZ_CHECK(count >= 0 && count <= MAX_STUDENTS);
    for (int slot = 0; slot <= TEMPLATE_SLOT; ++slot) KW_FUZZ_CHECK(read_record(files, slot, QwertyLayout));

    // The reports draw from the record and the settings block as loaded.
    for (int slot = 0; slot < std::max(count, 1); ++slot) {
        FakeMachine machine;
        Program program(machine.platform(), files);
        program.ctx.record = *read_record(files, slot, QwertyLayout);
        program.ctx.header = read_history_header(header_block(load_history(files)->image));
        std::vector<ResultsView> views = {ResultsView::progress_report(),
                                          ResultsView::class_summary(SUMMARY_HISTORY)};
        for (int result = 0; result < static_cast<int>(RESULT_SLOTS); ++result)
            views.push_back(ResultsView::result(result));
        for (const ResultsView& view : views)
            until_keys_run_out(machine, {'x'}, [&] { show_results(program.ctx, view); });
        for (const GraphMeasure measure : {GraphMeasure::SPEED, GraphMeasure::ACCURACY})
            until_keys_run_out(machine, {'x'}, [&] { show_key_graph(program.ctx, measure); });
        until_keys_run_out(machine, {'x'}, [&] { show_score_board(program.ctx); });
    }
    export_class(files, false);
    export_class(files, true);

    {
        FakeMachine machine;
        Program program(machine.platform(), files);
        until_keys_run_out(machine, keys, [&] { choose_student(program); });
    }

    // A session of each registered student, saved into the file as it is.
    for (int slot = 0; slot < count; ++slot) {
        const StudentRecord before = *read_record(files, slot, QwertyLayout);
        SessionSave save;
        save.before = before;
        save.on_file = true;
        save.slot_hint = slot;
        save.now = before;
        save.session.sess_key_time = before.key_time;
        save.session.sess_key_correct = before.key_correct;
        save.session.sess_key_errors = before.key_errors;
        for (const int kind : {RESULT_SLOT_INITIAL, RESULT_SLOT_TOUCH_TYPIST, RESULT_SLOT_DISK}) {
            insert_result(save.now, kind, before.results[RESULT_SLOT_SESSION]);
            note_inserted_result(save.result_origins, kind);
        }
        save.now.speed_goal = static_cast<std::uint8_t>(before.speed_goal + 1);
        save.date = before.last_date;
        save.tenths = before.practice_tenths;
        save.header_before = read_history_header(header_block(load_history(files)->image));
        save.header_now = save.header_before;
        save.header_now.top_scores[0][0].name = "Fuzz";
        save.header_now.top_scores[0][0].score = before.first_date;
        save_session_changes(files, save, QwertyLayout);
        check_whole(files);
        StudentRecord merged = before;
        SessionKeyCounts session = save.session;
        merge_session(merged, session, save.date);
        write_seed(files, identity_of(before), slot, before.rand_seed);
        check_whole(files);
    }
    if (count > 0) {
        const int slot = keys[0] % count;
        const StudentRecord chosen = *read_record(files, slot, QwertyLayout);
        write_password(files, PasswordOwner::student(slot), identity_of(chosen), chosen.password);
        check_whole(files);
        remove_student(files, slot, identity_of(chosen));
        check_whole(files);
        KW_FUZZ_CHECK(count_students(files).value_or(-1) <= count);
    }
}

}  // namespace
}  // namespace kw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kw::run_one(data, size);
    return 0;
}
