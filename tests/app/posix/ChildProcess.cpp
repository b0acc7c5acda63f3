/*
 * Starts this test program again as a child process, either waited for to its end by runChild or
 * kept running under a RunningChild that can signal it, wait a limited time for it and kill it.
 * Both share one spawn helper. A positive m_pid means a child that has not been collected yet, and
 * the RunningChild methods do nothing without one.
 */
#include "../ChildProcess.h"
#include "../RunningChild.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <thread>

extern char** environ;

std::string thisProgram()
{
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

namespace {

// This test program started again with `args`; 0 when it cannot be.
pid_t spawnThisProgram(const std::vector<std::string>& args)
{
    std::string program = thisProgram();
    std::vector<char*> argv{program.data()};
    // argv needs writable pointers; they point into these copies, which must stay unchanged until
    // the spawn is done.
    std::vector<std::string> copies(args);
    for (auto& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

} // namespace

int runChild(const std::vector<std::string>& args)
{
    pid_t pid = spawnThisProgram(args);
    if (pid == 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    // A child ended by a signal gives -1, the same as one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunningChild::RunningChild(const std::vector<std::string>& args)
{
    if (pid_t pid = spawnThisProgram(args))
        m_pid = pid;
}

RunningChild::~RunningChild()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        // Collects the killed child, which would otherwise stay a zombie.
        waitpid(m_pid, nullptr, 0);
    }
}

void RunningChild::signal(int number)
{
    if (m_pid > 0)
        kill(m_pid, number);
}

bool RunningChild::exited(int seconds, int& code)
{
    if (m_pid <= 0)
        return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        // On a timeout m_pid is kept, so the caller can ask again and the destructor still ends
        // the child.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Once collected, the number may be given to another process, so it must not be signalled or
    // killed any more.
    m_pid = -1;
    if (!WIFEXITED(status))
        return false;
    code = WEXITSTATUS(status);
    return true;
}
