// The installer's work, apart from its command line.
#include "apps/install.h"

#include <algorithm>
#include <cctype>

#include "apps/installed_files.h"
#include "base/layout.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "records/history_file.h"
#include "records/history_store.h"
#include "records/layout_file.h"
#include "records/password.h"
#include "records/session_log.h"
#include "shell/startup.h"
#include "textgen/test_file_cipher.h"

namespace kw {
namespace {

// Letters and digits that cannot be mistaken for one another.
constexpr const char* PasswordAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Accepts the codes 33 to 126, so a blank (32) is refused. The cast makes a byte such as 0xE9
// compare as 233 whether or not char is signed. Empty text passes, so the caller tests for that
// itself.
bool printable(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126) return false;
    }
    return true;
}

// A help file from before the choice of layout names QWERTY's keys in
// letters, where today's names a key by its place in the layout's order
// (a back-quote and two digits). The installer keeps a file that is there.
bool names_only_qwerty_keys(const Files& dir) {
    constexpr std::size_t MAX_HELP_BYTES = 1 << 20;
    const auto help = dir.read_file(HELP_FILE_NAME, MAX_HELP_BYTES);
    // A help file that cannot be read gives false, so it brings no notice. One back-quote anywhere
    // is enough to count the file as a newer one.
    return help && std::find(help->bytes.begin(), help->bytes.end(), '`') == help->bytes.end();
}

// "1 student", "2 students".
std::string students_text(int count) {
    return std::to_string(count) + (count == 1 ? " student" : " students");
}

// "1 student's lessons", "2 students' lessons".
std::string lessons_text(int count) {
    return students_text(count) + (count == 1 ? "'s lessons" : "' lessons");
}

}  // namespace

// Makes the history file, the session log and the installed files in that order, leaving alone
// each one that exists. The first failure ends the run with ok false and its message as the last
// line. Files made before it stay, so a later run keeps them and goes on with those still absent.
InstallReport install_into(Files& dir, const std::optional<std::string>& password) {
    InstallReport report;
    // The password matters only when the history file is about to be made. With a history file in
    // place, a given password is neither checked nor used, and none is generated.
    if (dir.exists(HISTORY_FILE_NAME)) {
        report.lines.push_back(std::string(HISTORY_FILE_NAME) + " kept as it was");
    } else {
        std::string chosen;
        if (password) {
            // The size is counted in bytes, not characters. The empty case needs its own test
            // because printable() accepts empty text.
            if (password->empty() || password->size() > PASSWORD_BYTES || !printable(*password)) {
                report.ok = false;
                report.lines.push_back(std::string(INSTRUCTOR_PASSWORD_VARIABLE) +
                                       " must be 1 to 5 letters, digits or signs, without blanks");
                return report;
            }
            chosen = *password;
        } else {
            chosen = random_text(PASSWORD_BYTES, PasswordAlphabet);
            report.generated_password = chosen;
        }
        const WriteResult written =
            dir.create_new(HISTORY_FILE_NAME, make_installed_history(chosen), false);
        if (!written.ok()) {
            report.ok = false;
            report.lines.push_back(written.message);
            return report;
        }
        report.lines.push_back(std::string(HISTORY_FILE_NAME) + " made");
    }
    if (dir.exists(SESSION_LOG_NAME)) {
        report.lines.push_back(std::string(SESSION_LOG_NAME) + " kept as it was");
    } else {
        // With the history file's permissions, so that whoever may save
        // the one may add to the other.
        const std::string text = empty_session_log();
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        const WriteResult written = dir.create_new(SESSION_LOG_NAME, bytes, false);
        if (!written.ok()) {
            report.ok = false;
            report.lines.push_back(written.message);
            return report;
        }
        report.lines.push_back(std::string(SESSION_LOG_NAME) + " made");
    }
    for (const InstalledFile& file : installed_files()) {
        // Only the name is looked at, not the contents, so an older file under the same name
        // stays. That is how change_layout can still meet an old help file.
        if (dir.exists(file.name)) {
            report.lines.push_back(std::string(file.name) + " kept as it was");
            continue;
        }
        std::vector<std::uint8_t> bytes(file.data, file.data + file.size);
        if (file.encrypt) {
            auto encrypted = encrypt_test_text(bytes);
            // No result means the text is too long. The run stops before this file is created, so
            // the plain text is not written in its place.
            if (!encrypted) {
                report.ok = false;
                report.lines.push_back(std::string(file.name) + " is too long to be encrypted");
                return report;
            }
            bytes = std::move(*encrypted);
        }
        const WriteResult written = dir.create_new(file.name, bytes, false);
        if (!written.ok()) {
            report.ok = false;
            report.lines.push_back(written.message);
            return report;
        }
        report.lines.push_back(std::string(file.name) + " made");
    }
    return report;
}

