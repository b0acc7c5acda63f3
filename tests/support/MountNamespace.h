#pragma once
// Linux only: a test body run as root in a mount namespace of its own, whose mounts nobody
// else sees and which go with it. The body runs in a forked child (GoogleTest's checks do
// not work there): it answers what happened, and the test reports it.
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

struct NamespaceOutcome {
    enum Kind : char { Passed = 'p', Skipped = 's', Failed = 'f' } kind = Passed;
    std::string message;

    static NamespaceOutcome skip(std::string why) { return {Skipped, std::move(why)}; }
    static NamespaceOutcome fail(std::string what) { return {Failed, std::move(what)}; }
    // The text of the last system error, for messages.
    static std::string error() { return std::strerror(errno); }
};

// Skipped when not root or when the system refuses a namespace (a container without
// CAP_SYS_ADMIN); otherwise what the body answered, or a failure when it crashed.
inline NamespaceOutcome inPrivateMountNamespace(const std::function<NamespaceOutcome()>& body)
{
    if (::geteuid() != 0)
        return NamespaceOutcome::skip("needs root for a mount namespace of its own");
    int channel[2];
    if (::pipe(channel) != 0)
        return NamespaceOutcome::fail("pipe: " + NamespaceOutcome::error());
    pid_t child = ::fork();
    if (child < 0)
        return NamespaceOutcome::fail("fork: " + NamespaceOutcome::error());
    if (child == 0) {
        ::close(channel[0]);
        NamespaceOutcome outcome;
        if (::unshare(CLONE_NEWNS) != 0)
            outcome = NamespaceOutcome::skip("unshare(CLONE_NEWNS) refused: " + NamespaceOutcome::error());
        else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            outcome = NamespaceOutcome::skip("cannot make the mounts private: " + NamespaceOutcome::error());
        else {
            try {
                outcome = body();
            } catch (const std::exception& e) {
                outcome = NamespaceOutcome::fail(std::string("exception: ") + e.what());
            }
        }
        std::string answer = static_cast<char>(outcome.kind) + outcome.message;
        for (std::size_t done = 0; done < answer.size();) {
            ssize_t n = ::write(channel[1], answer.data() + done, answer.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0); // no destructors of the parent's objects, no GoogleTest teardown
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (answer.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return NamespaceOutcome::fail("the child in the namespace ended without an answer (status "
                                      + std::to_string(status) + ")");
    return {static_cast<NamespaceOutcome::Kind>(answer[0]), answer.substr(1)};
}
