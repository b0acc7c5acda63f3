// Linux only: names that are bytes, kinds of file Windows has not, mounts.
#include "SweepFixture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/SweepTexts.h"
#include "platform/DriveTable.h"

namespace {

TEST_F(SweepTest, NamesAreRemovedByTheirExactBytes)
{
    struct Case {
        const char* label;
        std::string name;
        bool goes;
    } cases[] = {
        {"NotUtf8", "\xFF\xFE.tmp", true},
        {"Latin1Capital", "R\xC9SUM\xC9.bak", true},
        {"Newline", "two\nlines.tmp", true},
        {"NewlineBeforeDot", "x\n.keep", false},
        {"NotUtf8Kept", "\xFF.keep", false},
    };
    for (const Case& c : cases)
        tree.makeFile(c.name, 3);
    sweep();
    for (const Case& c : cases)
        EXPECT_EQ(tree.exists(c.name), !c.goes) << c.label;
    // Shown readably, one line per file.
    std::vector<std::string> lines = outputs.lines;
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected{
        engine::reportLine(tree.root() + "\\xFF\\xFE.tmp", 3),
        engine::reportLine(tree.root() + "R\\xC9SUM\\xC9.bak", 3),
        engine::reportLine(tree.root() + "two\\x0Alines.tmp", 3),
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

TEST_F(SweepTest, OnlyRegularFilesAndLinksAreRemoved)
{
    ASSERT_EQ(::mkfifo(tree.path("fifo.tmp").c_str(), 0644), 0);
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = tree.path("sock.tmp");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    bool device = ::mknod(tree.path("null.tmp").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    outside.makeFile("target.dat", 9);
    ASSERT_TRUE(tree.makeSymlink(outside.path("target.dat"), "link.tmp"));
    ASSERT_TRUE(tree.makeSymlink("nowhere", "dangling.bak"));
    sweep();
    ::close(sock);
    EXPECT_TRUE(tree.exists("fifo.tmp"));
    EXPECT_TRUE(tree.exists("sock.tmp"));
    if (device) {
        EXPECT_TRUE(tree.exists("null.tmp"));
    }
    // Links go as links; what they point to stays.
    EXPECT_FALSE(tree.exists("link.tmp"));
    EXPECT_FALSE(tree.exists("dangling.bak"));
    ASSERT_TRUE(outside.exists("target.dat"));
    EXPECT_EQ(outside.fileSize("target.dat"), 9u);
    EXPECT_EQ(totals.DeletedCount, 2);
}

TEST_F(SweepTest, WalkStaysOnTheRootsFileSystem)
{
    tree.makeDir("mnt");
    if (::mount("brushwick-test", tree.path("mnt").c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount here: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{tree.path("mnt")};
    tree.makeFile("mnt/other.tmp");
    tree.makeFile("here.tmp");
    sweep();
    EXPECT_TRUE(tree.exists("mnt/other.tmp"));
    EXPECT_FALSE(tree.exists("here.tmp"));
}

TEST_F(SweepTest, BindMountOfTheSameFileSystemIsNotEntered)
{
    // A bind mount shows the root's own device: only the mount it belongs to tells that
    // the directory leads out of the tree, as a directory link would.
    outside.makeFile("victim.tmp");
    tree.makeDir("bound");
    if (::mount(outside.root().c_str(), tree.path("bound").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot mount here: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{tree.path("bound")};
    tree.makeFile("here.tmp");
    sweep();
    EXPECT_TRUE(outside.exists("victim.tmp"));
    EXPECT_FALSE(tree.exists("here.tmp"));
    EXPECT_EQ(totals.DeletedCount, 1);
}

} // namespace

namespace {

// A drive of the stand-in table whose root folder was removed, as a stick pulled out
// leaves its mount point gone: the sweep through the drive's letter ends with nothing.
TEST_F(SweepTest, DriveRootThatWasRemovedGivesZeroSummary)
{
    tree.makeDir("stick");
    tree.makeFile("stick/x.tmp");
    platform::DriveTable table({{'E', platform::DriveType::Removable, "STICK (/media/stick)", 6, tree.path("stick/")}});
    platform::setDriveServices(&table);
    std::string root = platform::driveServices().driveRoot('E');
    ASSERT_EQ(root, tree.path("stick/"));
    ASSERT_EQ(std::remove(tree.path("stick/x.tmp").c_str()), 0);
    ASSERT_EQ(rmdir(tree.path("stick").c_str()), 0);
    sweepUnreadyRoot(root);
    platform::setDriveServices(nullptr);
    EXPECT_TRUE(outputs.lines.empty());
    EXPECT_EQ(totals.DeletedCount, 0);
    EXPECT_EQ(outputs.status, "0 files, 0 bytes destroyed. All clean !");
}

} // namespace
