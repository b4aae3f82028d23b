// The installer's work, apart from its command line.
#include "apps/install.h"

#include <cctype>

#include "apps/installed_files.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "records/history_file.h"
#include "records/password.h"
#include "records/session_log.h"
#include "textgen/test_file_cipher.h"

namespace kw {
namespace {

// Letters and digits that cannot be mistaken for one another.
constexpr const char* PasswordAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

bool printable(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126) return false;
    }
    return true;
}

}  // namespace

InstallReport install_into(Files& dir, const std::optional<std::string>& password) {
    InstallReport report;
    if (dir.exists(HISTORY_FILE_NAME)) {
        report.lines.push_back(std::string(HISTORY_FILE_NAME) + " kept as it was");
    } else {
        std::string chosen;
        if (password) {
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
        if (dir.exists(file.name)) {
            report.lines.push_back(std::string(file.name) + " kept as it was");
            continue;
        }
        std::vector<std::uint8_t> bytes(file.data, file.data + file.size);
        if (file.encrypt) {
            auto encrypted = encrypt_test_text(bytes);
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

}  // namespace kw
