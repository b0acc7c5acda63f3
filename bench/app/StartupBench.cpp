// Start-up: the real program from process start to its main window's first paint, against
// a minimal Qt Widgets program that paints one empty window; both on Qt's offscreen
// platform (--xvfb: on its X platform, on an Xvfb display of the bench's own), both ending
// at once after that paint. Two figures each round: the whole process
// (fork to exit, timed here) and main to first paint (timed by the program itself). For
// information, the same minimal window with one label in it shows what the first use of
// fonts costs, which the empty window never pays. The programs sit beside this one; they
// get a config home of their own, so the program reads no one's saved choice.
#include "BenchTable.h"
#include "TempTree.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double process = 0;     // fork to exit
    double mainToPaint = 0; // as the program measured it
};

Start run(const std::string& program)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe");
    std::fflush(stdout);
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[128];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Start s;
    s.process = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(out.c_str(), "%lf", &s.mainToPaint) != 1)
        throw std::runtime_error(program + " did not end at its first paint");
    return s;
}

// An X server of our own for the programs, stopped with the bench.
class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        m_pid = fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fds[1]);
        char number[16] = {};
        ssize_t n = ::read(fds[0], number, sizeof number - 1);
        m_pipe = fds[0];
        if (n <= 0)
            throw std::runtime_error("Xvfb did not start");
        std::string display = ":" + std::string(number, std::size_t(n));
        while (!display.empty() && (display.back() == '\n' || display.back() == ' '))
            display.pop_back();
        ::setenv("DISPLAY", display.c_str(), 1);
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_pipe >= 0)
            ::close(m_pipe);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

private:
    pid_t m_pid = -1;
    int m_pipe = -1;
};

std::string besideThis(const char* name)
{
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find this program");
    std::string path(self, std::size_t(n));
    return path.substr(0, path.rfind('/') + 1) + name;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    bool xvfb = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::string(argv[i]) == "--xvfb") {
            xvfb = true;
        } else {
            std::fprintf(stderr, "usage: startup_bench [--rounds N] [--xvfb]   (four starts of each per round)\n");
            return 2;
        }
    }
    try {
        TempTree home;
        home.makeDir("config");
        home.makeDir("runtime");
        ::chmod(home.path("runtime").c_str(), 0700);
        ::setenv("XDG_CONFIG_HOME", home.path("config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", home.path("runtime").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", xvfb ? "xcb" : "offscreen", 1);
        std::unique_ptr<Xvfb> server;
        if (xvfb) {
            ::unsetenv("XDG_CURRENT_DESKTOP"); // a bare display, no desktop session
            server = std::make_unique<Xvfb>();
        }
        const char* where = xvfb ? "Xvfb" : "offscreen";
        std::string program = besideThis("startup_program"), minimal = besideThis("minimal_window"),
                    label = besideThis("minimal_label_window");
        const std::string* programs[] = {&program, &minimal, &label};
        for (const std::string* p : programs)
            run(*p); // the files they read are in the cache before the first round

        bench::Measure process[] = {{"Brushwick", {}}, {"minimal", {}}, {"one label", {}}};
        bench::Measure toPaint[] = {{"Brushwick", {}}, {"minimal", {}}, {"one label", {}}};
        // Start-up is short and noisy: four starts of each per round, the ratios of each
        // set, in an order that turns by one each time.
        for (int r = 0; r < rounds * 4; ++r)
            for (int k = 0; k < 3; ++k) {
                int which = (k + r) % 3;
                Start s = run(*programs[which]);
                process[which].values.push_back(s.process);
                toPaint[which].values.push_back(s.mainToPaint);
            }
        bench::printRow(where, "start-up: process start to first paint", "Brushwick / minimal Qt window", process[0],
                        process[1]);
        bench::printRow(where, "start-up: main to first paint", "Brushwick / minimal Qt window", toPaint[0],
                        toPaint[1]);
        // For information: what fonts alone cost, and the program against a window that pays it too.
        bench::printRow(where, "start-up: process start to first paint", "one-label window / minimal Qt window",
                        process[2], process[1]);
        bench::printRow(where, "start-up: main to first paint", "one-label window / minimal Qt window", toPaint[2],
                        toPaint[1]);
        bench::printRow(where, "start-up: process start to first paint", "Brushwick / one-label window", process[0],
                        process[2]);
        bench::printRow(where, "start-up: main to first paint", "Brushwick / one-label window", toPaint[0], toPaint[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
