// The page's entry: makes the installation in the browser's storage on
// first use, as keywright-install makes one, reads the start options the
// page chose and runs the program there. The page's teacher's files get the
// class's CSV as keywright-export makes it and a history file checked as the
// program checks one.
#include <optional>
#include <string>

#include "apps/class_export.h"
#include "apps/install.h"
#include "base/layout.h"
#include "platform/files.h"
#include "platform/web/web_machine.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {

// The layout the start options chose, for a class that has no students
// yet: a new one, or one where nobody's lessons would start again. A class
// with students keeps its layout, and the page says so.
void choose_layout(kw::Files& files) {
    const kw::Layout* chosen = kw::find_layout(kw::page_layout_name());
    if (chosen == nullptr) return;
    const kw::LayoutPlan plan = kw::plan_layout(files, *chosen);
    if (!plan.write_file) return;
    if (plan.students_to_restart > 0) {
        kw::show_page_notice("The class in this browser has students and learns the " +
                             std::string(plan.current->title) + " layout; it keeps it, since a change would start "
                             "every student's lessons again. The layout in the start options is for a class "
                             "without students.");
        return;
    }
    const kw::InstallReport changed = kw::change_layout(files, *chosen, plan);
    if (!changed.ok) {
        for (const std::string& line : changed.lines) kw::show_page_notice(line);
    }
}

void install_on_first_use(kw::Files& files) {
    const kw::InstallReport report = kw::install_into(files, std::nullopt);
    if (!report.ok) {
        for (const std::string& line : report.lines) kw::show_page_notice(line);
    }
    if (report.generated_password) {
        kw::show_page_notice("The instructor password of this installation is " + *report.generated_password +
                             ". Write it down: it is not shown again.");
    }
    if (report.ok) choose_layout(files);
}

kw::PageRequests teacher_requests() {
    kw::PageRequests requests;
    requests.class_csv = [](bool per_key, std::string& error) -> std::optional<std::string> {
        const kw::Files files(kw::PAGE_STORAGE_DIR);
        kw::ClassExport result = kw::export_class(files, per_key);
        if (!result.ok) {
            error = result.error;
            return std::nullopt;
        }
        return std::move(result.csv);
    };
    requests.history_fault = [](const std::string& directory) -> std::optional<std::string> {
        const kw::Files files(directory);
        kw::ClassExport result = kw::export_class(files, false);
        if (result.ok) return std::nullopt;
        return std::move(result.error);
    };
    return requests;
}

}  // namespace

int main() {
    auto machine = kw::make_web_machine();
    kw::Files files(kw::PAGE_STORAGE_DIR);
    kw::use_page_storage(files);
    // Answered from the start: making the installation waits for the storage.
    kw::serve_page_requests(teacher_requests());
    // Another tab that runs the program has made the installation; this one
    // only shows that it is running there.
    if (!files.hooks.held_elsewhere()) install_on_first_use(files);
    kw::Program program(machine->platform(), files);
    kw::run_program(program, kw::parse_command_line(kw::page_arguments()));
}
