// The end of a Linux session: SIGTERM, SIGINT or SIGHUP sent to a run of the program (a
// child process), idle or in the middle of a sweep of a drive made for the test.
#include "RegistrySandbox.h"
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

namespace {

using Lines = std::vector<std::string>;

struct SignalCase {
    const char* name;
    int number;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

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

    static std::string savedText(const char* name)
    {
        platform::RegistryKey key = 0;
        if (!platform::openRegistryKey(platform::RegistryRoot::CurrentUser, prefs::KeyPath,
                                       platform::RegistryAccess::Read, key)
                 .ok())
            return "<no key>";
        platform::RegistryValue value;
        auto status = platform::queryRegistryValue(key, name, value);
        platform::closeRegistryKey(key);
        if (!status.ok())
            return "<no value>";
        std::string text(value.data.begin(), value.data.end());
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        return text;
    }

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
    constexpr int folders = 150;  // ten files each, each folder 20 ms to enter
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
        EXPECT_NE(line.rfind("astray:", 0), 0u) << line;  // listed and there, or neither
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

} // namespace
