// The Linux hive file itself: where it lives, that a write is whole or not at all, that
// other programs' keys survive, and that two processes writing at once both keep their
// values.
#include "HiveFileFixture.h"

#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace hive_test;
using platform::testing::HiveWriteStep;
using platform::testing::setHiveWriteHook;

// Only an absolute XDG_CONFIG_HOME counts; when it is unset or relative, the path falls back to
// .config under HOME.
TEST_F(HiveFile, LivesInTheProgramsFolderOfTheConfigHome)
{
    const std::string home = sandbox.configHome() + "/home";
    struct Row {
        const char* name;
        const char* config; // nullptr: unset
        std::string expected;
    } rows[] = {
        {"XDG_CONFIG_HOME set", "/somewhere/config", "/somewhere/config/brushwick/registry.reg"},
        {"XDG_CONFIG_HOME unset", nullptr, home + "/.config/brushwick/registry.reg"},
        {"XDG_CONFIG_HOME empty", "", home + "/.config/brushwick/registry.reg"},
        {"XDG_CONFIG_HOME relative", "config", home + "/.config/brushwick/registry.reg"},
    };
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // run.
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    for (const auto& row : rows) {
        if (row.config)
            setenv("XDG_CONFIG_HOME", row.config, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(posix::hivePath(), row.expected) << row.name;
    }
    setenv("HOME", savedHome.c_str(), 1);
    // The sandbox's own setting is put back, and the check after it proves that the fixture's
    // file() and the service agree on the path.
    setenv("XDG_CONFIG_HOME", sandbox.configHome().c_str(), 1);
    EXPECT_EQ(posix::hivePath(), file().string());
}

TEST_F(HiveFile, ReadingCreatesNothing)
{
    RegistryKey key = 0;
    // Even a request for full access must not create the key, and the last check shows that not
    // even the folder was made.
    EXPECT_EQ(openRegistryKey(user, ourKey, RegistryAccess::Full, key).status, RegistryStatus::NotFound);
    EXPECT_EQ(openRegistryKey(user, "", RegistryAccess::Read, key).status, RegistryStatus::Ok);
    RegistryValue value;
    EXPECT_EQ(queryRegistryValue(key, "bak", value).status, RegistryStatus::NotFound);
    closeRegistryKey(key);
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(HiveFile, OtherKeysAndValuesAreKeptByteForByte)
{
    // Holds what the service itself did not write: a comment, another program's key and a value of
    // a type these tests never set. Rewriting the file from parsed values alone could lose or
    // reformat any of them.
    const std::string theirs = "REGEDIT4\n\n; written by hand\n[HKEY_CURRENT_USER\\Software\\Other]\n"
                               "\"Size\"=dword:00000010\n\n"
                               "[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n"
                               "\"future\"=hex(7):61,00,00\n";
    writeText(file(), theirs);
    ASSERT_TRUE(setValue(ourKey, "bak", "1").ok());
    ASSERT_TRUE(setValue(ourKey + "\\Sub", "x", "y").ok());
    // The old text stays as an exact prefix. "bak" goes to the end of its key's section, which is
    // the last one, and the new subkey gets a section of its own after a blank line.
    EXPECT_EQ(readText(file()), theirs
                                    + "\"bak\"=\"1\"\n\n"
                                      "[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick\\Sub]\n"
                                      "\"x\"=\"y\"\n");
}

TEST_F(HiveFile, TheNewFileKeepsThePermissionsOfTheOld)
{
    ASSERT_TRUE(setValue(ourKey, "bak", "0").ok());
    // A new hive is for its owner alone, mode 0600.
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(setValue(ourKey, "bak", "1").ok());
    // Each write puts a new file in the old one's place, so the mode has to be carried over: the
    // group's read permission, once granted, gives 0640 before and after.
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(HiveFile, AHiveThisUserMayNotWriteOpensForReadingAlone)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root passes every permission check";
    ASSERT_TRUE(setValue(ourKey, "bak", "1").ok());
    // A write makes a temporary file in the folder and renames it over the hive, so it needs write
    // permission on the folder as well as on the file. Lacking either, full access is refused when
    // the key is opened and not at the first write.
    const struct {
        const char* name;
        fs::path path;
    } rows[] = {{"the file", file()}, {"its folder", folder()}};
    for (const auto& row : rows) {
        // Kept so that the row can undo its change; otherwise the second row would still run with
        // the file write-protected and prove nothing about the folder.
        auto mode = fs::status(row.path).permissions();
        fs::permissions(row.path, fs::perms::owner_write, fs::perm_options::remove);
        RegistryKey key = 0;
        EXPECT_EQ(openRegistryKey(user, ourKey, RegistryAccess::Full, key).status, RegistryStatus::AccessDenied)
            << row.name;
        ASSERT_TRUE(openRegistryKey(user, ourKey, RegistryAccess::Read, key).ok()) << row.name;
        closeRegistryKey(key);
        EXPECT_EQ(valueOf(ourKey, "bak"), "1") << row.name;
        fs::permissions(row.path, mode);
    }
}

// The steps are listed in the order a write goes through them. Rename is announced before the
// rename and Renamed after it, so only a crash at the last one leaves the new file.
const struct StepRow {
    const char* name;
    HiveWriteStep step;
    bool newFile; // what a crash at that step leaves
} steps[] = {
    {"written, not synced", HiveWriteStep::TempWritten, false},
    {"synced, not renamed", HiveWriteStep::TempSynced, false},
    {"about to rename", HiveWriteStep::Rename, false},
    {"renamed", HiveWriteStep::Renamed, true},
};

TEST_F(HiveFile, AWriterKilledAtAnyStepLeavesTheOldFileOrTheNewOneWhole)
{
    ASSERT_TRUE(setValue(ourKey, "bak", "old").ok());
    const std::string before = readText(file());
    for (const auto& row : steps) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set after the fork, so it exists in the child alone. SIGKILL cannot be caught, so
            // the child gets no chance to clean up, as in a real crash.
            setHiveWriteHook([&](HiveWriteStep step) {
                if (step == row.step)
                    kill(getpid(), SIGKILL);
                return true;
            });
            setValue(ourKey, "bak", "new");
            // Reached only if the step never came; the child then exits normally and the
            // WIFSIGNALED check fails.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << row.name;
        std::string after = readText(file());
        if (row.newFile) {
            std::string expected = before;
            // The 5 characters are old with its two quotes. All other bytes must be the same as
            // before.
            expected.replace(expected.find("\"old\""), 5, "\"new\"");
            EXPECT_EQ(after, expected) << row.name;
        } else {
            EXPECT_EQ(after, before) << row.name;
        }
        // Puts the old value back, so that the text saved before the loop is also the starting
        // point of the next row.
        ASSERT_TRUE(setValue(ourKey, "bak", "old").ok()) << row.name;
        // The next writer, under the lock, clears what a killed one left behind.
        EXPECT_TRUE(tempFiles(folder()).empty()) << row.name;
    }
}

TEST_F(HiveFile, AFailedStepLeavesTheOldFileAndNoTemporaryOne)
{
    ASSERT_TRUE(setValue(ourKey, "bak", "old").ok());
    const std::string before = readText(file());
    for (const auto& row : steps) {
        if (row.newFile)
            continue; // past the rename there is nothing left to fail
        // Returning false makes the writer treat this step as failed, while the other steps go
        // through.
        setHiveWriteHook([&](HiveWriteStep step) { return step != row.step; });
        auto result = setValue(ourKey, "bak", "new");
        EXPECT_EQ(result.status, RegistryStatus::Failed) << row.name;
        // A refused step stands for an input/output error, and the notice names it.
        EXPECT_EQ(result.notice, "The registry file " + file().string()
                                     + " could not be written (Input/output error). It is left as it was.")
            << row.name;
        EXPECT_EQ(readText(file()), before) << row.name;
        EXPECT_TRUE(tempFiles(folder()).empty()) << row.name;
    }
}

TEST_F(HiveFile, KeysTheWindowsRegistryRefusesCannotBeMade)
{
    // Windows refuses them itself (wine does not, so this is no test of both back ends).
    auto levels = [](int count) {
        // Software is itself the first level, so the loop starts at 1: levels(3) gives
        // Software\k\k.
        std::string path = "Software";
        for (int i = 1; i < count; ++i)
            path += "\\k";
        return path;
    };
    // Rows come in pairs on either side of a limit: 255 and 256 characters in one part, 512 and
    // 513 levels in a path.
    const struct {
        const char* name;
        std::string path;
        bool made;
    } rows[] = {
        {"a part of 255 characters", ourKey + "\\" + std::string(255, 'k'), true},
        {"a part of 256 characters", ourKey + "\\" + std::string(256, 'k'), false},
        {"512 levels", levels(512), true},
        {"513 levels", levels(513), false},
    };
    for (const auto& row : rows) {
        RegistryKey key = 0;
        auto made = createRegistryKey(user, row.path, RegistryAccess::Full, key);
        EXPECT_EQ(made.ok(), row.made) << row.name;
        EXPECT_EQ(key != 0, row.made) << row.name;
        if (key)
            closeRegistryKey(key);
        // A refused key must not be in the hive, and an accepted one must be found again under its
        // full path.
        EXPECT_EQ(openRegistryKey(user, row.path, RegistryAccess::Read, key).ok(), row.made) << row.name;
        if (key)
            closeRegistryKey(key);
    }
    // What was made reads back.
    std::string error;
    // The hive's own parser refuses files that go beyond these limits, so a key let through by
    // mistake would make the whole file count as damaged.
    EXPECT_TRUE(posix::Hive::parse(readText(file()), error)) << error;
}

// Holds are counted: two are taken here, and only the release that matches the first may write.
// Until then both changes live in memory, where this process already reads them.
TEST_F(HiveFile, HeldChangesReachTheFileInOneReplacementAtTheLastRelease)
{
    ASSERT_TRUE(setValue(ourKey, "a", "old").ok());
    const std::string before = readText(file());
    int renames = 0;
    setHiveWriteHook([&](HiveWriteStep step) {
        // Each replacement of the file passes the Renamed step once, so this counts how often the
        // file was written.
        renames += step == HiveWriteStep::Renamed;
        return true;
    });
    holdRegistryChanges();
    holdRegistryChanges();
    // A hold alone does not count as held changes; it takes a first write to make this true.
    EXPECT_FALSE(registryChangesHeld());
    ASSERT_TRUE(setValue(ourKey, "a", "new").ok());
    ASSERT_TRUE(setValue(ourKey + "\\Sub", "b", "new").ok());
    EXPECT_TRUE(registryChangesHeld());
    // Read back at once, from memory; the file is still the old one.
    EXPECT_EQ(valueOf(ourKey, "a"), "new");
    EXPECT_EQ(valueOf(ourKey + "\\Sub", "b"), "new");
    EXPECT_EQ(readText(file()), before);
    EXPECT_TRUE(releaseRegistryChanges().ok()); // the inner hold
    EXPECT_EQ(readText(file()), before);
    EXPECT_TRUE(releaseRegistryChanges().ok());
    // Two values under two keys, but a single replacement, so no reader of the file can meet one
    // without the other.
    EXPECT_EQ(renames, 1);
    EXPECT_FALSE(registryChangesHeld());
    std::string expected = before;
    expected.replace(expected.find("\"old\""), 5, "\"new\"");
    EXPECT_EQ(readText(file()),
              expected + "\n[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick\\Sub]\n\"b\"=\"new\"\n");
}

TEST_F(HiveFile, HeldChangesThatCannotBeWrittenLeaveTheFileAsBeforeTheFirst)
{
    ASSERT_TRUE(setValue(ourKey, "a", "old").ok());
    const std::string before = readText(file());
    holdRegistryChanges();
    ASSERT_TRUE(setValue(ourKey, "a", "new").ok());
    ASSERT_TRUE(setValue(ourKey, "b", "new").ok());
    // Set only after both writes: those succeed in memory, and the refused rename is not met until
    // the release.
    setHiveWriteHook([](HiveWriteStep step) { return step != HiveWriteStep::Rename; });
    RegistryResult released = releaseRegistryChanges();
    // Taken away before the checks below, since the last of them needs a write that goes through.
    setHiveWriteHook({});
    EXPECT_EQ(released.status, RegistryStatus::Failed);
    EXPECT_EQ(released.notice, "The registry file " + file().string()
                                   + " could not be written (Input/output error). It is left as it was.");
    EXPECT_EQ(readText(file()), before);
    EXPECT_TRUE(tempFiles(folder()).empty());
    // Nothing stays held: what is read is the file, and the next change is written at once.
    EXPECT_FALSE(registryChangesHeld());
    // The values in memory were dropped along with the failed release, so both changes are gone
    // and not just the second.
    EXPECT_EQ(valueOf(ourKey, "a"), "old");
    EXPECT_EQ(valueOf(ourKey, "b"), "(none)");
    ASSERT_TRUE(setValue(ourKey, "b", "later").ok());
    EXPECT_NE(readText(file()).find("\"b\"=\"later\""), std::string::npos);
}

// A writer that read the file before it had the lock would save "a" as "old" again. The child must
// therefore wait first and read afterwards, so that the file ends up with both values.
TEST_F(HiveFile, AnotherWriterWaitsForHeldChangesAndKeepsItsValue)
{
    ASSERT_TRUE(setValue(ourKey, "a", "old").ok());
    // The other writer, made before the hold so that it shares none of it, starts when told.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With its own writing end closed, the child gets an end of file if the parent stops
        // early, and exits with 2 instead of waiting for ever.
        close(gate[1]);
        char go;
        if (read(gate[0], &go, 1) != 1)
            _exit(2);
        _exit(setValue(ourKey, "theirs", "1").ok() ? 0 : 1);
    }
    close(gate[0]);
    holdRegistryChanges();
    ASSERT_TRUE(setValue(ourKey, "a", "held").ok()); // takes the lock until the release
    // Sent only after the held write, so the lock is already taken when the child begins.
    ASSERT_EQ(write(gate[1], "g", 1), 1);
    close(gate[1]);
    // It is held up while the changes are held...
    usleep(200'000);
    int status = 0;
    // With WNOHANG, 0 means that the child is still running: a fifth of a second after the signal
    // it has not finished its write.
    EXPECT_EQ(waitpid(child, &status, WNOHANG), 0);
    EXPECT_TRUE(releaseRegistryChanges().ok());
    // ... and then writes over the file with the held changes in it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(valueOf(ourKey, "a"), "held");
    EXPECT_EQ(valueOf(ourKey, "theirs"), "1");
}

TEST_F(HiveFile, AFolderThatCannotBeMadeIsToldWithItsReason)
{
    // Something else where the program's folder goes: a file, or a file as its parent.
    const struct {
        const char* name;
        fs::path blocker;
        const char* why;
    } rows[] = {
        {"a file in the folder's place", folder(), "Not a directory"},
        {"a file in its parent's place", folder().parent_path(), "Not a directory"},
    };
    for (const auto& row : rows) {
        // Clears the config home with all that the previous row or the sandbox put there, so that
        // the blocker can take the place of the folder or of its parent.
        fs::remove_all(folder().parent_path());
        writeText(row.blocker, "not a folder");
        auto result = setValue(ourKey, "bak", "new");
        EXPECT_EQ(result.status, RegistryStatus::Failed) << row.name;
        EXPECT_EQ(result.notice, "The registry file " + file().string() + " could not be written (its folder "
                                     + folder().string() + " could not be made: " + row.why + ").")
            << row.name;
        // The file in the way belongs to someone else and must be neither replaced nor changed.
        EXPECT_EQ(readText(row.blocker), "not a folder") << row.name;
        fs::remove(row.blocker);
    }
    // The loop has removed the sandbox's config home, so it is made again before the test ends.
    fs::create_directories(folder().parent_path());
}

// Complements the test of the named steps: here the kill may land anywhere, also between steps or
// while no write is going on.
TEST_F(HiveFile, AWriterKilledAtRandomNeverLeavesAHalfFile)
{
    ASSERT_TRUE(setValue(ourKey, "n", "0").ok());
    // A fixed seed gives the same delays on each run, though where in a write the kill lands still
    // varies.
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each value proves its own wholeness: the number n is followed by n % 500 letters x,
            // so 3 gives "3xxx" and 500 gives "500". The changing length makes the file grow and
            // shrink, so mixed old and new text would not fit.
            for (int n = 1;; ++n)
                setValue(ourKey, "n", std::to_string(n) + std::string(n % 500, 'x'));
        }
        usleep(std::uniform_int_distribution<int>(200, 20000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string error;
        // Checked on the raw file first, as the service would report a damaged hive merely as a
        // missing value.
        auto hive = posix::Hive::parse(readText(file()), error);
        ASSERT_TRUE(hive) << "round " << round << ": " << error;
        std::string n = valueOf(ourKey, "n");
        ASSERT_NE(n, "(none)") << "round " << round;
        // atoi stops at the first x, which gives back the number the length is worked out from.
        // The starting "0" fits the pattern too, should the child be killed before its first
        // write.
        int number = std::atoi(n.c_str());
        EXPECT_EQ(n, std::to_string(number) + std::string(number % 500, 'x')) << "round " << round;
    }
}

// Four children each write 25 names of their own into one key, 100 values in all. Each save
// replaces the whole file, so a writer that started from a stale copy would wipe out values the
// others had just saved.
TEST_F(HiveFile, TwoProcessesWritingAtOnceBothKeepTheirValues)
{
    constexpr int writers = 4;
    constexpr int valuesEach = 25;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each child must close its copy of the writing end: the read below sees the end of
            // file only when no process holds one any more.
            close(gate[1]);
            char go;
            if (read(gate[0], &go, 1) != 0) // the gate opens for all when it is closed
                _exit(2);
            // Failures are added up and reported through the exit status, because a failed check
            // in a child would not reach the parent's test result.
            int failed = 0;
            for (int i = 0; i < valuesEach; ++i)
                failed += !setValue(ourKey, "w" + std::to_string(w) + "-" + std::to_string(i), "1").ok();
            _exit(failed ? 1 : 0);
        }
        children.push_back(child);
    }
    close(gate[0]);
    // Closing the last writing end starts all children at nearly the same moment, with no byte to
    // send to each.
    close(gate[1]);
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int missing = 0;
    for (int w = 0; w < writers; ++w)
        for (int i = 0; i < valuesEach; ++i)
            missing += valueOf(ourKey, "w" + std::to_string(w) + "-" + std::to_string(i)) != "1";
    EXPECT_EQ(missing, 0);
}

} // namespace
