// The whole program driven from start-up by long random key streams on the
// in-memory machine: keys weighted toward the ones that steer every screen
// (Enter, Esc, arrows, letters, digits, Backspace, key code 0, function
// keys) with time passing between them, from every kind of start (a new
// class, a class with students, a full class, black and white, the
// instructor, a wrong password). After each run the program has ended
// through its own exits or is still waiting for a key, the cursor never
// left the screen, and the history file is whole and reads back as valid
// records. The seeds are fixed and printed; KW_MONKEY_SEEDS (how many),
// KW_MONKEY_FIRST_SEED and KW_MONKEY_KEYS (keys per run) make a longer run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "records/history_store.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/class_fixture.h"

namespace kw {
namespace {

int env_or(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// Timed waits the program may make by itself once the keys have run out
// (a game plays on); after them it counts as still running.
constexpr int IDLE_WAITS = 20000;
// Starts of the program in one seed's day at most.
constexpr int MAX_RUNS = 400;

struct Start {
    const char* what;
    std::vector<std::string> args;
    std::vector<test::EnrolledStudent> students;
    const char* typed_first;  // keys before the random ones
    // The program may also end with the fatal screen's status 1: a wrong
    // password typed at random. Once is enough where it always ends so.
    bool fatal_possible;
    bool always_fatal;
};

std::vector<Start> starts() {
    const std::vector<test::EnrolledStudent> two = {{"Ann"}, {"Bob", "bp"}};
    std::vector<test::EnrolledStudent> full;
    for (const char* name : {"Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"}) full.push_back({name});
    const std::vector<test::EnrolledStudent> typists = {{"Ann", "", 0, 1, 2}, {"Bob", "", 0, 0, 1}};
    return {
        {"a new class", {}, {}, "", false, false},
        {"a class of two", {}, two, "", false, false},
        {"a full class", {"-B"}, full, "", false, false},
        {"touch typists, silent", {}, typists, "x wait:10 Down Enter wait:10 Enter", false, false},
        {"the instructor (who may change the password)", {"Teach"}, two, "", true, false},
        {"the instructor asked for the password", {"-i"}, full, "text:Teach Enter", true, false},
        {"a wrong instructor password", {"wrong"}, two, "", true, true},
    };
}

// A key stream weighted toward the keys every screen answers, with time
// passing between keys.
void random_keys(FakeKeyboard& keys, std::mt19937& random, int count) {
    static constexpr int Steering[] = {KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ESC,   KEY_UP,
                                       KEY_DOWN,  KEY_LEFT,  KEY_RIGHT, KEY_SPACE, KEY_BACKSPACE};
    static constexpr int Function[] = {KEY_F1,  KEY_F10,  KEY_HOME, KEY_END, KEY_PGUP, KEY_PGDN,
                                       KEY_TAB, KEY_SHIFT_TAB, KEY_DEL, KEY_INS, KEY_F12, KEY_CTRL_2};
    std::uniform_int_distribution<int> pick(0, 99);
    for (int i = 0; i < count; ++i) {
        const int p = pick(random);
        if (p < 30) {
            keys.press(Steering[random() % std::size(Steering)]);
        } else if (p < 62) {
            keys.press('a' + static_cast<int>(random() % 26));
        } else if (p < 68) {
            keys.press('A' + static_cast<int>(random() % 26));
        } else if (p < 76) {
            keys.press('0' + static_cast<int>(random() % 10));
        } else if (p < 80) {
            keys.press(static_cast<int>(" ;.,'-:?!/()\"@#$%&*+="[random() % 21]));
        } else if (p < 84) {
            keys.press(Function[random() % std::size(Function)]);
        } else if (p < 86) {
            keys.press(KEY_CTRL_2);
        } else {
            // From a quick keystroke to a long pause.
            keys.pause_cs(random() % 4 == 0 ? 100 + random() % 3000 : 5 + random() % 60);
        }
    }
}

// The history as it must always be: whole, packed, and every student's
// levels and settings where the program can use them.
void check_history(Files& files) {
    const auto loaded = load_history(files);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_TRUE(loaded->whole) << "the file is not 15466 bytes";
    const int count = count_students_in(loaded->image);
    for (int slot = 0; slot < MAX_STUDENTS; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const StudentRecord r = read_student_record(record_block(loaded->image, slot), QwertyLayout);
        EXPECT_EQ(r.name.empty(), slot >= count) << "the students are not packed from slot 0";
        if (slot >= count) continue;
        EXPECT_LE(r.key_level, MAX_KEY_LEVEL);
        EXPECT_LE(r.letter_level, MAX_LETTER_LEVEL);
        EXPECT_GE(r.speed_goal, MIN_SPEED_GOAL_WPM);
        EXPECT_LE(r.speed_goal, MAX_SPEED_GOAL_WPM);
        EXPECT_TRUE(r.drills_per_lesson >= 5 && r.drills_per_lesson <= 20 && r.drills_per_lesson % 5 == 0)
            << int{r.drills_per_lesson};
        EXPECT_LE(r.start_level, START_LEVEL_TOUCH_TYPIST);
        EXPECT_LE(r.sound_on, 1);
        EXPECT_LE(r.caps_on, 1);
        EXPECT_LE(r.caps_pending, 1);
        EXPECT_GE(r.last_date, r.first_date);
        for (std::size_t k = 0; k < KEY_COUNT; ++k) {
            EXPECT_GE(r.key_time[k], 0);
            EXPECT_GE(r.key_correct[k], 0);
            EXPECT_GE(r.key_errors[k], 0);
        }
        EXPECT_EQ(r.results[RESULT_SLOT_SESSION].correct, 0) << "a saved session is merged";
    }
    for (int other = 0; other < count; ++other) {
        for (int slot = other + 1; slot < count; ++slot) {
            EXPECT_NE(read_student_record(record_block(loaded->image, other), QwertyLayout).name.view(),
                      read_student_record(record_block(loaded->image, slot), QwertyLayout).name.view())
                << "two students share a name";
        }
    }
}

// Runs the program again and again on the same folder, as a class does in
// a day, until the keys run out; a start that ends the program at once by
// design runs once.
std::string shell_screen(const FakeTerminal& terminal) {
    std::string text;
    for (int row = 0; row < SCREEN_ROWS; ++row) text += test::trimmed_row(terminal.shell_screen, row) + "\n";
    return text;
}

void monkey_run(unsigned seed, int key_count) {
    const std::vector<Start> all = starts();
    const Start& start = all[seed % all.size()];
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + start.what);
    test::TestProgram t;
    test::install_class(t, start.students);
    std::mt19937 random(seed);
    t.keys().script(start.typed_first);
    random_keys(t.keys(), random, key_count);
    t.keys().stop_at_end = true;
    const bool failed_before = ::testing::Test::HasFailure();
    int runs = 0;
    for (bool keys_left = true; keys_left && runs < MAX_RUNS; ++runs) {
        FakeKeyboard& keys = t.keys();
        keys.idle_waits_allowed = IDLE_WAITS;
        Files files(t.dir.path());
        Program program(t.machine.platform(), files);
        try {
            run_program(program, parse_command_line(start.args));
        } catch (const ScriptEnded&) {
            keys_left = false;
        } catch (const ProgramEnded& end) {
            EXPECT_TRUE(end.status == 0 || (end.status == 1 && start.fatal_possible))
                << "the program ended with status " << end.status << " in run " << runs << ":\n"
                << shell_screen(t.machine.terminal);
            EXPECT_TRUE(end.status == 1 || !start.always_fatal);
            EXPECT_FALSE(t.machine.terminal.full_screen) << "the screen was not handed back";
            if (start.always_fatal) keys_left = false;
        }
        keys_left = keys_left && !keys.script_done();
        EXPECT_EQ(t.machine.terminal.cursor_off_screen, 0);
        EXPECT_EQ(keys.reads_past_end, 0);
        check_history(t.files);
        if (::testing::Test::HasFailure() && !failed_before) break;
    }
    std::printf("monkey seed %u: %s, %d runs\n", seed, start.what, runs);
}

TEST(Monkey, RandomKeysFromEveryStartLeaveTheProgramAndTheHistorySound) {
    const int seeds = env_or("KW_MONKEY_SEEDS", 35);
    const auto first = static_cast<unsigned>(env_or("KW_MONKEY_FIRST_SEED", 1));
    const int keys = env_or("KW_MONKEY_KEYS", 1500);
    for (unsigned seed = first; seed < first + static_cast<unsigned>(seeds); ++seed) {
        monkey_run(seed, keys);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace kw