// Works out what a change to the chosen layout would take, without writing anything. If the class
// has the layout already, write_file is true only for a damaged layout file and no students are
// counted. Otherwise the history must be readable whole, and its students are counted for the
// question and the restart.
LayoutPlan plan_layout(const Files& dir, const Layout& chosen) {
    LayoutPlan plan;
    const LayoutChoice now = read_layout_file(dir);
    plan.current = now.layout;
    const bool damaged = !now.notice.empty();
    // QWERTY needs no file: an installation that never chose one stays as
    // every installation made before there was a choice, byte for byte.
    // A damaged file is written again with the choice.
    plan.write_file = plan.current != &chosen || damaged;
    if (plan.current == &chosen) return plan;
    const auto loaded = load_history(dir);
    if (!loaded || !loaded->whole) {
        // Clearing write_file makes a refused plan look like one with nothing to do, so a caller
        // has to test refusal as well, as choose_layout does.
        plan.write_file = false;
        plan.refusal = std::string(HISTORY_FILE_NAME) +
                       " cannot be read whole, so the lessons of its students cannot be put to the new "
                       "layout; nothing was changed";
        return plan;
    }
    plan.students_to_restart = count_students_in(loaded->image);
    return plan;
}

// Returns nothing when the work may go ahead and a message when it may not. UNAVAILABLE also lets
// it go ahead, so an empty result does not prove that a lock is held.
std::optional<std::string> hold_installation(Files& dir) {
    switch (dir.lock_installation(HISTORY_LOCK_NAME, HISTORY_FILE_NAME)) {
        case LockStatus::LOCKED:
        case LockStatus::UNAVAILABLE:
            return std::nullopt;
        case LockStatus::HELD_ELSEWHERE:
            return std::string("the trainer is running in this folder; end it first, then choose the layout");
        case LockStatus::UNSAFE:
            return std::string(HISTORY_LOCK_NAME) +
                   " is not a plain file (a folder or a link); remove it, then choose the layout";
    }
    return std::nullopt;
}

// Carries out a plan from plan_layout, which must have been made for the same folder and the same
// chosen layout. The lessons are restarted before the layout file is written, so when the history
// cannot be saved the function returns with the layout file untouched.
InstallReport change_layout(Files& dir, const Layout& chosen, const LayoutPlan& plan) {
    InstallReport report;
    if (!plan.refusal.empty()) {
        report.ok = false;
        report.lines.push_back(plan.refusal);
        return report;
    }
    if (plan.students_to_restart > 0) {
        const WriteResult saved = edit_history(dir, [](HistoryImage& image) {
            // Counted again from the image being edited, so the loop's bound fits the records at
            // hand and not the earlier plan.
            const int students = count_students_in(image);
            for (int slot = 0; slot < students; ++slot) restart_lessons(record_block(image, slot));
            return WriteResult{};
        });
        if (!saved.ok()) {
            report.ok = false;
            report.lines.push_back(saved.message + "; the layout was not changed");
            return report;
        }
        report.lines.push_back(lessons_text(plan.students_to_restart) +
                               " start again from the home keys; what they typed on each key is kept");
    }
    if (plan.write_file) {
        const WriteResult written = write_layout_file(dir, chosen);
        if (!written.ok()) {
            report.ok = false;
            report.lines.push_back(written.message);
            return report;
        }
    }
    report.lines.push_back("the class is taught on the " + std::string(chosen.title) + " layout");
    // The notice is advice and leaves ok as it is. QWERTY is left out because an old file's key
    // names are right for it.
    if (chosen.id != LayoutId::QWERTY && names_only_qwerty_keys(dir))
        report.lines.push_back(std::string(HELP_FILE_NAME) +
                               " is an older help file that names QWERTY's keys; remove it and run "
                               "keywright-install again for one that names the class's");
    return report;
}

namespace {

// run_install recognises this text by its "usage:" beginning and prints it without the program's
// name in front, so that beginning must stay.
constexpr const char* InstallUsage = "usage: keywright-install [--layout qwerty|dvorak|colemak] [--yes] DIRECTORY";

struct InstallArguments {
    std::string directory;
    const Layout* layout = nullptr;  // none: the layout stays as it is
    bool yes = false;                // no question before lessons start again
};

// The arguments, or the message for a wrong one.
std::optional<InstallArguments> parse_install_arguments(const std::vector<std::string>& args,
                                                        std::string& wrong) {
    InstallArguments parsed;
    bool have_directory = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--layout") {
            // Tested before the index moves on. With "--layout" as the sole argument, i is 0 and i
            // + 1 equals the size 1, so args[++i] would read past the end.
            if (i + 1 == args.size()) {
                wrong = "--layout needs a layout: qwerty, dvorak or colemak";
                return std::nullopt;
            }
            // Moving i here keeps the layout's name from being taken for the directory. For
            // "--layout dvorak CLASS", i goes from 0 to 1, and the loop goes on at 2 with CLASS.
            // If the option is repeated, the last one counts.
            parsed.layout = find_layout(args[++i]);
            if (parsed.layout == nullptr) {
                wrong = "there is no layout " + args[i] + "; choose qwerty, dvorak or colemak";
                return std::nullopt;
            }
        } else if (arg == "--yes") {
            parsed.yes = true;
        } else if (arg.starts_with("--") || have_directory) {
            wrong = InstallUsage;
            return std::nullopt;
        } else {
            parsed.directory = arg;
            have_directory = true;
        }
    }
    if (!have_directory) {
        wrong = InstallUsage;
        return std::nullopt;
    }
    return parsed;
}

