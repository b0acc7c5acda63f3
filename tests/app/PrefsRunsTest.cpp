// The category choice across runs of the program: each run a child process that makes the
// windows as the program does, on the registry of the test's sandbox.
#include "ChildProcess.h"
#include "RegistrySandbox.h"
#include "SavedChoice.h"

#include "platform/Registry.h"
#include "prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

// The line as the child writes it: programRun's "box:" prefix, then the first line of the error
// box's text.
const char* const kNoKey = "box:Failed to create key Software\\Vantmoor\\Brushwick";

class PrefsRunsTest : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_REGISTRY_SANDBOX(sandbox); }

    // One run with these steps; the lines it wrote.
    std::vector<std::string> run(const std::vector<std::string>& steps)
    {
        std::string file = (std::filesystem::temp_directory_path()
                            / ("brushwick-run-" + std::to_string(++runs) + "-" + std::to_string(std::random_device{}())
                               + ".txt"))
                               .string();
        std::vector<std::string> args{"--program", file};
        args.insert(args.end(), steps.begin(), steps.end());
        EXPECT_EQ(runChild(args), 0);
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        in.close();
        std::remove(file.c_str());
        return lines;
    }

    static std::string savedText(const char* name) { return savedChoiceText(name); }

    RegistrySandbox sandbox;
    int runs = 0;
};

using Lines = std::vector<std::string>;

// Nothing is saved before the first run, so it starts with no box ticked and leaves 1, 5 and 16.
// The second run's click on 5 takes that tick away, which the third run shows by starting with 1
// and 16.
TEST_F(PrefsRunsTest, TheBoxesTickedWhenClosingAreTickedAtTheNextStart)
{
    EXPECT_EQ(run({"tick:1", "tick:5", "tick:16", "close"}), (Lines{"checked:", "closed"}));
    EXPECT_EQ(savedText("bak"), "1");
    // An unticked box is saved as "0" rather than left out.
    EXPECT_EQ(savedText("bkp"), "0");
    EXPECT_EQ(savedText("lisezmoi"), "1");
    EXPECT_EQ(run({"tick:5", "close"}), (Lines{"checked:1,5,16", "closed"}));
    EXPECT_EQ(run({"close"}), (Lines{"checked:1,16", "closed"}));
}

// The values are written here, before the child starts: text for bak and tmp, a number for bkp
// between them. Loading takes bak, stops at bkp and does not reach tmp, so only box 1 is ticked
// although tmp holds "1" as well.
TEST_F(PrefsRunsTest, AValueStoredAsANumberShowsTheErrorBoxAndStartUpGoesOn)
{
    platform::RegistryKey key = 0;
    ASSERT_TRUE(platform::createRegistryKey(platform::RegistryRoot::CurrentUser, prefs::KeyPath,
                                            platform::RegistryAccess::Full, key)
                    .ok());
    platform::RegistryValue text{platform::RegistryType::String, {'1', 0}};
    platform::RegistryValue number{platform::RegistryType::DWord, {1, 0, 0, 0}};
    ASSERT_TRUE(platform::setRegistryValue(key, "bak", text).ok());
    ASSERT_TRUE(platform::setRegistryValue(key, "bkp", number).ok());
    ASSERT_TRUE(platform::setRegistryValue(key, "tmp", text).ok());
    platform::closeRegistryKey(key);

    // Rows before the number are loaded, the rest stay unchecked; the window works on.
    EXPECT_EQ(run({"tick:2", "close"}), (Lines{"checked:1", "box:Invalid data type for 'bkp'", "closed"}));
    // The close saved text over the number.
    EXPECT_EQ(savedText("bkp"), "1");
    // Box 5 is missing here too: the previous close saved tmp as unticked, over the "1" written
    // above.
    EXPECT_EQ(run({"close"}), (Lines{"checked:1,2", "closed"}));
}

