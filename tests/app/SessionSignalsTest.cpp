// The end of a Linux session: SIGTERM, SIGINT or SIGHUP sent to a run of the program (a
// child process), idle or in the middle of a sweep of a drive made for the test.
#include "RegistrySandbox.h"
#include "SavedChoice.h"
#include "RunningChild.h"

#include "platform/Registry.h"
#include "prefs/Prefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

struct SignalCase {
    const char* name;
    int number;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SessionSignalTest : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override
    {
        REQUIRE_REGISTRY_SANDBOX(sandbox);
        file = (std::filesystem::temp_directory_path()
                / ("brushwick-signal-" + std::to_string(std::random_device{}()) + ".txt"))
                   .string();
    }
    void TearDown() override { std::remove(file.c_str()); }

    Lines lines() const
    {
        Lines read;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            read.push_back(line);
        return read;
    }

    // Until the run has written "ready" (false after the bound).
    bool ready() const
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const std::string& line : lines())
                if (line == "ready")
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static std::string savedText(const char* name) { return savedChoiceText(name); }

    RegistrySandbox sandbox;
    std::string file;
};

TEST_P(SessionSignalTest, WhenIdleTheChoiceIsSavedAndTheProgramEnds)
{
    RunningChild child({"--program", file, "tick:7", "wait"});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(ready());
    child.signal(GetParam().number);
    int code = -1;
    ASSERT_TRUE(child.exited(60, code)) << "ended by the signal, or still running";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lines(), (Lines{"checked:", "ready"}));
    EXPECT_EQ(savedText("txt"), "1");
    EXPECT_EQ(savedText("bak"), "0");
}

TEST_P(SessionSignalTest, DuringASweepItStopsAtAFileBoundarySavesAndEnds)
{
    constexpr int folders = 150; // ten files each, each folder 20 ms to enter
    RunningChild child({"--program", file, "tick:5", "sweep:" + std::to_string(folders)});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(ready());
    child.signal(GetParam().number);
    int code = -1;
    ASSERT_TRUE(child.exited(60, code)) << "ended by the signal, or still running";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(savedText("tmp"), "1");
    int removed = -1, left = -1;
    for (const std::string& line : lines()) {
        EXPECT_NE(line.rfind("astray:", 0), 0u) << line; // listed and there, or neither
        if (line.rfind("removed:", 0) == 0)
            removed = std::stoi(line.substr(8));
        if (line.rfind("left:", 0) == 0)
            left = std::stoi(line.substr(5));
    }
    EXPECT_EQ(removed + left, folders * 10);
    EXPECT_GT(left, 0) << "the sweep went on to the end";
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionSignalTest,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT},
                                           SignalCase{"Hup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// An X server of the test's own for one run of the program; it goes away on demand.
class OwnXServer {
public:
    OwnXServer()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(ends[0]);
            std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        char number[16] = {};
        ssize_t n = m_pid > 0 ? read(ends[0], number, sizeof number - 1) : -1;
        close(ends[0]);
        if (n > 0)
            m_display = ":" + std::to_string(std::atoi(number));
    }
    ~OwnXServer() { stop(); }
    const std::string& display() const { return m_display; } // empty: none
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The display going away (the X server ends with the session): Qt ends the program with
// exit(1), from inside its loop; the choice is saved on the way out.
TEST_F(SessionSignalTest, WhenTheDisplayGoesTheChoiceIsSaved)
{
    OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    std::string formerDisplay = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    std::string formerPlatform = getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "";
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    RunningChild child({"--program", file, "tick:7", "wait"});
    auto restore = [](const char* name, const std::string& value) {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    };
    restore("DISPLAY", formerDisplay);
    restore("QT_QPA_PLATFORM", formerPlatform);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(ready());
    server.stop();
    int code = -1;
    ASSERT_TRUE(child.exited(60, code)) << "ended by a signal, or still running";
    EXPECT_EQ(savedText("txt"), "1");
    EXPECT_EQ(savedText("bak"), "0");
}

} // namespace
