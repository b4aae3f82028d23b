// The screens a student sees most, pinned whole against goldens in
// tests/goldens/ (support/golden_screen.h says how to take a new look on
// purpose): the program runs from start-up on the test machine with a key
// script, and the screen it shows when the script ends is compared cell for
// cell, in colour and in black and white.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/dates.h"
#include "records/history_store.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/class_fixture.h"
#include "support/golden_screen.h"
#include "support/result_entries.h"

namespace kw {
namespace {

// Ann, registered in the first slot, signing in to the Main Menu.
const std::string SIGN_IN = std::string("x wait:10 Down Enter wait:10 Enter ") + test::RETURNING_TO_MAIN_MENU;

// Ann's results on file: two practice tests and her lessons so far.
void give_ann_results(test::TestProgram& t) {
    const WriteResult saved = edit_history(t.files, [](HistoryImage& image) {
        StudentRecord ann = read_student_record(record_block(image, 0), QwertyLayout);
        ann.results[0] = test::result_entry("Practice Test", dmy_to_daynum(20, 12, 2026), {12000, 480, 12}, 8,
                                            {9000, 400, 8}, {1500, 40, 2}, {1500, 40, 2});
        ann.results[0].keys_above = {30, 24, 12, 3};
        ann.results[1] = test::result_entry("Practice Test", dmy_to_daynum(2, 12, 2026), {12000, 300, 30}, 6,
                                            {12000, 300, 30});
        ann.results[1].keys_above = {26, 9, 1};
        ann.results[9] = test::result_entry("All lessons", dmy_to_daynum(20, 12, 2026), {180000, 5400, 270}, 90,
                                            {150000, 4800, 200}, {20000, 400, 50}, {10000, 200, 20});
        ann.results[9].keys_above = {28, 20, 6};
        write_student_record(ann, record_block(image, 0), QwertyLayout);
        return WriteResult{};
    });
    ASSERT_TRUE(saved.ok()) << saved.message;
}

struct Golden {
    const char* name;
    std::string keys;  // after signing in
    // Timed waits after the keys, for a screen that goes on by itself;
    // -1 stops at the first key the program asks for after them.
    int idle_waits;
};

const Golden Goldens[] = {
    // With the help panel it shows on the first screen of a session.
    {"main_menu", "", -1},
    // The first line of a beginner's lesson, 'f' typed right and 'x' in
    // place of the 'a': the error mark above the wrong key.
    {"lesson_error", "wait:10 Enter wait:10 Enter wait:10 text:fx wait:10", -1},
    {"progress_report", "wait:10 Right wait:10 Right wait:10 Enter wait:10 Enter", -1},
    // Round 1 of practice keys five and a half seconds in, a missile fired
    // at the lone capital S and on its way.
    {"game_round",
     "wait:10 Left wait:10 Left wait:10 Left wait:10 Enter wait:10 Enter wait:10 Enter wait:10 Enter wait:10 Enter "
     "wait:550 text:S",
     8},
};

TEST(ScreenGoldens, MatchInColourAndInBlackAndWhite) {
    for (const Golden& golden : Goldens) {
        for (const bool colour : {true, false}) {
            const std::string name = std::string(golden.name) + (colour ? "_colour" : "_mono");
            SCOPED_TRACE(name);
            test::TestProgram t;
            test::install_class(t, {{"Ann", "", dmy_to_daynum(1, 12, 2026)}});
            give_ann_results(t);
            t.keys().script(SIGN_IN + " " + golden.keys);
            t.keys().stop_at_end = golden.idle_waits < 0;
            t.keys().idle_waits_allowed = golden.idle_waits;
            std::vector<std::string> args;
            if (!colour) args.emplace_back("-B");
            try {
                run_program(t.program, parse_command_line(args));
            } catch (const ScriptEnded&) {
            } catch (const ProgramEnded& end) {
                ADD_FAILURE() << "the program ended with status " << end.status;
            }
            EXPECT_TRUE(test::matches_golden(t.machine.terminal.shown, name));
        }
    }
}

}  // namespace
}  // namespace kw