TEST_F(PrefsRunsTest, ADamagedHiveFileIsToldOfAtStartUpAndKeptAsideAtTheFirstClose)
{
    if (sandbox.configHome().empty())
        GTEST_SKIP() << "the hive file is the Linux flavour's";
    const std::filesystem::path folder = std::filesystem::path(sandbox.configHome()) / "brushwick";
    const std::string file = (folder / "registry.reg").string();
    const std::string aside = (folder / "registry.damaged.reg").string();
    std::filesystem::create_directories(folder);
    std::ofstream(file, std::ios::binary) << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n"
                                             "\"bak\"=\"1\n";
    const std::string why = "line 4: a quoted text has no closing quote";
    // The boxes come up unchecked and the user is told why; the close that keeps the file
    // aside says so too, and the window stays open as for any failed save.
    EXPECT_EQ(run({"close"}), (Lines{"checked:", "open", std::string("box:") + prefs::UnreadableChoice, "",
                                     "The registry file " + file + " could not be read (" + why
                                         + "). It is left as it is until"
                                           " the next save, which keeps it aside and begins a new one.",
                                     kNoKey, "",
                                     "The registry file " + file + " could not be read (" + why
                                         + "). It has been kept as " + aside + "; the next save begins a new one."}));
    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(run({"tick:1", "close"}), (Lines{"checked:", "closed"}));
    EXPECT_EQ(run({"close"}), (Lines{"checked:1", "closed"}));
}

// `expected` holds only the first line of each error box; the test adds the system's reason.
struct FailingSaveCase {
    const char* name;
    std::vector<std::string> steps;
    Lines expected;
};

void PrintTo(const FailingSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailingSaveTest : public PrefsRunsTest, public ::testing::WithParamInterface<FailingSaveCase> {};

TEST_P(FailingSaveTest, ARefusingRegistryNeverTrapsTheUser)
{
    // Must come before the run, as the child meets the refusal when it saves.
    ASSERT_TRUE(sandbox.makeKeyUncreatable());
    // Each refusal's box goes on with the system's reason, where it gives one.
    Lines expected;
    // With a reason R, the expected lines "checked:", "open", kNoKey become "checked:", "open",
    // kNoKey, "", R: the box's text has an empty line before the reason.
    for (const std::string& line : GetParam().expected) {
        expected.push_back(line);
        if (line == kNoKey && !sandbox.uncreatableReason().empty()) {
            expected.push_back("");
            expected.push_back(sandbox.uncreatableReason());
        }
    }
    EXPECT_EQ(run(GetParam().steps), expected);
}

// A first refused close leaves the window open, a second goes ahead after another box. The
// session's query is answered yes with no box, and it does not count as the first close: a user
// close after it is still refused once. Box lines follow "open" because programRun writes them
// after the event loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingSaveTest,
    ::testing::Values(
        FailingSaveCase{"FirstCloseShowsTheErrorAndStaysOpen", {"tick:3", "close"}, {"checked:", "open", kNoKey}},
        FailingSaveCase{"SecondCloseGoesAhead", {"tick:3", "close", "close"}, {"checked:", kNoKey, kNoKey, "closed"}},
        FailingSaveCase{"TheSessionEndIsNeverRefused", {"tick:3", "session"}, {"checked:", "session:yes", "open"}},
        FailingSaveCase{"AUserCloseAfterTheSessionQueryStillWarnsFirst",
                        {"session", "close"},
                        {"checked:", "session:yes", "open", kNoKey}}),
    [](const auto& info) { return std::string(info.param.name); });

// The query alone saves: the window is still open at the end, yet both the ticked and the unticked
// rows are in the registry.
TEST_F(PrefsRunsTest, TheSessionEndSavesTheChoice)
{
    EXPECT_EQ(run({"tick:7", "session"}), (Lines{"checked:", "session:yes", "open"}));
    EXPECT_EQ(savedText("txt"), "1");
    EXPECT_EQ(savedText("bak"), "0");
}

} // namespace

namespace {

// The session ends in the middle of a sweep (Linux: SIGTERM; Win32: the query, then
// WM_ENDSESSION, after which the system would end the process): the sweep stops at the
// next file, the choice is saved, and each file is either listed and gone or still there.
TEST_F(PrefsRunsTest, TheSessionsEndDuringASweepStopsItAtAFileAndSaves)
{
    constexpr int folders = 30;
    Lines lines = run({"tick:5", "sweep-ends:" + std::to_string(folders)});
    int removed = -1, left = -1;
    for (const std::string& line : lines) {
        EXPECT_NE(line.rfind("astray:", 0), 0u) << line;
        EXPECT_NE(line, "ended:unsaved");
        if (line.rfind("removed:", 0) == 0)
            removed = std::stoi(line.substr(8));
        if (line.rfind("left:", 0) == 0)
            left = std::stoi(line.substr(5));
    }
    EXPECT_EQ(removed + left, folders * 10);
    EXPECT_GT(left, 0) << "the sweep went on to the end";
    EXPECT_GE(removed, 10) << "the sweep stopped before the folders entered";
    EXPECT_EQ(savedText("tmp"), "1");
    EXPECT_EQ(savedText("bak"), "0");
}

} // namespace
