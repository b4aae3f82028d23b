// Turning help topics into manual sections: the words as the help screens
// read them, a paragraph for each paragraph mark, a new line after each
// sentence as roff wants it, and roff's special characters escaped.
#include "apps/man_page.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "shell/help_topics.h"
#include "shell/startup.h"
#include "textgen/text_gen_state.h"
#include "textgen/text_reader.h"

namespace kw {
namespace {

// A section holds a help topic, a text of the page's own, or both, the
// topic first.
struct Section {
    // Goes between double quotes on the .SH line, so that several words such as MAIN MENU stay one
    // argument; it must not hold a double quote itself.
    const char* heading;
    // Empty for a section made only of the page's own text. A topic that is named but cannot be
    // read fails the whole page.
    std::optional<HelpTopic> topic;
    // Roff source copied as it stands, without append_word's escaping. It has to end in a new
    // line, because the .SH that follows is a request only at the start of a line. Null adds
    // nothing.
    const char* text = nullptr;
};

// After .TP the next line is the tag and the lines below it the indented explanation. Each
// backslash meant for roff is doubled for C++: "\\-" here reaches the page as \-, which prints a
// minus sign.
constexpr const char* KeywrightOptions =
    ".TP\n"
    ".B \\-B\n"
    "Black and white: the screen is drawn without colours.\n"
    ".TP\n"
    ".I password\n"
    "The instructor password: the program starts in instructor mode.\n"
    ".TP\n"
    ".B \\-i\n"
    "Instructor mode, with the password asked for in an entry box that does not show it.\n";

// Each file of a class folder, after the help's own words on them.
constexpr const char* FolderFiles =
    ".PP\n"
    "The program works in the folder it is started in and finds its files there whatever the\n"
    "case of their names:\n"
    ".TP\n"
    ".B KWJ.HIS\n"
    "The history file: the students' records, the instructor password and the top scores.\n"
    "It is always 15466 bytes long, and is saved through a complete copy beside it\n"
    "(\\fBKWJ.HIS.new\\-\\fR and eight characters) that replaces it when written.\n"
    ".TP\n"
    ".B KWJ.LCK\n"
    "The lock that one copy of the program holds while it runs; it is made when missing.\n"
    "It must be a plain file: a folder or a link there stops the start, and a copy whose\n"
    "lock file was removed or replaced while it ran saves nothing more.\n"
    ".TP\n"
    ".B KWJ.LOG\n"
    "The session log: rows of comma-separated values that each saved session adds after the\n"
    "history file, a row for the session and one for each test taken in it, and a row for each\n"
    "password change or removal in instructor mode (never the password). It is made when\n"
    "missing; past 10 MiB it becomes\n"
    ".B KWJ.LOG.1\n"
    "and a new one begins.\n"
    ".BR keywright-export (1)\n"
    "reads it.\n"
    ".TP\n"
    ".B KWJ.LAY\n"
    "The keyboard layout the class learns, by name (\\fBdvorak\\fR or \\fBcolemak\\fR, or\n"
    "\\fBqwerty\\fR after a change back) and a new line; without it the class learns QWERTY.\n"
    "It is written only by \\fBkeywright-install \\-\\-layout\\fR.\n"
    "When it is damaged the program\n"
    "says so at the start, and the class learns QWERTY until the layout is chosen again.\n"
    ".TP\n"
    ".B KW.HLP\n"
    "The help file that the help screens show.\n"
    ".TP\n"
    ".B initial.tst\n"
    "The initial test that places a new touch typist.\n"
    ".TP\n"
    ".B *.tst\n"
    "Test files, plain or encrypted; the first eight are offered as disk tests.\n"
    ".PP\n"
    ".B keywright-install\n"
    "makes a folder with all of them.\n";

// \fB, \fI and \fR switch to bold, italic and roman within a line, and a switch lasts until the
// next one. In the XDG_DATA_HOME entry the variable is italic and the /keywright after it bold,
// with no return to roman between them, so each such run must end in \fR or the font carries on
// into the following words.
constexpr const char* KeywrightEnvironment =
    ".TP\n"
    ".B NO_COLOR\n"
    "When set, the screen is black and white, as with \\fB\\-B\\fR.\n"
    ".TP\n"
    ".B ESCDELAY\n"
    "How many milliseconds Esc waits for the rest of a key's escape sequence; 100 by default.\n"
    ".TP\n"
    ".B KW_AUDIO_DEVICE\n"
    "The ALSA device the speaker's notes play on (\\fBdefault\\fR when unset), such as\n"
    "\\fBhw:1\\fR, \\fBplughw:0,0\\fR or \\fBnull\\fR.\n"
    "Where no device opens the program runs silently, with the same timing.\n"
    ".TP\n"
    ".B KEYWRIGHT_STDERR_LOG\n"
    "A file that what goes to standard error while the screen is up is appended to.\n"
    ".TP\n"
    ".B KEYWRIGHT_HOME\n"
    "The class folder that \\fBscripts/run\\fR of the source tree makes and starts the program in.\n"
    ".TP\n"
    ".B XDG_DATA_HOME\n"
    "Without \\fBKEYWRIGHT_HOME\\fR, \\fBscripts/run\\fR uses \\fI$XDG_DATA_HOME\\fB/keywright\\fR\n"
    "(by default \\fI~/.local/share/keywright\\fR).\n"
    ".TP\n"
    ".B TERM\n"
    "The terminal type, which must be able to move the cursor.\n";

// Some lines are short because roff wants a sentence to end its line; when the page is formatted
// the lines are filled again. .BR sets its arguments in bold and roman by turns and joins them
// without a blank, so the comma after \-\-layout is roman and touches the option.
constexpr const char* KeywrightLayout =
    "A class learns the keys of one keyboard layout: QWERTY, Dvorak or Colemak.\n"
    "The order in which\n"
    "new keys come, the keyboard picture, the first lessons, the drills and the keys the help\n"
    "screens name all follow it; the help text in this page names QWERTY's keys.\n"
    "The help of\n"
    "the Lessons Menu and of the instructor's Main Menu says which layout the class learns, and\n"
    "so does\n"
    ".B keywright \\-\\-help\n"
    "in the class's folder.\n"
    ".PP\n"
    "A class learns QWERTY unless\n"
    ".BR keywright-install (1)\n"
    "was given another with\n"
    ".BR \\-\\-layout ,\n"
    "which also changes it later.\n"
    "The students' results are kept by character, so every key's\n"
    "history stays right through a change, but the lessons of every student start again from the\n"
    "home keys.\n";

// The sections appear on the page in this order. The number in the type has to match the entries:
// a larger one would still compile and leave a null heading at the end for man_page to append.
// FILES has both a topic and a text, so the help's words come first and FolderFiles, which begins
// with .PP, starts a new paragraph after them.
constexpr std::array<Section, 13> KeywrightSections = {{
    {"DESCRIPTION", HELP_INTRODUCTION},
    {"OPTIONS", std::nullopt, KeywrightOptions},
    {"MAIN MENU", HELP_MAIN_MENU},
    {"LESSONS MENU", HELP_LESSONS_MENU},
    {"TESTS MENU", HELP_TESTS_MENU},
    {"REPORTS MENU", HELP_REPORTS_MENU},
    {"OPTIONS MENU", HELP_OPTIONS_MENU},
    {"GAME MENU", HELP_GAME_MENU},
    {"INSTRUCTOR MODE", HELP_INSTRUCTOR_MAIN_MENU},
    {"INSTRUCTOR REPORTS MENU", HELP_INSTRUCTOR_REPORTS_MENU},
    {"KEYBOARD LAYOUT", std::nullopt, KeywrightLayout},
    {"FILES", HELP_FILES, FolderFiles},
    {"ENVIRONMENT", std::nullopt, KeywrightEnvironment},
}};

// These follow the ENVIRONMENT section that closes InstallHead. All three entries also stand in
// KeywrightSections, so a change to FolderFiles or to one of these help topics shows on both
// pages.
constexpr std::array<Section, 3> InstallSections = {{
    {"FILES", HELP_FILES, FolderFiles},
    {"INSTRUCTOR MODE", HELP_INSTRUCTOR_MAIN_MENU},
    {"INSTRUCTOR REPORTS MENU", HELP_INSTRUCTOR_REPORTS_MENU},
}};

// .TH has to come before the text, since it sets the page's title and manual section; its empty
// third argument holds the place of the date. The NAME line keeps the form "name \- description",
// which whatis and apropos index. Each .br puts the next way of calling the program on a line of
// its own.
constexpr const char* KeywrightHead =
    ".TH KEYWRIGHT 1 \"\" \"Keywright IV\" \"User Commands\"\n"
    ".SH NAME\n"
    "keywright \\- a full-screen typing trainer\n"
    ".SH SYNOPSIS\n"
    ".B keywright\n"
    "[\\fB\\-B\\fR] [\\fIpassword\\fR]\n"
    ".br\n"
    ".B keywright\n"
    "\\fB\\-i\\fR | \\fB\\-Bi\\fR\n"
    ".br\n"
    ".B keywright\n"
    "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n";

// .BR joins its arguments, so "keywright-install (1)" prints as keywright-install(1), with the
// name bold and the number roman, although a blank parts them here.
constexpr const char* KeywrightTail =
    ".SH \"SEE ALSO\"\n"
    ".BR keywright-install (1),\n"
    ".BR keywright-export (1)\n";

// Holds whole sections, from DESCRIPTION to ENVIRONMENT, not just the title and synopsis, so
// InstallSections adds only what comes after them. In the .BI line the quotes around " name" keep
// its leading blank; without them the option and its value would print as one word. The exit
// statuses repeat those install.h gives for run_install and have to change with them.
constexpr const char* InstallHead =
    ".TH KEYWRIGHT-INSTALL 1 \"\" \"Keywright IV\" \"User Commands\"\n"
    ".SH NAME\n"
    "keywright-install \\- make a Keywright IV installation\n"
    ".SH SYNOPSIS\n"
    ".B keywright-install\n"
    "[\\fB\\-\\-layout\\fR \\fBqwerty\\fR|\\fBdvorak\\fR|\\fBcolemak\\fR] [\\fB\\-\\-yes\\fR]\n"
    ".I directory\n"
    ".br\n"
    ".B keywright-install\n"
    "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n"
    ".SH DESCRIPTION\n"
    "Makes the directory when it does not exist and puts into it what a class needs: an empty\n"
    "history file, the help file, the initial test and the sample tests.\n"
    "A file already there is never replaced, so the command can be run again on an\n"
    "installation to put back a missing file.\n"
    "Keywright IV is then started with that directory as the current directory.\n"
    ".SH OPTIONS\n"
    ".TP\n"
    ".BI \\-\\-layout \" name\"\n"
    "The keyboard layout the class learns:\n"
    ".BR qwerty ,\n"
    ".B dvorak\n"
    "or\n"
    ".BR colemak .\n"
    "Without this option a new class learns QWERTY and an existing one keeps its layout.\n"
    "A class that learns QWERTY has no layout file; any other choice is kept in\n"
    ".B KWJ.LAY\n"
    "beside the history file.\n"
    "When the class has students, a change asks first (the question wants a terminal):\n"
    "every student's lessons then start again from the home keys, with the key level, the letter\n"
    "level and the capitals of a new student, while what each of them typed on every key, the\n"
    "results and the settings are kept.\n"
    "The history file is saved as the trainer saves it,\n"
    "through a complete copy that replaces it, and the layout file after it.\n"
    "Nothing changes while the trainer runs in the folder.\n"
    "A folder made before there was a choice keeps its help file, which names QWERTY's keys in\n"
    "letters; the installer says so when the layout changes, and removing\n"
    ".B KW.HLP\n"
    "and running it again puts in one that names the layout's keys.\n"
    ".TP\n"
    ".B \\-\\-yes\n"
    "Changes the layout of a class with students without asking, as a script must.\n"
    ".TP\n"
    ".B \\-\\-help\n"
    "Prints the usage and exits.\n"
    ".TP\n"
    ".B \\-\\-version\n"
    "Prints the version and exits.\n"
    ".SH \"EXIT STATUS\"\n"
    ".TP\n"
    ".B 0\n"
    "The folder is complete and learns the chosen layout.\n"
    ".TP\n"
    ".B 1\n"
    "A file could not be made or saved, the layout was not changed (the question was answered\n"
    "no, there was no terminal to ask at and no \\fB\\-\\-yes\\fR, the trainer was running, or the\n"
    "history file could not be read whole); the reason goes to standard error.\n"
    ".TP\n"
    ".B 2\n"
    "A wrong argument.\n"
    ".SH ENVIRONMENT\n"
    ".TP\n"
    ".B KEYWRIGHT_INSTRUCTOR_PASSWORD\n"
    "The instructor password of a new history file, 1 to 5 characters.\n"
    "Without it a password is made up and printed once.\n";

// Comes straight after a section that ends in a help topic, so it relies on append_topic having
// closed the topic's last line.
constexpr const char* InstallTail =
    ".SH \"SEE ALSO\"\n"
    ".BR keywright (1),\n"
    ".BR keywright-export (1)\n";

// Stops at the synopsis, unlike InstallHead: here the description, options and exit status are
// entries of ExportSections.
constexpr const char* ExportHead =
    ".TH KEYWRIGHT-EXPORT 1 \"\" \"Keywright IV\" \"User Commands\"\n"
    ".SH NAME\n"
    "keywright-export \\- the results of a Keywright IV class as CSV\n"
    ".SH SYNOPSIS\n"
    ".B keywright-export\n"
    "[\\fB\\-\\-keys\\fR | \\fB\\-\\-log\\fR | \\fB\\-\\-html\\fR] [\\fIdirectory\\fR]\n"
    ".br\n"
    ".B keywright-export\n"
    "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n";

// A column's name stands on a .B line when words follow it and on a .BR line when a comma must
// touch it. The columns are written out by hand in the order of the row, and nothing here checks
// them against the export, so a column added or moved there has to be changed here too.
constexpr const char* ExportDescription =
    "Writes the stored results of every registered student in the history file\n"
    ".B KWJ.HIS\n"
    "of the class folder\n"
    ".I directory\n"
    "(by default the current directory) to standard output as comma-separated values for a\n"
    "spreadsheet: a header row, fields quoted with doubled quotes where they need it, and lines\n"
    "ending in CR LF.\n"
    ".PP\n"
    "There is one row per student and stored result, with the columns\n"
    ".BR name ,\n"
    ".B slot\n"
    "(0 to 3 generated tests, 4 to 7 disk tests, newest first; 8 this session, 9 all saved\n"
    "lessons),\n"
    ".BR label ,\n"
    ".B date\n"
    "(YYYY-MM-DD),\n"
    ".B minutes\n"
    "of typing,\n"
    ".BR correct ,\n"
    ".BR errors ,\n"
    ".BR lines ,\n"
    ".BR wpm ,\n"
    ".BR accuracy_pct ,\n"
    ".BR letter_wpm ,\n"
    ".BR number_wpm ,\n"
    ".B symbol_wpm\n"
    "and\n"
    ".B keys_above_goal\n"
    "(how many keys reach the student's speed goal).\n"
    "A measure with no typing time behind it is left empty.\n"
    ".PP\n"
    "The command only reads the history file and the session log\n"
    ".BR KWJ.LOG :\n"
    "it writes nothing, takes no lock and may run while the trainer is in use.\n";

// The \-\-log entry gives its figures "from minutes to keys_above_goal as above", which holds only
// while DESCRIPTION comes earlier on the page and lists those columns in that order.
constexpr const char* ExportOptions =
    ".TP\n"
    ".B \\-\\-keys\n"
    "After each student's results, one row per key, with\n"
    ".B slot\n"
    "set to\n"
    ".BR key ,\n"
    "the key in\n"
    ".BR label ,\n"
    "and the key's typing time, counts, speed and accuracy from the student's history.\n"
    ".TP\n"
    ".B \\-\\-log\n"
    "Writes the session log instead: a row per saved session, per test taken in it and per\n"
    "password change or removal in instructor mode, the old part\n"
    ".B KWJ.LOG.1\n"
    "first when there is one, with the columns\n"
    ".BR date ,\n"
    ".BR event ,\n"
    ".BR name ,\n"
    ".BR registered ,\n"
    ".BR label ,\n"
    "the figures from\n"
    ".B minutes\n"
    "to\n"
    ".B keys_above_goal\n"
    "as above,\n"
    ".BR keys_learnt ,\n"
    ".B speed_goal\n"
    "and\n"
    ".BR practice_goal_hours .\n"
    "A line cut short by a crash or otherwise damaged is left out and counted on standard error.\n"
    ".TP\n"
    ".B \\-\\-html\n"
    "Writes the class report instead: one web page, with nothing to fetch and no script, that a\n"
    "browser shows and prints. It has an overview of the class with each student's practice in\n"
    "the last four weeks, a grid of every student's speed and accuracy on each key, and for each\n"
    "student a chart of speed and accuracy by date, the results table of the progress report, the\n"
    "keys drawn on the keyboard shaded by speed against the speed goal, and the keys to work on.\n"
    ".TP\n"
    ".B \\-\\-help\n"
    "Prints the usage and exits.\n"
    ".TP\n"
    ".B \\-\\-version\n"
    "Prints the version and exits.\n";

// Has no heading of its own, since man_page writes it from ExportSections; the same section of the
// install page carries its .SH line inside InstallHead.
constexpr const char* ExportStatus =
    ".TP\n"
    ".B 0\n"
    "The whole export was written.\n"
    ".TP\n"
    ".B 1\n"
    "The history file is missing, of the wrong size or damaged, the session log cannot be read\n"
    "or does not begin with its header row, or the output could not be\n"
    "written; a message goes to standard error and nothing to standard output.\n"
    ".TP\n"
    ".B 2\n"
    "A wrong argument.\n";

// No entry has a topic, so making this page never opens the help file. DESCRIPTION must stay ahead
// of OPTIONS, which refers back to its columns.
constexpr std::array<Section, 3> ExportSections = {{
    {"DESCRIPTION", std::nullopt, ExportDescription},
    {"OPTIONS", std::nullopt, ExportOptions},
    {"EXIT STATUS", std::nullopt, ExportStatus},
}};

// Each page's tail names the other two pages, so a further page would need a line in all of them.
constexpr const char* ExportTail =
    ".SH \"SEE ALSO\"\n"
    ".BR keywright (1),\n"
    ".BR keywright-install (1)\n";

// A word as roff prints it: backslashes escaped, an option's dash a minus,
// and a dot or quote that would begin a line kept from being a request.
void append_word(std::string& page, std::string_view word, bool line_start) {
    // \& prints nothing but takes the first place on the line. Without it a line beginning with
    // ".tst" would be read as an unknown request and the words on it lost; with it the page gets
    // "\&.tst". The word must have at least one character, as front() needs one.
    if (line_start && (word.front() == '.' || word.front() == '\'')) page += "\\&";
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '\\') {
            // A bare backslash would start an escape and take the next characters with it; \e
            // prints the backslash itself, so A\B is written as A\eB.
            page += "\\e";
        } else if (c == '-' && i == 0) {
            // Only a dash that begins the word is changed: -B becomes \-B, while the hyphen inside
            // full-screen stays a hyphen.
            page += "\\-";
        } else {
            page += c;
        }
    }
}

