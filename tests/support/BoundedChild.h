#pragma once
// Runs a piece of a test in a child process with bounds on its time and memory, so
// that a call that would hang or eat memory ends as a failed check, not a stuck test run.
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bounded_child {

struct ChildEnd {
    bool finished = false; // false: killed after the time allowed, or crashed
    std::string text;      // what `run` returned; otherwise how it ended
};

inline ChildEnd inChild(const std::function<std::string()>& run, int seconds = 5)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {false, "no pipe"};
    pid_t child = fork();
    if (child < 0)
        return {false, "no fork"};
    if (child == 0) {
        close(pipeEnds[0]);
        struct rlimit memory {
            rlim_t(1) << 30, rlim_t(1) << 30
        };
        setrlimit(RLIMIT_AS, &memory);
        std::string text = run();
        if (write(pipeEnds[1], text.data(), text.size()) < 0)
            _exit(2);
        _exit(0);
    }
    close(pipeEnds[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            close(pipeEnds[0]);
            return {false, "still running after " + std::to_string(seconds) + " s"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    close(pipeEnds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, "crashed (status " + std::to_string(status) + ")"};
    return {true, text};
}

} // namespace bounded_child
