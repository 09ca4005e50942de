// A step of a test done as another user: the tests of shared folders, run
// as root, act as the user "nobody" in a child process.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velkaspor::testing {

// Makes the calling process the user "nobody", with that user's groups
// alone (none of root's); false when it cannot.
inline bool become_another_user() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
           ::setuid(nobody->pw_uid) == 0;
}

// Runs WHAT in a child process as the user "nobody"; true when it ended
// well (WHAT ends the child with a status other than 0 to say it failed).
template <typename F>
bool as_another_user(F what) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!become_another_user()) ::_exit(2);
        what();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace velkaspor::testing