// The topic's paragraphs; false when the help file cannot be read.
bool append_topic(std::string& page, const Files& files, HelpTopic topic) {
    const auto offset = help_topic_offset(files, topic);
    TextReader reader;
    // The offset is tested first because open dereferences it. By now man_page has already added
    // the section's heading, so after a false the page is incomplete and has to be dropped.
    if (!offset || !reader.open(files, HELP_FILE_NAME, *offset)) return false;
    reader.help_markers_on = true;
    // A manual page is read where no class is: it names QWERTY's keys, and
    // says so where the help names the class's layout.
    reader.help_layout_title = "QWERTY, unless keywright-install chose another";
    TextGenState state;
    // True while nothing has been written on the current line, as just after the .SH line, so the
    // first word gets neither a blank nor a new line before it.
    bool line_start = true;
    // Tells whether the previous word ended in a sentence mark. It is kept for the next round
    // because the blanks that decide the matter are known only when the next word is read.
    bool sentence_end = false;
    for (;;) {
        int spaces = 0;
        const FileToken got = reader.next_file_word(state, spaces);
        if (got == FileToken::PARAGRAPH_MARK) {
            // .PP works only at the start of a line, so a line with words on it is closed first.
            // Two marks in a row give two .PP lines and no empty line between them.
            if (!line_start) page += "\n";
            page += ".PP\n";
            // sentence_end can keep its old value: it is not looked at while line_start is true,
            // and the next word sets it again.
            line_start = true;
            continue;
        }
        // Any token other than a word or a paragraph mark ends the topic, and the function still
        // reports success.
        if (got != FileToken::WORD) break;
        // Two blanks after a full stop end a sentence: roff wants it to end
        // the line too, and puts in the wider space itself.
        if (!line_start) {
            // In "Press Esc.  Then" two blanks follow the full stop, so "Then" starts a new line;
            // in "e.g. this" there is one, so "this" stays on the line after a single blank.
            // Longer runs of blanks inside a sentence also shrink to one. The new value goes on to
            // append_word, which must know whether the word begins a line.
            line_start = sentence_end && spaces >= 2;
            page += line_start ? '\n' : ' ';
        }
        const std::string_view word = state.word_buffer.view();
        append_word(page, word, line_start);
        const char last = word.back();
        // Only the very last character is looked at, so a word ending in a stop and a closing
        // bracket does not count as a sentence's end, and the next word stays on the same line.
        sentence_end = last == '.' || last == '!' || last == '?' || last == ':';
        line_start = false;
    }
    // A topic that ends in a word leaves its line open, while one that ends in a paragraph mark
    // does not. Closing it lets the section's own text or the next .SH begin a line.
    if (!line_start) page += "\n";
    return true;
}

