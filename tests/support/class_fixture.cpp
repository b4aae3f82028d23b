// Building a class on file for the tests.
#include "support/class_fixture.h"

#include <gtest/gtest.h>

#include "apps/install.h"
#include "records/history_file.h"
#include "records/history_store.h"
#include "records/password.h"
#include "shell/session_end.h"

namespace kw::test {

// The assertions return from this function only; the test that called it runs on after a failure.
void install_class(TestProgram& t, const std::vector<EnrolledStudent>& students) {
    ASSERT_TRUE(install_into(t.files, std::string("Teach")).ok);
    const WriteResult saved = edit_history(t.files, [&](HistoryImage& image) {
        for (std::size_t i = 0; i < students.size(); ++i) {
            const EnrolledStudent& wanted = students[i];
            // Starting from the block already on file keeps the fields that EnrolledStudent
            // doesn't carry.
            StudentRecord record = read_student_record(record_block(image, static_cast<int>(i)), QwertyLayout);
            record.name = wanted.name.c_str();
            // With no password wanted, the one in the record read above stays as it is.
            if (!wanted.password.empty()) record.password = *scramble_password(wanted.password);
            record.last_date = wanted.last_date;
            record.sound_on = wanted.sound_on;
            record.start_level = wanted.start_level;
            write_student_record(record, record_block(image, static_cast<int>(i)), QwertyLayout);
        }
        return WriteResult{};
    });
    ASSERT_TRUE(saved.ok()) << saved.message;
}

// Loads the history from disk each time, so it shows what was saved and not the record the program
// holds in memory.
StudentRecord record_on_file(TestProgram& t, int slot) {
    const auto loaded = load_history(t.files);
    EXPECT_TRUE(loaded.has_value());
    return read_student_record(record_block(loaded->image, slot), QwertyLayout);
}

bool run_session_end(TestProgram& t, const char* keys) {
    t.keys().script(keys);
    try {
        session_end(t.program, "Main Menu");
    } catch (const ProgramEnded&) {
        // The end of the program arrives as an exception; catching it here lets the test go on and
        // look at what was left.
        return true;
    }
    return false;
}

// Searches from the top and gives the first row that matches. Text that runs over from one row to
// the next isn't found, and box glyphs must be given in UTF-8, as row_text returns them.
int find_row(const Grid& grid, const std::string& text) {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        if (row_text(grid, r).find(text) != std::string::npos) return r;
    }
    return -1;
}

bool screen_has(const Grid& grid, const std::string& text) { return find_row(grid, text) >= 0; }

}  // namespace kw::test
