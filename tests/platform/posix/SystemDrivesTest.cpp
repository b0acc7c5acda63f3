// The real drive services of the Linux flavour, on this machine's own mount table.
// (The icons these drives show are drawn by the Qt back end: tests/vcl/qt/SystemIconsTest.cpp.)
#include "platform/DriveServices.h"
#include "platform/posix/DriveIcons.h"
#include "platform/posix/MountDrives.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SystemDrives : public ::testing::Test {
protected:
    DriveServices& services = systemDriveServices();
};

} // namespace

TEST_F(SystemDrives, RootIsDriveCWithTheDesignsNameAndIcon)
{
    EXPECT_EQ(services.driveRoot('C'), "/");
    EXPECT_EQ(services.driveRoot('c'), "/");
    DriveType type = services.driveType("/");
    EXPECT_NE(type, DriveType::NoRootDir);
    EXPECT_NE(type, DriveType::Unknown);
    RootShellInfo info;
    ASSERT_TRUE(services.rootShellInfo("/", ShellIconSize::Small, info));
    // The label when the root file system has one, else the design's own words.
    posix::MountEntry root;
    for (const posix::MountEntry& mount : posix::parseMountInfo(posix::readMountInfo()))
        if (mount.target == "/")
            root = mount;
    std::string label = posix::systemMountProbe().label(root);
    EXPECT_EQ(info.displayName, (label.empty() ? "Filesystem root" : label) + " (/)");
    EXPECT_EQ(info.iconIndex, posix::driveIconOf(type));
    EXPECT_EQ(services.systemImageList(ShellIconSize::Small), posix::kSmallDriveIcons);
    EXPECT_EQ(services.systemImageList(ShellIconSize::Large), posix::kLargeDriveIcons);
}

TEST_F(SystemDrives, NoLetterStandsForAPseudoFileSystemOrAKernelTree)
{
    std::vector<posix::MountEntry> mounts = posix::parseMountInfo(posix::readMountInfo());
    ASSERT_FALSE(mounts.empty());
    int drives = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string root = services.driveRoot(letter);
        if (root.empty())
            continue;
        ++drives;
        SCOPED_TRACE(root);
        EXPECT_NE(services.driveType(root), DriveType::NoRootDir);
        EXPECT_EQ(root.back(), '/');
        for (const char* tree : {"/proc/", "/sys/", "/dev/"})
            EXPECT_NE(root.rfind(tree, 0), 0u);
        std::string path = root == "/" ? root : root.substr(0, root.size() - 1);
        for (const posix::MountEntry& mount : mounts) {
            if (mount.target == path) {
                EXPECT_FALSE(posix::isPseudoFileSystem(mount.fsType)) << mount.fsType;
            }
        }
    }
    EXPECT_GE(drives, 1);
    EXPECT_TRUE(services.driveRoot('A').empty());
    EXPECT_TRUE(services.driveRoot('B').empty());
    EXPECT_EQ(services.driveType(""), DriveType::NoRootDir);
    EXPECT_EQ(services.driveType("/no/such/mount/"), DriveType::NoRootDir);
}

TEST_F(SystemDrives, EveryDriveRootIsTheDriveItsLetterStandsFor)
{
    // What the mount table says of a drive must be what its opened root shows, or the
    // sweep's check would refuse a sound drive.
    int drives = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string root = services.driveRoot(letter);
        DriveIdentity identity = services.driveIdentity(letter);
        EXPECT_EQ(identity.known, !root.empty()) << letter;
        if (root.empty())
            continue;
        ++drives;
        SCOPED_TRACE(root);
        DriveIdentity opened = folderIdentity(root);
        if (!opened.known)
            continue; // a share whose server is gone, a root this user may not open
        EXPECT_TRUE(sameDrive(identity, opened));
        EXPECT_TRUE(identity.mountId.has_value());
    }
    EXPECT_GE(drives, 1);
    EXPECT_FALSE(services.driveIdentity('A').known);
}