// Chooses the layout once the installation's files are there; the exit
// status.
int choose_layout(Files& files, const InstallArguments& parsed, const InstallConsole& console) {
    const std::string& dir = parsed.directory;
    // The layout pointer must not be null here; run_install calls this function only when --layout
    // was given.
    const Layout& chosen = *parsed.layout;
    // A class that learns the layout already is left as it is, without so
    // much as a lock file; any other is looked at again under the lock.
    if (const LayoutPlan first = plan_layout(files, chosen); !first.write_file && first.refusal.empty()) {
        console.out(dir + ": the class is taught on the " + std::string(chosen.title) + " layout already");
        return 0;
    }
    if (const auto refusal = hold_installation(files)) {
        console.error("keywright-install: " + dir + ": " + *refusal);
        return 1;
    }
    // The plan is made afresh because the files may have changed between the first look and the
    // lock. Only this second plan is shown to the user and carried out. If it holds a refusal, no
    // students were counted, so the question is skipped and change_layout reports the refusal.
    const LayoutPlan plan = plan_layout(files, chosen);
    if (plan.students_to_restart > 0 && !parsed.yes) {
        const std::string students = students_text(plan.students_to_restart);
        const auto answer = console.ask(
            dir + " has " + students + ". On the " + std::string(chosen.title) +
            " layout their lessons start again from the home keys; what they typed on each key is kept. " +
            "Change the layout from " + std::string(plan.current->title) + " to " + std::string(chosen.title) +
            "? [y/N] ");
        // No answer at all differs from a no: it means the question could not be put, and the
        // message points to --yes. Both end with status 1 before anything is changed.
        if (!answer) {
            console.error("keywright-install: " + dir + " has " + students +
                          ", whose lessons would start again on the new layout; answer the question at a "
                          "terminal, or add --yes to change the layout without it. Nothing was changed.");
            return 1;
        }
        if (!*answer) {
            console.out(dir + ": nothing was changed; the class stays on the " + std::string(plan.current->title) +
                        " layout");
            return 1;
        }
    }
    const InstallReport report = change_layout(files, chosen, plan);
    // The report's ok decides for all its lines, so after a failure even the lines about steps
    // that succeeded go to the error output.
    for (const std::string& line : report.lines) {
        if (report.ok) {
            console.out(dir + ": " + line);
        } else {
            console.error("keywright-install: " + dir + ": " + line);
        }
    }
    return report.ok ? 0 : 1;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when a step fails or the change of layout is declined, and 0
// otherwise. The files are installed before the layout is chosen, because plan_layout reads the
// history file that install_into makes.
int run_install(const std::vector<std::string>& args, const std::optional<std::string>& password,
                const InstallConsole& console) {
    std::string wrong;
    const auto parsed = parse_install_arguments(args, wrong);
    if (!parsed) {
        console.error(wrong.starts_with("usage:") ? wrong : "keywright-install: " + wrong);
        return 2;
    }
    const std::string& dir = parsed->directory;
    if (!make_directories(dir)) {
        console.error("keywright-install: cannot make the directory " + dir);
        return 1;
    }
    Files files(dir);
    const InstallReport report = install_into(files, password);
    // Files kept as they were are not worth a line on every start.
    for (const std::string& line : report.lines) {
        // The filter relies on the exact words install_into uses; rewording them there would bring
        // these lines back.
        if (line.find("kept as it was") == std::string::npos) console.out(dir + ": " + line);
    }
    // Shown before ok is tested. If the history file was made and a later file failed, the next
    // run keeps that history file and generates no new password, so this is the one chance to see
    // it.
    if (report.generated_password) {
        console.out("The instructor password of this installation is " + *report.generated_password);
        console.out("Write it down: it is not shown again.");
    }
    if (!report.ok) return 1;
    return parsed->layout == nullptr ? 0 : choose_layout(files, *parsed, console);
}

}  // namespace kw
