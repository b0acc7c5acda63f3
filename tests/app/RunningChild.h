#pragma once
// A run of this test program as a child process that the test acts on while it runs
// (Linux): signals sent to it, its end awaited with a bound.
#include <string>
#include <vector>

class RunningChild {
public:
    explicit RunningChild(const std::vector<std::string>& args); // thisProgram() args...
    ~RunningChild();                                             // a child still running is killed
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    bool started() const { return m_pid > 0; }
    void signal(int number);
    // Waits at most `seconds` for the end; true when it exited (not by a signal), with
    // its exit code in `code`.
    bool exited(int seconds, int& code);

private:
    int m_pid = -1;
};