// Builds the page in one string: the head, then for each section its heading, topic and text, then
// the tail. N is taken from the table, so tables of different lengths share this code. One topic
// that cannot be read gives no page at all rather than one with a gap, and write_page in
// man_main.cpp then returns before it opens the output file.
template <std::size_t N>
std::optional<std::string> man_page(const Files& files, const char* head,
                                    const std::array<Section, N>& sections, const char* tail) {
    std::string page = head;
    for (const Section& section : sections) {
        page += ".SH \"";
        page += section.heading;
        page += "\"\n";
        if (section.topic && !append_topic(page, files, *section.topic)) return std::nullopt;
        // Sections with only a topic have a null text, and appending a null pointer to a string is
        // undefined.
        if (section.text != nullptr) page += section.text;
    }
    page += tail;
    return page;
}

}  // namespace

// Ten of its thirteen sections take their words from the help file, so this page depends on that
// file the most.
std::optional<std::string> keywright_man_page(const Files& files) {
    return man_page(files, KeywrightHead, KeywrightSections, KeywrightTail);
}

// Needs three help topics, so it too gives nothing when the help file cannot be read, although its
// description and options are built in.
std::optional<std::string> install_man_page(const Files& files) {
    return man_page(files, InstallHead, InstallSections, InstallTail);
}

// Passes files on only because man_page takes it; with no topics to read, the result always holds
// a page.
std::optional<std::string> export_man_page(const Files& files) {
    return man_page(files, ExportHead, ExportSections, ExportTail);
}

}  // namespace kw
