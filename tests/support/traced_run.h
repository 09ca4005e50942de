// velkaspor-run started under our own tracer, so that a test can act at an
// exact moment of a run: when it enters its Nth system call of a kind (a
// write, a sync, a rename), the test kills it, interrupts it twice as a user
// at Ctrl+C does, or changes its files, and then lets it go on. The moments
// are those of the program's own calls, the same at every run.
#pragma once

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "support/another_user.h"
#include "support/temp_files.h"

namespace velkaspor::testing {

// What the test does when the run enters the chosen call.
enum class AtCall {
    go_on,            // the test's own action done, the run goes on
    kill,             // SIGKILL, as a crash or an impatient user does
    interrupt_twice,  // SIGINT, and another as soon as the first arrives
};

struct TracedRun {
    int status = -1;     // exit status; -1 when killed by a signal
    int signal = 0;      // the signal that ended it
    bool reached = false;  // the Nth call came
    std::string output;  // standard output and error
};

// The system calls that put a file's text on the disk and in place.
inline const std::set<long>& placing_calls() {
    static const std::set<long> calls = {SYS_pwrite64, SYS_ftruncate, SYS_fsync,     SYS_rename,
                                         SYS_renameat, SYS_renameat2, SYS_link, SYS_linkat,
                                         SYS_unlink,   SYS_unlinkat};
    return calls;
}

// Makes the calling process stop for its tracer at each of CALLS, and only
// there: a run stopped at every call of its own would be slow to trace.
inline bool trace_only(const std::set<long>& calls) {
    std::vector<sock_filter> filter;
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    size_t left = calls.size();
    for (const long call : calls) {
        --left;
        // On a match, over the other tests and the "allow" to the "trace".
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), static_cast<unsigned char>(left + 1), 0));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// velkaspor-run on CASE_PATH in FOLDER; at the entry of its Nth call among
// CALLS, ACTION runs and its answer is done. Given NOBODYS_DRIVER (a copy
// any user may start), the run is that copy's, as the user "nobody".
inline TracedRun run_traced(const std::filesystem::path& folder, const std::string& case_path,
                            const std::set<long>& calls, int nth, const std::function<AtCall(pid_t)>& action,
                            const std::string& nobodys_driver = {}) {
    const std::string driver = nobodys_driver.empty() ? std::string(VELKASPOR_RUN_BINARY) : nobodys_driver;
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("velkaspor-traced-" + std::to_string(::getpid()) + ".out");
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        if (!nobodys_driver.empty() && !become_another_user()) ::_exit(125);
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        // The leak check stops the world by tracing the threads, which a
        // traced process may not.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        if (!trace_only(calls)) ::_exit(126);
        ::execl(driver.c_str(), driver.c_str(), case_path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    TracedRun run;
    int status = 0;
    ::waitpid(child, &status, 0);  // stopped at the exec
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL);
    int seen = 0;
    bool second_interrupt_due = false;
    int deliver = 0;
    for (;;) {
        ::ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
        deliver = 0;
        if (::waitpid(child, &status, 0) < 0) break;
        if (WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
            break;
        }
        if (WIFSIGNALED(status)) {
            run.signal = WTERMSIG(status);
            break;
        }
        if (!WIFSTOPPED(status)) continue;
        if ((status >> 8) != (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            // A signal on its way to the run: it gets it.
            deliver = WSTOPSIG(status);
            if (deliver == SIGINT && second_interrupt_due) {
                second_interrupt_due = false;
                ::kill(child, SIGINT);  // waits, blocked, while the first is handled
            }
            continue;
        }
        if (run.reached || ++seen < nth) continue;
        run.reached = true;
        switch (action(child)) {
            case AtCall::go_on: break;
            case AtCall::kill: ::kill(child, SIGKILL); break;
            case AtCall::interrupt_twice:
                ::kill(child, SIGINT);
                second_interrupt_due = true;
                break;
        }
    }
    run.output = read_file(out.string());
    std::filesystem::remove(out);
    return run;
}

}  // namespace velkaspor::testing
