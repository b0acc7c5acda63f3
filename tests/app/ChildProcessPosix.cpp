/*
 * Starts the running executable again with posix_spawn, blocks until that child ends and hands
 * back its exit code; a failed spawn or wait, or a child ended by a signal, gives -1.
 */
#include "ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

extern char** environ;

std::string thisProgram()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating zero, so the length it returns bounds the string.
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

int runChild(const std::vector<std::string>& args)
{
    std::string program = thisProgram();
    std::vector<char*> argv{program.data()};
    // argv points into these strings, so they must stay unchanged until the spawn.
    std::vector<std::string> copies(args);
    for (auto& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
