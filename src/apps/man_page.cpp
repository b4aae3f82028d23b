// Turning help topics into manual sections: the words as the help screens
// read them, a paragraph for each paragraph mark, a new line after each
// sentence as roff wants it, and roff's special characters escaped.
#include "apps/man_page.h"

#include <array>
#include <string_view>

#include "platform/files.h"
#include "shell/help_topics.h"
#include "shell/startup.h"
#include "textgen/text_gen_state.h"
#include "textgen/text_reader.h"

namespace kw {
namespace {

// A section holds a help topic, or a text of the page's own.
struct Section {
    const char* heading;
    HelpTopic topic;
    const char* text = nullptr;
};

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

constexpr std::array<Section, 10> KeywrightSections = {{
    {"DESCRIPTION", HELP_INTRODUCTION},
    {"OPTIONS", HELP_INTRODUCTION, KeywrightOptions},
    {"MAIN MENU", HELP_MAIN_MENU},
    {"LESSONS MENU", HELP_LESSONS_MENU},
    {"TESTS MENU", HELP_TESTS_MENU},
    {"REPORTS MENU", HELP_REPORTS_MENU},
    {"OPTIONS MENU", HELP_OPTIONS_MENU},
    {"GAME MENU", HELP_GAME_MENU},
    {"INSTRUCTOR MODE", HELP_INSTRUCTOR_MAIN_MENU},
    {"INSTRUCTOR REPORTS MENU", HELP_INSTRUCTOR_REPORTS_MENU},
}};

constexpr std::array<Section, 3> InstallSections = {{
    {"FILES", HELP_FILES},
    {"INSTRUCTOR MODE", HELP_INSTRUCTOR_MAIN_MENU},
    {"INSTRUCTOR REPORTS MENU", HELP_INSTRUCTOR_REPORTS_MENU},
}};

constexpr const char* KeywrightHead =
    ".TH KEYWRIGHT 1 \"\" \"Keywright IV\" \"User Commands\"\n"
    ".SH NAME\n"
    "keywright \\- a full-screen typing trainer\n"
    ".SH SYNOPSIS\n"
    ".B keywright\n"
    "[\\fB\\-B\\fR] [\\fIpassword\\fR]\n"
    ".br\n"
    ".B keywright \\-i\n";

constexpr const char* KeywrightTail =
    ".SH \"SEE ALSO\"\n"
    ".BR keywright-install (1)\n";

constexpr const char* InstallHead =
    ".TH KEYWRIGHT-INSTALL 1 \"\" \"Keywright IV\" \"User Commands\"\n"
    ".SH NAME\n"
    "keywright-install \\- make a Keywright IV installation\n"
    ".SH SYNOPSIS\n"
    ".B keywright-install\n"
    ".I directory\n"
    ".SH DESCRIPTION\n"
    "Makes the directory when it does not exist and puts into it what a class needs: an empty\n"
    "history file, the help file, the initial test and the sample tests.\n"
    "A file already there is never replaced, so the command can be run again on an\n"
    "installation to put back a missing file.\n"
    "Keywright IV is then started with that directory as the current directory.\n"
    ".SH ENVIRONMENT\n"
    ".TP\n"
    ".B KEYWRIGHT_INSTRUCTOR_PASSWORD\n"
    "The instructor password of a new history file, 1 to 5 characters.\n"
    "Without it a password is made up and printed once.\n";

constexpr const char* InstallTail =
    ".SH \"SEE ALSO\"\n"
    ".BR keywright (1)\n";

// A word as roff prints it: backslashes escaped, an option's dash a minus,
// and a dot or quote that would begin a line kept from being a request.
void append_word(std::string& page, std::string_view word, bool line_start) {
    if (line_start && (word.front() == '.' || word.front() == '\'')) page += "\\&";
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '\\') {
            page += "\\e";
        } else if (c == '-' && i == 0) {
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
    if (!offset || !reader.open(files, HELP_FILE_NAME, *offset)) return false;
    reader.help_markers_on = true;
    TextGenState state;
    bool line_start = true;
    bool sentence_end = false;
    for (;;) {
        int spaces = 0;
        const int got = reader.next_file_word(state, spaces);
        if (got == '@') {
            if (!line_start) page += "\n";
            page += ".PP\n";
            line_start = true;
            continue;
        }
        if (got != 0) break;
        // Two blanks after a full stop end a sentence: roff wants it to end
        // the line too, and puts in the wider space itself.
        if (!line_start) {
            line_start = sentence_end && spaces >= 2;
            page += line_start ? '\n' : ' ';
        }
        const std::string_view word = state.word_buffer.view();
        append_word(page, word, line_start);
        const char last = word.back();
        sentence_end = last == '.' || last == '!' || last == '?' || last == ':';
        line_start = false;
    }
    if (!line_start) page += "\n";
    return true;
}

template <std::size_t N>
std::optional<std::string> man_page(const Files& files, const char* head,
                                    const std::array<Section, N>& sections, const char* tail) {
    std::string page = head;
    for (const Section& section : sections) {
        page += ".SH \"";
        page += section.heading;
        page += "\"\n";
        if (section.text != nullptr) {
            page += section.text;
        } else if (!append_topic(page, files, section.topic)) {
            return std::nullopt;
        }
    }
    page += tail;
    return page;
}

}  // namespace

std::optional<std::string> keywright_man_page(const Files& files) {
    return man_page(files, KeywrightHead, KeywrightSections, KeywrightTail);
}

std::optional<std::string> install_man_page(const Files& files) {
    return man_page(files, InstallHead, InstallSections, InstallTail);
}

}  // namespace kw
