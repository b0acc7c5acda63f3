// A hive file that is a symbolic link, as people keep their dot files in a repository and
// link them: the link stays, its target gets the values, and the lock guards the target.
#include "HiveFileFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace hive_test;

// A well-formed hive with a key of another program. Two tests start their target from it, so a
// save through the link that began a fresh file instead of adding to the target's text would lose
// "Mine" and be noticed.
const std::string theirs = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Mine\"=\"kept\"\n";

TEST_F(HiveFile, AHiveThatIsALinkStaysOneAndItsTargetGetsTheValues)
{
    const fs::path dotfiles = fs::path(sandbox.configHome()) / "dotfiles";
    const struct Row {
        const char* name;
        // An empty first path stands for file(), put in by the loops below. The second is the
        // link's text as stored: a relative one is resolved from the folder of the link itself, so
        // "../dotfiles/b.reg" is looked up from the hive's folder and "c.reg" from dotfiles.
        std::vector<std::pair<fs::path, fs::path>> links; // link, what it holds
        fs::path target;
    } rows[] = {
        {"absolute", {{"", dotfiles / "a.reg"}}, dotfiles / "a.reg"},
        {"relative", {{"", "../dotfiles/b.reg"}}, dotfiles / "b.reg"},
        {"a chain of two", {{"", dotfiles / "c-link.reg"}, {dotfiles / "c-link.reg", "c.reg"}}, dotfiles / "c.reg"},
    };
    for (const auto& row : rows) {
        // This takes away the last row's link and not its target; create_symlink would throw if
        // the path were still taken.
        fs::remove(file());
        writeText(row.target, theirs);
        // Mode 0640, checked after the saves: a target that is replaced by a new file must get the
        // old one's permissions, group read included.
        fs::permissions(row.target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        for (const auto& [link, to] : row.links) {
            fs::path at = link.empty() ? file() : link;
            fs::create_directories(at.parent_path());
            fs::create_symlink(to, at);
        }
        ASSERT_TRUE(setValue(ourKey, "bak", "1").ok()) << row.name;
        ASSERT_TRUE(setValue(ourKey, "tmp", "0").ok()) << row.name;
        for (const auto& [link, to] : row.links) {
            fs::path at = link.empty() ? file() : link;
            // Stops the test here if the link was replaced by a file, as read_symlink throws on
            // anything that is not a link.
            ASSERT_TRUE(fs::is_symlink(at)) << row.name << ": " << at;
            EXPECT_EQ(fs::read_symlink(at), to) << row.name;
        }
        // Software has no section because Other's header already implies it. Vantmoor and
        // Brushwick were both missing, so both get one, after the text that was there.
        EXPECT_EQ(readText(row.target), theirs
                                            + "\n[HKEY_CURRENT_USER\\Software\\Vantmoor]\n\n"
                                              "[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n"
                                              "\"bak\"=\"1\"\n\"tmp\"=\"0\"\n")
            << row.name;
        EXPECT_EQ(fs::status(row.target).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << row.name;
        EXPECT_EQ(valueOf(ourKey, "bak"), "1") << row.name;
        EXPECT_TRUE(tempFiles(folder()).empty()) << row.name;
        for (const auto& entry : fs::directory_iterator(dotfiles))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(HiveFile, ADanglingLinkGetsItsTargetOnlyWhereTheTargetsFolderExists)
{
    const fs::path dotfiles = fs::path(sandbox.configHome()) / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(folder());
    // The target file is missing but its folder exists. Reading through such a link finds no
    // value, and the first save then creates the target.
    fs::create_symlink(dotfiles / "new.reg", file());
    EXPECT_EQ(valueOf(ourKey, "bak"), "(none)");
    ASSERT_TRUE(setValue(ourKey, "bak", "1").ok());
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(valueOf(ourKey, "bak"), "1");
    EXPECT_NE(readText(dotfiles / "new.reg").find("\"bak\"=\"1\""), std::string::npos);

    // No folder is made for a target: a link into a repository not checked out is an error.
    fs::remove(file());
    const fs::path nowhere = fs::path(sandbox.configHome()) / "not-checked-out" / "x.reg";
    fs::create_symlink(nowhere, file());
    auto result = setValue(ourKey, "bak", "1");
    EXPECT_EQ(result.status, RegistryStatus::Failed);
    EXPECT_NE(result.notice.find(file().string()), std::string::npos) << result.notice;
    EXPECT_NE(result.notice.find(nowhere.parent_path().string()), std::string::npos) << result.notice;
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(HiveFile, ADamagedTargetIsPutAsideBesideItselfAndTheLinkStays)
{
    const fs::path target = fs::path(sandbox.configHome()) / "dotfiles" / "brushwick.reg";
    writeText(target, "not a hive");
    fs::create_directories(folder());
    fs::create_symlink(target, file());
    auto result = setValue(ourKey, "bak", "1");
    // The name is built from the target's, not the link's: brushwick.reg gives
    // brushwick.damaged.reg, in the target's folder.
    const fs::path aside = target.parent_path() / "brushwick.damaged.reg";
    EXPECT_EQ(result.notice, "The registry file " + file().string() + " (a link to " + target.string()
                                 + ") could not be read (line 1: the file does not begin with REGEDIT4). It has been "
                                   "kept as "
                                 + aside.string() + "; the next save begins a new one.");
    EXPECT_EQ(readText(aside), "not a hive");
    ASSERT_TRUE(setValue(ourKey, "bak", "1").ok());
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_NE(readText(target).find("\"bak\"=\"1\""), std::string::npos);
}

// A save reads the hive, changes it and writes it back. With a lock per link, writers of the two
// homes could read the same text, and the later write would drop the earlier one's value.
TEST_F(HiveFile, TheLockGuardsTheTargetThatHivesOfTwoHomesShare)
{
    // Two config homes whose hives link to one file: writers of both at once lose nothing.
    const fs::path shared = fs::path(sandbox.configHome()) / "dotfiles" / "shared.reg";
    writeText(shared, theirs);
    const std::string homes[] = {sandbox.configHome() + "/one", sandbox.configHome() + "/two"};
    for (const auto& home : homes) {
        fs::create_directories(home + "/brushwick");
        fs::create_symlink(shared, home + "/brushwick/registry.reg");
    }
    constexpr int writers = 4;
    constexpr int valuesEach = 20;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writers 0 and 2 use the first home, 1 and 3 the second. The child changes its own
            // environment, not the parent's.
            setenv("XDG_CONFIG_HOME", homes[w % 2].c_str(), 1);
            int failed = 0;
            for (int i = 0; i < valuesEach; ++i)
                failed += !setValue(ourKey, "w" + std::to_string(w) + "-" + std::to_string(i), "1").ok();
            // _exit ends the child without running destructors or exit handlers, so it neither
            // goes on with the test nor tears down the sandbox the parent still uses.
            _exit(failed ? 1 : 0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int missing = 0;
    for (const auto& home : homes) {
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        EXPECT_TRUE(fs::is_symlink(home + "/brushwick/registry.reg"));
        // All 4 * 20 = 80 values must be seen through both links, so one lost value counts as two
        // missing.
        for (int w = 0; w < writers; ++w)
            for (int i = 0; i < valuesEach; ++i)
                missing += valueOf(ourKey, "w" + std::to_string(w) + "-" + std::to_string(i)) != "1";
    }
    EXPECT_EQ(missing, 0);
    EXPECT_NE(readText(shared).find("\"Mine\"=\"kept\""), std::string::npos);
}

} // namespace
