// Linux only: names that are bytes, kinds of file Windows has not, mounts.
#include "../SweepFixture.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "MountNamespace.h"
#include "engine/SweepTexts.h"
#include "platform/DriveIdentity.h"

namespace {

TEST_F(SweepTest, NamesAreRemovedByTheirExactBytes)
{
    struct Case {
        const char* label;
        std::string name;
        bool goes;
    } cases[] = {
        {"NotUtf8", "\xFF\xFE.tmp", true},       {"Latin1Capital", "R\xC9SUM\xC9.bak", true},
        {"Newline", "two\nlines.tmp", true},     {"BackslashThatReadsAsANewline", "two\\x0Alines.tmp", true},
        {"NewlineBeforeDot", "x\n.keep", false}, {"NotUtf8Kept", "\xFF.keep", false},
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
        engine::reportLine(tree.root() + "two\\x5Cx0Alines.tmp", 3),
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

TEST_F(SweepTest, DriveWhoseRootIsNowAnotherDriveIsNotSwept)
{
    tree.makeFile("a.tmp");
    tree.makeDir("sub");
    tree.makeFile("sub/b.bak");
    const platform::DriveIdentity own = platform::folderIdentity(tree.root());
    ASSERT_TRUE(own.known);
    struct Case {
        const char* label;
        platform::DriveIdentity claimed;
    };
    std::vector<Case> cases{{"another mount's", platform::folderIdentity("/proc/")}};
    platform::DriveIdentity otherDevice = own;
    otherDevice.device += 1;
    otherDevice.mountId.reset();
    otherDevice.uniqueMountId.reset();
    cases.push_back({"another device, the mount not known", otherDevice});
    if (own.mountId) {
        platform::DriveIdentity otherMount = own;
        *otherMount.mountId += 1;
        cases.push_back({"the same device, another mount (a bind mount)", otherMount});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.claimed.known);
        TableDrive drive = standInDrive('Q', tree.root());
        drive.identity = c.claimed;
        StandInDrives drives({drive});
        outputs = RecordedOutputs();
        sweepDrive('Q');
        EXPECT_TRUE(onlyZeroSummary());
        EXPECT_TRUE(tree.exists("a.tmp"));
        EXPECT_TRUE(tree.exists("sub/b.bak"));
    }
    // The drive's own identity, given as such, lets the sweep go on.
    TableDrive drive = standInDrive('Q', tree.root());
    drive.identity = own;
    StandInDrives drives({drive});
    sweepDrive('Q');
    EXPECT_FALSE(tree.exists("a.tmp"));
    EXPECT_FALSE(tree.exists("sub/b.bak"));
    EXPECT_EQ(totals.DeletedCount, 2);
}

// The root of a drive covered by a later mount on a path above it: its path now leads into
// the covering file system. In a mount namespace of the test's own, so nobody else sees it.
TEST_F(SweepTest, DriveOfACoveredMountSweepsNothingOfWhatCoversIt)
{
    NamespaceOutcome outcome = inPrivateMountNamespace([&] {
        char canonical[PATH_MAX];
        if (!::realpath(tree.root().c_str(), canonical))
            return NamespaceOutcome::fail("realpath: " + NamespaceOutcome::error());
        const std::string base = canonical;
        const std::string parent = base.substr(0, base.rfind('/'));
        if (parent.empty())
            return NamespaceOutcome::skip("the temporary folder is right below /");
        if (::mount("brushwick-drive", base.c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::skip("cannot mount a tmpfs: " + NamespaceOutcome::error());
        // What the drive was when its letter was given.
        const platform::DriveIdentity drive = platform::folderIdentity(tree.root());
        if (::mount("brushwick-cover", parent.c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::fail("cannot cover the drive: " + NamespaceOutcome::error());
        // In the cover, at the drive's path: another drive's files.
        if (::mkdir(base.c_str(), 0755) != 0 || ::mkdir((base + "/sub").c_str(), 0755) != 0)
            return NamespaceOutcome::fail("mkdir in the cover: " + NamespaceOutcome::error());
        tree.makeFile("victim.tmp");
        tree.makeFile("sub/victim.bak");

        TableDrive stale = standInDrive('Q', tree.root());
        stale.identity = drive;
        {
            StandInDrives drives({stale});
            sweepDrive('Q');
        }
        if (!tree.exists("victim.tmp") || !tree.exists("sub/victim.bak"))
            return NamespaceOutcome::fail("the covering file system's files were removed");
        if (!onlyZeroSummary())
            return NamespaceOutcome::fail("not the zero summary alone: " + outputs.status);
        // What the check prevented: the path alone leads to the cover's files.
        StandInDrives drives({standInDrive('Q', tree.root())});
        sweepDrive('Q');
        if (tree.exists("victim.tmp") || totals.DeletedCount != 2)
            return NamespaceOutcome::fail("the drive's own identity did not let the sweep go on");
        return NamespaceOutcome{};
    });
    if (outcome.kind == NamespaceOutcome::Skipped)
        GTEST_SKIP() << outcome.message;
    EXPECT_EQ(outcome.kind, NamespaceOutcome::Passed) << outcome.message;
}

// The drive as the picker lists it, on the system's own drive services: its letter, root
// and identity, with the letters held as a list on the screen holds them. Then the drive's
// file system goes or is covered, and another takes its place; the launch comes after.
TEST_F(SweepTest, ListedDriveThatIsAnotherFileSystemByTheLaunchIsNotSwept)
{
    enum class Change { GoneAnotherElsewhere, CoveredFromAbove, GoneAnotherOnItsPath };
    struct Row {
        const char* name;
        Change change;
    };
    const Row rows[] = {
        {"unmounted, and another file system mounted elsewhere", Change::GoneAnotherElsewhere},
        {"covered by a later mount on a path above it", Change::CoveredFromAbove},
        {"unmounted, and another mounted on its path", Change::GoneAnotherOnItsPath},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        outputs = RecordedOutputs();
        totals.reset();
        NamespaceOutcome outcome = inPrivateMountNamespace([&] {
            char canonical[PATH_MAX];
            if (!::realpath(tree.root().c_str(), canonical) || std::string(canonical) + "/" != tree.root())
                return NamespaceOutcome::skip("the temporary folder is not at its canonical path");
            const std::string base = canonical;
            const std::string parent = base.substr(0, base.rfind('/'));
            if (parent.empty())
                return NamespaceOutcome::skip("the temporary folder is right below /");
            if (::mount("brushwick-picked", base.c_str(), "tmpfs", 0, "size=1m") != 0)
                return NamespaceOutcome::skip("cannot mount a tmpfs: " + NamespaceOutcome::error());
            platform::DriveServices& services = platform::systemDriveServices();
            std::shared_ptr<const void> hold = services.holdLetters();
            platform::ListedDrive listed;
            for (char letter = 'D'; letter <= 'Z' && !listed.letter; ++letter)
                if (services.driveRoot(letter) == tree.root())
                    listed = {letter, tree.root(), services.driveIdentity(letter)};
            if (!listed.letter)
                return NamespaceOutcome::skip("the mount got no letter (too many drives?)");
            if (!listed.identity.known)
                return NamespaceOutcome::fail("the listed drive has no identity");

            std::string otherRoot; // where the file system that came meanwhile is
            switch (row.change) {
            case Change::GoneAnotherElsewhere:
                if (::umount(base.c_str()) != 0
                    || ::mount("brushwick-other", outside.root().c_str(), "tmpfs", 0, "size=1m") != 0)
                    return NamespaceOutcome::fail("cannot swap the mounts: " + NamespaceOutcome::error());
                otherRoot = outside.root();
                break;
            case Change::CoveredFromAbove:
                if (::mount("brushwick-cover", parent.c_str(), "tmpfs", 0, "size=1m") != 0
                    || ::mkdir(base.c_str(), 0755) != 0)
                    return NamespaceOutcome::fail("cannot cover the drive: " + NamespaceOutcome::error());
                otherRoot = parent + "/";
                break;
            case Change::GoneAnotherOnItsPath:
                if (!listed.identity.uniqueMountId)
                    return NamespaceOutcome::skip("the kernel gives mount ids again and tells no unique one");
                if (::umount(base.c_str()) != 0 || ::mount("brushwick-other", base.c_str(), "tmpfs", 0, "size=1m") != 0)
                    return NamespaceOutcome::fail("cannot swap the mounts: " + NamespaceOutcome::error());
                otherRoot = tree.root();
                break;
            }
            // What the user would remove: another file system's files where the picked one
            // was, and in the one that came.
            tree.makeFile("victim.tmp");
            tree.makeDir("sub");
            tree.makeFile("sub/victim.bak");
            if (otherRoot == outside.root())
                outside.makeFile("theirs.tmp");

            // The letter the list shows names no other drive meanwhile.
            const std::string nowAtLetter = services.driveRoot(listed.letter);
            if (!nowAtLetter.empty() && nowAtLetter != tree.root())
                return NamespaceOutcome::fail(std::string("drive ") + listed.letter + " now is " + nowAtLetter);
            {
                engine::Sweep sweep(selection, outputs, totals);
                guardedScanDrive(sweep, listed);
            }
            if (!tree.exists("victim.tmp") || !tree.exists("sub/victim.bak"))
                return NamespaceOutcome::fail("another file system's files were removed at the drive's path");
            if (otherRoot == outside.root() && !outside.exists("theirs.tmp"))
                return NamespaceOutcome::fail("the file system that came meanwhile was swept");
            if (!onlyZeroSummary())
                return NamespaceOutcome::fail("not the zero summary alone: " + outputs.status);
            return NamespaceOutcome{};
        });
        if (outcome.kind == NamespaceOutcome::Skipped) {
            std::cout << "[ SKIPPED  ] " << row.name << ": " << outcome.message << "\n";
            continue;
        }
        EXPECT_EQ(outcome.kind, NamespaceOutcome::Passed) << outcome.message;
    }
}

} // namespace

namespace {

// A drive of the stand-in table whose root folder was removed, as a stick pulled out
// leaves its mount point gone: the sweep of the drive's letter ends with nothing.
TEST_F(SweepTest, DriveRootThatWasRemovedGivesZeroSummary)
{
    tree.makeDir("stick");
    TableDrive stick = standInDrive('E', tree.path("stick/"));
    stick.type = platform::DriveType::Removable;
    StandInDrives drives({stick});
    ASSERT_EQ(platform::driveServices().driveRoot('E'), tree.path("stick/"));
    ASSERT_EQ(rmdir(tree.path("stick").c_str()), 0);
    sweepUnreadyDrive('E');
    EXPECT_TRUE(onlyZeroSummary());
    EXPECT_EQ(totals.DeletedCount, 0);
}

} // namespace
