/*
 * Runs a test body in a forked child and carries the string it returns back to the parent through
 * a pipe, so limits or identities changed by the body die with the child. The parent reads to the
 * end of the pipe before it reaps the child. Running as another user wraps the body in the
 * identity switch and goes the same way.
 */
#include "support/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kw::test {

bool ChildResult::ended_normally() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

ChildResult run_in_child(const std::function<std::string()>& body) {
    ChildResult result;
    int out[2];
    if (::pipe(out) != 0) return {"no pipe", -1};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        const std::string text = body();
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::write(out[1], text.data() + sent, text.size() - sent);
            if (n <= 0) ::_exit(2);
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    char buffer[512];
    // Reading comes before waitpid: a child with more output than the pipe holds would otherwise
    // block in write and never exit.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    if (pid < 0 || ::waitpid(pid, &result.status, 0) != pid) result.status = -1;
    return result;
}

ChildResult run_as_user(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                        const std::function<std::string()>& body) {
    return run_in_child([&]() -> std::string {
        // The groups go first, since setuid gives up the privilege that the other two calls need.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
            ::setuid(uid) != 0)
            return "cannot become the other user";
        return body();
    });
}

}  // namespace kw::test
