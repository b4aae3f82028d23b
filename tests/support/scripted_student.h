// A student at the keyboard of the in-memory machine, for lesson screens
// whose lines are generated: it types whatever model character stands above
// the pointer on the screen last shown, at a pace set line by line, strikes a
// wrong key or Esc at chosen keystrokes, and answers every screen without a
// pointer from a list of keys. It never types ahead, so every wait for a
// key runs to its deadline.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "records/history_file.h"
#include "shell/program.h"
#include "support/screen_helpers.h"
#include "typing/key_stats.h"

namespace kw::test {

class ScriptedStudent final : public Keyboard {
public:
    ScriptedStudent(FakeTerminal& screen, FakeClock& clock) : screen_(screen), clock_(clock) {}

    // Hundredths of a second before each keystroke of line i (from 0); the
    // last entry holds for the lines after it.
    std::vector<std::int64_t> line_pace_cs = {24};
    // Keystrokes (counted from 1 over the whole run) struck wrong.
    std::set<int> wrong_at;
    // Lines (from 0) typed with a wrong key at every position, the line end
    // too, and lines left with Esc at their first key.
    std::set<int> all_wrong_lines;
    std::set<int> esc_lines;
    // The screen as it stood before the first key of each line, when each
    // answer was asked for, and when each timed wait began.
    std::vector<Grid> line_screens;
    std::vector<Grid> answer_screens;
    std::vector<Grid> wait_screens;
    std::vector<std::int32_t> waits_cs;
    int keystrokes = 0;

    // Keys for the screens without a pointer, in the key-script names.
    void answer(std::string_view steps) {
        for (int key : script_keys(steps)) answers_.push_back(key);
    }
    bool answers_done() const { return answers_.empty(); }
    int lines_started() const { return static_cast<int>(line_screens.size()); }

    int read() override {
        const Grid& g = screen_.shown;
        for (int r = 1; r < SCREEN_ROWS - 1; ++r) {
            for (int c = 0; c < SCREEN_COLS; ++c) {
                if (g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].glyph == 0x18) return type_at(g, r, c);
            }
        }
        if (answers_.empty()) {
            ADD_FAILURE() << "the student was asked for a key with no line to type and no answer left";
            return KEY_ESC;
        }
        answer_screens.push_back(g);
        const int key = answers_.front();
        answers_.pop_front();
        return key;
    }
    int peek() override { return KEY_NONE; }
    bool wait(std::int32_t timeout_cs, bool) override {
        wait_screens.push_back(screen_.shown);
        waits_cs.push_back(timeout_cs);
        clock_.advance_ms(static_cast<std::int64_t>(timeout_cs) * 10);
        return false;
    }

private:
    int type_at(const Grid& g, int r, int c) {
        // A pointer anywhere but just after the key typed last starts a line.
        if (r != last_row_ || c != last_col_ + 1) {
            line_screens.push_back(g);
            keys_in_line_ = 0;
        }
        ++keys_in_line_;
        last_row_ = r;
        last_col_ = c;
        const int line = lines_started() - 1;
        const std::size_t pace = std::min(static_cast<std::size_t>(line), line_pace_cs.size() - 1);
        clock_.advance_ms(line_pace_cs[pace] * 10);
        ++keystrokes;
        if (esc_lines.contains(line) && keys_in_line_ == 1) return KEY_ESC;
        const int model = g[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)].glyph;
        // A blank above the pointer is a space in the text or the line end;
        // a space does for both.
        const int right = model > ' ' && model < 127 ? model : ' ';
        if (wrong_at.contains(keystrokes) || all_wrong_lines.contains(line)) return right == 'x' ? 'z' : 'x';
        return right;
    }

    FakeTerminal& screen_;
    FakeClock& clock_;
    std::deque<int> answers_;
    int last_row_ = -1;
    int last_col_ = -1;
    int keys_in_line_ = 0;
};

// A Program on the in-memory machine with the scripted student at its
// keyboard and a new student's record: the home keys a, s, d, f learnt.
struct StudentAtLesson {
    StudentAtLesson() {
        program.ctx.console.colour_mode = true;
        StudentRecord& record = program.ctx.record;
        record = blank_student_record();
        record.name = "Ann";
        record.drills_per_lesson = 5;
        program.ctx.typing.letter_weight_sum = letter_weight_sum_of(record, QwertyLayout);
    }
    // One who has learnt the keys up to key_level.
    explicit StudentAtLesson(int key_level) : StudentAtLesson() {
        program.ctx.record.key_level = static_cast<std::uint8_t>(key_level);
    }
    FakeMachine machine;
    ScriptedStudent student{machine.terminal, machine.clock};
    TempDir dir;
    Files files{dir.path()};
    Program program{Platform{machine.terminal, student, machine.clock, machine.calendar, machine.speaker,
                             machine.process},
                    files};
    const Grid& grid() const { return program.ctx.console.grid; }
};

}  // namespace kw::test

namespace kw::test {

// A history of 100 correct keystrokes at 50 WPM for keys 0 to last: with
// nothing typed in the session they count as mastered.
inline void give_mastered_history(StudentRecord& record, int last) {
    for (int k = 0; k <= last; ++k) {
        record.key_correct[static_cast<std::size_t>(k)] = 100;
        record.key_time[static_cast<std::size_t>(k)] = 2400;
    }
}

}  // namespace kw::test
