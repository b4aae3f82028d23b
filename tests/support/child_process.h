// Running part of a test in a child process: under a resource limit, or as
// another user, where the change must not reach the test run itself.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace kw::test {

struct ChildResult {
    std::string output;  // what the body returned
    int status = 0;      // as waitpid gives it
    bool ended_normally() const;
};

// Runs body in a forked child and hands back what it returned. The child
// ends with _exit, so that nothing of the parent's run happens twice.
ChildResult run_in_child(const std::function<std::string()>& body);

// The same as a user who is not root: uid with the primary group gid and
// the supplementary groups. Only the superuser can do this; the body's
// output starts with "cannot become" when the switch failed.
ChildResult run_as_user(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                        const std::function<std::string()>& body);

}  // namespace kw::test
