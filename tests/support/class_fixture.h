// A class on file for the tests: an installation in the test program's
// directory with students registered, and a search of the grid for text.
#pragma once

#include <string>
#include <vector>

#include "records/student_record.h"
#include "support/screen_helpers.h"

namespace kw::test {

struct EnrolledStudent {
    EnrolledStudent(std::string student, std::string pass = "", std::int32_t last = 0, std::uint8_t sound = 1,
                std::uint8_t level = 0)
        : name(std::move(student)), password(std::move(pass)), last_date(last), sound_on(sound), start_level(level) {}
    std::string name;
    std::string password;  // empty: none
    std::int32_t last_date;
    std::uint8_t sound_on;
    std::uint8_t start_level;
};

// A new beginner's answers after the date, ending with the Main Menu as
// where to begin: the introduction skipped, "Beginner" and the goals
// offered.
inline constexpr const char* NEW_BEGINNER_TO_MAIN_MENU =
    "wait:10 Esc wait:10 Enter wait:10 Enter Enter Up Enter";
// A returning student's answer after the date: begin at the Main Menu.
inline constexpr const char* RETURNING_TO_MAIN_MENU = "wait:10 Up Enter";

// Installs into the program's directory and registers the students in
// slots 0, 1, ... with the blank record's other fields.
void install_class(TestProgram& t, const std::vector<EnrolledStudent>& students);
StudentRecord record_on_file(TestProgram& t, int slot);
// Runs session end on the key script; true when the program ended, false
// when the student went back to the menus.
bool run_session_end(TestProgram& t, const char* keys);
// The row of the grid that holds text, or -1.
int find_row(const Grid& grid, const std::string& text);
bool screen_has(const Grid& grid, const std::string& text);

}  // namespace kw::test
