// Which mounts of a mount table become drives, with which letters, kinds and names.
#include "platform/posix/MountDrives.h"
#include "platform/posix/MountTableWatch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "MountNamespace.h"
#include "TempTree.h"
#include "platform/DirectoryWalk.h"

using platform::DriveType;
using namespace platform::posix;

namespace {

// A desktop's table, with the usual kernel mounts, a snap, removable media (one path with
// a blank, escaped as the kernel does), shares, runtime folders, a bind-mounted file and a
// file system mounted twice on the same path.
const char* kDesktopTable =
    "22 28 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:5 - proc proc rw\n"
    "23 28 0:22 / /sys rw,nosuid,nodev,noexec,relatime shared:6 - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw,nosuid,relatime shared:2 - devtmpfs udev rw,size=8012345k\n"
    "25 24 0:23 / /dev/pts rw,nosuid,noexec,relatime shared:3 - devpts devpts rw,mode=600\n"
    "26 24 0:24 / /dev/shm rw,nosuid,nodev shared:4 - tmpfs tmpfs rw\n"
    "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro\n"
    "29 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:9 - cgroup2 cgroup2 rw\n"
    "30 28 8:1 / /boot/efi rw,relatime shared:7 - vfat /dev/sda1 rw,fmask=0077\n"
    "31 28 8:3 / /home rw,relatime shared:8 - ext4 /dev/sda3 rw\n"
    "32 28 0:40 / /tmp rw,nosuid,nodev shared:10 - tmpfs tmpfs rw,size=4096k\n"
    "33 28 7:0 / /snap/core22/1033 ro,nodev,relatime shared:11 - squashfs /dev/loop0 ro\n"
    "34 28 8:17 / /media/user/USB\\040STICK rw,nosuid,nodev,relatime shared:12 - vfat /dev/sdb1 rw\n"
    "35 28 11:0 / /media/user/CDROM ro,nosuid,nodev,relatime shared:13 - iso9660 /dev/sr0 ro\n"
    "36 28 0:50 / /mnt/share rw,relatime shared:14 - nfs4 server:/export rw,vers=4.2\n"
    "37 28 0:51 / /mnt/win rw,relatime shared:15 - cifs //server/c rw,vers=3.1.1\n"
    "38 28 0:52 / /mnt/ssh rw,nosuid,nodev,relatime shared:16 - fuse.sshfs user@host: rw\n"
    "39 28 0:60 / /run rw,nosuid,nodev shared:17 - tmpfs tmpfs rw\n"
    "40 39 0:61 / /run/user/1000 rw,nosuid,nodev,relatime shared:18 - tmpfs tmpfs rw\n"
    "41 39 8:33 / /run/media/user/BACKUP rw,nosuid,nodev,relatime shared:19 - ext4 /dev/sdc1 rw\n"
    "42 28 8:2 /etc/hostname /etc/hostname rw,relatime - ext4 /dev/sda2 rw\n"
    "43 31 8:3 / /home rw,relatime shared:8 - ext4 /dev/sda3 rw\n"
    "44 22 0:70 / /proc/sys/fs/binfmt_misc rw,relatime shared:20 - autofs systemd-1 rw\n"
    "45 28 0:71 / /mnt/ram rw,relatime shared:21 - ramfs ramfs rw\n";

MountProbe fakeProbe()
{
    MountProbe probe;
    probe.label = [](const MountEntry& mount) -> std::string {
        if (mount.devMajor == 8 && mount.devMinor == 17)
            return "MY STICK";
        return {};
    };
    // The stick's disk and the optical drive carry the removable flag (sr devices do).
    probe.removable = [](const MountEntry& mount) {
        return (mount.devMajor == 8 && mount.devMinor == 17) || mount.devMajor == 11;
    };
    probe.isDirectory = [](const std::string& path) { return path != "/etc/hostname"; };
    return probe;
}

struct Expected {
    char letter;
    std::string mountPath;
    DriveType type;
    std::string displayName;
};

} // namespace

TEST(MountDrives, DesktopTableGivesOneDrivePerUserFileSystemInPathOrder)
{
    const std::vector<Expected> expected = {
        {'C', "/", DriveType::Fixed, "Filesystem root (/)"},
        {'D', "/boot/efi", DriveType::Fixed, "efi (/boot/efi)"},
        {'E', "/home", DriveType::Fixed, "home (/home)"},
        {'F', "/media/user/CDROM", DriveType::CdRom, "CDROM (/media/user/CDROM)"},
        {'G', "/media/user/USB STICK", DriveType::Removable, "MY STICK (/media/user/USB STICK)"},
        {'H', "/mnt/ram", DriveType::RamDisk, "ram (/mnt/ram)"},
        {'I', "/mnt/share", DriveType::Remote, "share (/mnt/share)"},
        {'J', "/mnt/ssh", DriveType::Remote, "ssh (/mnt/ssh)"},
        {'K', "/mnt/win", DriveType::Remote, "win (/mnt/win)"},
        {'L', "/run/media/user/BACKUP", DriveType::Fixed, "BACKUP (/run/media/user/BACKUP)"},
        {'M', "/tmp", DriveType::RamDisk, "tmp (/tmp)"},
    };
    std::vector<MountedDrive> drives = drivesOfMounts(parseMountInfo(kDesktopTable), fakeProbe());
    ASSERT_EQ(drives.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].mountPath);
        EXPECT_EQ(drives[i].letter, expected[i].letter);
        EXPECT_EQ(drives[i].mountPath, expected[i].mountPath);
        EXPECT_EQ(drives[i].type, expected[i].type);
        EXPECT_EQ(drives[i].displayName, expected[i].displayName);
    }
}

TEST(MountDrives, LabelNamesTheRootToo)
{
    MountProbe probe = fakeProbe();
    probe.label = [](const MountEntry& mount) { return mount.target == "/" ? std::string("system") : std::string(); };
    std::vector<MountedDrive> drives = drivesOfMounts(parseMountInfo(kDesktopTable), probe);
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].displayName, "system (/)");
}

TEST(MountDrives, WithoutRootTheOthersStillStartAtD)
{
    const char* table = "31 1 8:3 / /home rw,relatime - ext4 /dev/sda3 rw\n"
                        "32 1 8:4 / /data rw,relatime - xfs /dev/sda4 rw\n";
    std::vector<MountedDrive> drives = drivesOfMounts(parseMountInfo(table), fakeProbe());
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'D');
    EXPECT_EQ(drives[0].mountPath, "/data");
    EXPECT_EQ(drives[1].letter, 'E');
}

TEST(MountDrives, MountsBeyondZGetNoLetter)
{
    std::string table = "1 0 8:0 / / rw - ext4 /dev/sda rw\n";
    for (int i = 0; i < 30; ++i) {
        char path[16];
        std::snprintf(path, sizeof path, "/m/%02d", i);
        table += std::to_string(100 + i) + " 1 8:" + std::to_string(16 + i) + " / " + path + " rw - ext4 /dev/sdx rw\n";
    }
    std::vector<MountedDrive> drives = drivesOfMounts(parseMountInfo(table), fakeProbe());
    ASSERT_EQ(drives.size(), 24u); // C, then D to Z
    EXPECT_EQ(drives.back().letter, 'Z');
    EXPECT_EQ(drives.back().mountPath, "/m/22");
}

TEST(MountDrives, LaterMountOnTheSamePathIsTheOneSeen)
{
    const char* table = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                        "31 28 8:3 / /data rw - ext4 /dev/sda3 rw\n"
                        "32 31 0:40 / /data rw - tmpfs tmpfs rw\n"
                        "33 28 8:4 / /srv rw - ext4 /dev/sda4 rw\n"
                        "34 33 0:22 / /srv rw - sysfs sysfs rw\n";
    std::vector<MountedDrive> drives = drivesOfMounts(parseMountInfo(table), fakeProbe());
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[1].mountPath, "/data");
    EXPECT_EQ(drives[1].type, DriveType::RamDisk);
}

// The paths of the drives of a table, by letter.
std::map<char, std::string> drivePaths(const char* table)
{
    std::map<char, std::string> paths;
    for (const MountedDrive& drive : drivesOfMounts(parseMountInfo(table), fakeProbe()))
        paths[drive.letter] = drive.mountPath;
    return paths;
}

TEST(MountDrives, MountCoveredOnAPathAboveItGetsNoLetter)
{
    // /mnt/a/b first, then /mnt/a over it: /mnt/a/b now leads into /mnt/a's file system.
    const char* table = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                        "50 28 8:17 / /mnt/a/b rw - vfat /dev/sdb1 rw\n"
                        "51 28 8:33 / /mnt/a rw - ext4 /dev/sdc1 rw\n"
                        "52 28 8:49 / /mnt/ab rw - ext4 /dev/sdd1 rw\n";
    EXPECT_EQ(drivePaths(table), (std::map<char, std::string>{{'C', "/"}, {'D', "/mnt/a"}, {'E', "/mnt/ab"}}));
}

TEST(MountDrives, WhatIsCoveredHidesWhatIsMountedInIt)
{
    struct Row {
        const char* name;
        const char* table;
        std::map<char, std::string> drives;
    };
    const Row rows[] = {
        {"stacked on the parent of a mount",
         "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
         "60 28 8:3 / /data rw - ext4 /dev/sda3 rw\n"
         "61 60 8:4 / /data/sub rw - xfs /dev/sda4 rw\n"
         "62 60 0:40 / /data rw - tmpfs tmpfs rw\n",
         {{'C', "/"}, {'D', "/data"}}},
        {"a later mount on the parent's path in the same parent",
         "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
         "60 28 8:3 / /data rw - ext4 /dev/sda3 rw\n"
         "61 60 8:4 / /data/sub rw - xfs /dev/sda4 rw\n"
         "62 28 0:40 / /data rw - tmpfs tmpfs rw\n",
         {{'C', "/"}, {'D', "/data"}}},
        {"covered two levels up",
         "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
         "60 28 8:3 / /srv/a rw - ext4 /dev/sda3 rw\n"
         "61 60 8:4 / /srv/a/b/c rw - xfs /dev/sda4 rw\n"
         "62 28 0:40 / /srv rw - tmpfs tmpfs rw\n",
         {{'C', "/"}, {'D', "/srv"}}},
        {"everything covered by a mount stacked on the root",
         "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
         "30 28 8:3 / /home rw - ext4 /dev/sda3 rw\n"
         "70 28 0:40 / / rw - tmpfs tmpfs rw\n",
         {{'C', "/"}}},
        {"mounted again inside the one that covers",
         "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
         "50 28 8:17 / /mnt/a/b rw - vfat /dev/sdb1 rw\n"
         "51 28 8:33 / /mnt/a rw - ext4 /dev/sdc1 rw\n"
         "53 51 8:49 / /mnt/a/b rw - xfs /dev/sdd1 rw\n",
         {{'C', "/"}, {'D', "/mnt/a"}, {'E', "/mnt/a/b"}}},
        {"covered by a mount listed before it (mounted through an open directory)",
         "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
         "51 28 8:33 / /mnt/a rw - ext4 /dev/sdc1 rw\n"
         "54 28 8:17 / /mnt/a/b rw - vfat /dev/sdb1 rw\n",
         {{'C', "/"}, {'D', "/mnt/a"}}},
        {"the old kernels' rootfs, its own parent, under the real root",
         "1 1 0:1 / / rw - rootfs rootfs rw\n"
         "15 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
         "16 15 8:3 / /home rw - ext4 /dev/sda3 rw\n",
         {{'C', "/"}, {'D', "/home"}}},
        {"a container's root, whose parent is not listed",
         "600 580 0:90 / / rw - overlay overlay rw\n"
         "601 600 8:3 / /data rw - ext4 /dev/sda3 rw\n",
         {{'C', "/"}, {'D', "/data"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(drivePaths(row.table), row.drives);
    }
    // The drive of a path is the mount that covers, never the one below it.
    std::vector<MountedDrive> drives = drivesOfMounts(parseMountInfo(rows[4].table), fakeProbe());
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[1].type, DriveType::Fixed);
    EXPECT_EQ(drives[2].displayName, "b (/mnt/a/b)");
}

TEST(MountDrives, CoveredMountHasNoLetterOnTheSystemsServices)
{
    TempTree tree;
    tree.makeDir("a");
    tree.makeDir("a/b");
    NamespaceOutcome outcome = inPrivateMountNamespace([&] {
        char canonical[PATH_MAX];
        if (!::realpath(tree.root().c_str(), canonical))
            return NamespaceOutcome::fail("realpath: " + NamespaceOutcome::error());
        const std::string base = canonical;
        const std::string hidden = base + "/a/b", cover = base + "/a";
        if (::mount("brushwick-hidden", hidden.c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::skip("cannot mount a tmpfs: " + NamespaceOutcome::error());
        if (::mount("brushwick-cover", cover.c_str(), "tmpfs", 0, "size=1m") != 0 || ::mkdir(hidden.c_str(), 0755) != 0)
            return NamespaceOutcome::fail("cannot cover the first mount: " + NamespaceOutcome::error());
        platform::DriveServices& services = platform::systemDriveServices();
        std::string roots;
        char coverLetter = 0, hiddenLetter = 0;
        for (char letter = 'C'; letter <= 'Z'; ++letter) {
            std::string root = services.driveRoot(letter);
            roots += std::string(1, letter) + "=" + root + " ";
            if (root == cover + "/")
                coverLetter = letter;
            if (root == hidden + "/")
                hiddenLetter = letter;
        }
        if (hiddenLetter)
            return NamespaceOutcome::fail(std::string("the covered mount has drive ") + hiddenLetter + ": " + roots);
        if (!coverLetter)
            return NamespaceOutcome::skip("the covering mount got no letter (too many drives?): " + roots);
        if (services.driveType(cover + "/") != DriveType::RamDisk)
            return NamespaceOutcome::fail("the covering mount is not a RAM disk");
        // And had it kept a letter, the walk of a sweep would refuse its root, which now
        // leads into the cover; the cover's own drive it opens.
        const MountEntry* covered = nullptr;
        std::vector<MountEntry> mounts = parseMountInfo(readMountInfo());
        for (const MountEntry& mount : mounts)
            if (mount.target == hidden && mount.source == "brushwick-hidden")
                covered = &mount;
        if (!covered)
            return NamespaceOutcome::fail("the covered mount is not in the mount table");
        platform::DirectoryWalk walk;
        if (walk.open(hidden + "/", mountIdentity(*covered)))
            return NamespaceOutcome::fail("the walk opened the covered mount's path as that mount");
        if (!walk.open(cover + "/", services.driveIdentity(coverLetter)))
            return NamespaceOutcome::fail("the walk refused the covering mount's own drive");
        return NamespaceOutcome{};
    });
    if (outcome.kind == NamespaceOutcome::Skipped)
        GTEST_SKIP() << outcome.message;
    EXPECT_EQ(outcome.kind, NamespaceOutcome::Passed) << outcome.message;
}

TEST(MountDrives, ADriveKeepsItsLetterWhileItsMountStands)
{
    // A letter chosen in the drive list must not come to name another drive when a mount
    // comes or goes meanwhile: the drives that stand keep theirs, new ones take free ones.
    const std::string system = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                               "40 28 8:3 / /mnt/data rw - ext4 /dev/sda3 rw\n"
                               "41 28 8:4 / /srv rw - ext4 /dev/sda4 rw\n";
    const std::string stick = "42 28 8:17 / /media/stick rw - vfat /dev/sdb1 rw\n";
    const std::string card = "43 28 8:33 / /media/card rw - vfat /dev/sdc1 rw\n";
    auto drivesOf = [](const std::string& table) { return drivesOfMounts(parseMountInfo(table), fakeProbe()); };
    auto paths = [](const std::vector<MountedDrive>& drives) {
        std::map<char, std::string> byLetter;
        for (const MountedDrive& drive : drives)
            byLetter[drive.letter] = drive.mountPath;
        return byLetter;
    };
    std::vector<MountedDrive> before = drivesOf(system);
    ASSERT_EQ(paths(before), (std::map<char, std::string>{{'C', "/"}, {'D', "/mnt/data"}, {'E', "/srv"}}));

    // The stick's path comes first, yet D and E stay what they were.
    std::vector<MountedDrive> withStick = keepLetters(drivesOf(system + stick), before);
    EXPECT_EQ(paths(withStick),
              (std::map<char, std::string>{{'C', "/"}, {'D', "/mnt/data"}, {'E', "/srv"}, {'F', "/media/stick"}}));
    ASSERT_EQ(withStick.size(), 4u);
    EXPECT_EQ(withStick[3].letter, 'F'); // in letter order
    EXPECT_EQ(withStick[3].displayName, "MY STICK (/media/stick)");
    // A fresh list is in path order.
    EXPECT_EQ(paths(drivesOf(system + stick)),
              (std::map<char, std::string>{{'C', "/"}, {'D', "/media/stick"}, {'E', "/mnt/data"}, {'F', "/srv"}}));

    // /mnt/data goes: its letter is free for the next one, and the others stay.
    const std::string withoutData = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                    "41 28 8:4 / /srv rw - ext4 /dev/sda4 rw\n";
    std::vector<MountedDrive> dataGone = keepLetters(drivesOf(withoutData + stick), withStick);
    EXPECT_EQ(paths(dataGone), (std::map<char, std::string>{{'C', "/"}, {'E', "/srv"}, {'F', "/media/stick"}}));
    EXPECT_EQ(paths(keepLetters(drivesOf(withoutData + stick + card), dataGone)),
              (std::map<char, std::string>{{'C', "/"}, {'D', "/media/card"}, {'E', "/srv"}, {'F', "/media/stick"}}));

    // Another file system on a path that had a letter is a new drive, which takes the
    // first free letter; the same mount again keeps its own.
    const std::string remounted = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                                  "40 28 8:3 / /mnt/data rw - ext4 /dev/sda3 rw\n"
                                  "44 28 8:5 / /srv rw - ext4 /dev/sda5 rw\n";
    std::vector<MountedDrive> again = keepLetters(drivesOf(remounted), withStick);
    EXPECT_EQ(paths(again), (std::map<char, std::string>{{'C', "/"}, {'D', "/mnt/data"}, {'E', "/srv"}}));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2].identity.device, makedev(8, 5));
}

TEST(MountDrives, LetterOnTheSystemsServicesStaysWithItsMountWhenAnotherComes)
{
    TempTree tree;
    tree.makeDir("a");
    tree.makeDir("b");
    NamespaceOutcome outcome = inPrivateMountNamespace([&] {
        char canonical[PATH_MAX];
        if (!::realpath(tree.root().c_str(), canonical))
            return NamespaceOutcome::fail("realpath: " + NamespaceOutcome::error());
        const std::string base = canonical;
        if (::mount("brushwick-chosen", (base + "/b").c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::skip("cannot mount a tmpfs: " + NamespaceOutcome::error());
        platform::DriveServices& services = platform::systemDriveServices();
        auto letterOf = [&](const std::string& root) {
            for (char letter = 'C'; letter <= 'Z'; ++letter)
                if (services.driveRoot(letter) == root)
                    return letter;
            return '\0';
        };
        // The letter the user saw in the list, and then a mount whose path comes first.
        const char chosen = letterOf(base + "/b/");
        if (!chosen)
            return NamespaceOutcome::skip("the mount got no letter (too many drives?)");
        const platform::DriveIdentity identity = services.driveIdentity(chosen);
        if (::mount("brushwick-new", (base + "/a").c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::fail("cannot mount the second tmpfs: " + NamespaceOutcome::error());
        if (services.driveRoot(chosen) != base + "/b/")
            return NamespaceOutcome::fail(std::string("drive ") + chosen + " now is " + services.driveRoot(chosen));
        if (!platform::sameDrive(services.driveIdentity(chosen), platform::folderIdentity(base + "/b/"))
            || services.driveIdentity(chosen).mountId != identity.mountId)
            return NamespaceOutcome::fail("the chosen drive's identity changed");
        if (!letterOf(base + "/a/"))
            return NamespaceOutcome::fail("the new mount got no letter");
        return NamespaceOutcome{};
    });
    if (outcome.kind == NamespaceOutcome::Skipped)
        GTEST_SKIP() << outcome.message;
    EXPECT_EQ(outcome.kind, NamespaceOutcome::Passed) << outcome.message;
}

TEST(MountDrives, AFreedLetterIsNotGivenAgainWhileAListHoldsIt)
{
    const std::string root = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
    const std::string data = "40 28 8:3 / /mnt/data rw - ext4 /dev/sda3 rw\n";
    const std::string srv = "41 28 8:4 / /srv rw - ext4 /dev/sda4 rw\n";
    const std::string card = "43 28 8:33 / /media/card rw - vfat /dev/sdc1 rw\n";
    auto drivesOf = [](const std::string& table) { return drivesOfMounts(parseMountInfo(table), fakeProbe()); };
    auto paths = [](const std::vector<MountedDrive>& drives) {
        std::map<char, std::string> byLetter;
        for (const MountedDrive& drive : drives)
            byLetter[drive.letter] = drive.mountPath;
        return byLetter;
    };
    const std::vector<MountedDrive> listed = drivesOf(root + data + srv); // C, D /mnt/data, E /srv
    struct Row {
        const char* name;
        std::string held;
        std::map<char, std::string> after;
    };
    const Row rows[] = {
        {"the list that showed D lives", "CDE", {{'C', "/"}, {'E', "/srv"}, {'F', "/media/card"}}},
        {"a list that showed only D lives", "D", {{'C', "/"}, {'E', "/srv"}, {'F', "/media/card"}}},
        {"no list holds a letter", "", {{'C', "/"}, {'D', "/media/card"}, {'E', "/srv"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // /mnt/data goes and a card comes, whose path comes first.
        EXPECT_EQ(paths(keepLetters(drivesOf(root + srv + card), listed, row.held)), row.after);
    }
    // A held letter stays with its own drive while it stands.
    EXPECT_EQ(paths(keepLetters(drivesOf(root + data + srv + card), listed, "CDE")),
              (std::map<char, std::string>{{'C', "/"}, {'D', "/mnt/data"}, {'E', "/srv"}, {'F', "/media/card"}}));
    // The same mount again, with a new unique id: a new drive, not the one the list showed.
    std::vector<MountedDrive> remounted = drivesOf(root + data + srv);
    remounted[1].identity.uniqueMountId = 1000;
    std::vector<MountedDrive> before = listed;
    before[1].identity.uniqueMountId = 999;
    EXPECT_EQ(paths(keepLetters(remounted, before, "CDE")),
              (std::map<char, std::string>{{'C', "/"}, {'E', "/srv"}, {'F', "/mnt/data"}}));
}

TEST(MountDrives, LetterOnTheSystemsServicesIsNotGivenAgainWhileAListHoldsIt)
{
    TempTree tree;
    tree.makeDir("a");
    tree.makeDir("b");
    tree.makeDir("c");
    NamespaceOutcome outcome = inPrivateMountNamespace([&] {
        char canonical[PATH_MAX];
        if (!::realpath(tree.root().c_str(), canonical))
            return NamespaceOutcome::fail("realpath: " + NamespaceOutcome::error());
        const std::string base = canonical;
        platform::DriveServices& services = platform::systemDriveServices();
        auto letterOf = [&](const std::string& root) {
            for (char letter = 'C'; letter <= 'Z'; ++letter)
                if (services.driveRoot(letter) == root)
                    return letter;
            return '\0';
        };
        if (::mount("brushwick-listed", (base + "/b").c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::skip("cannot mount a tmpfs: " + NamespaceOutcome::error());
        std::shared_ptr<const void> hold = services.holdLetters();
        const char shown = letterOf(base + "/b/");
        if (!shown)
            return NamespaceOutcome::skip("the mount got no letter (too many drives?)");
        // The listed drive goes, and another comes while the list lives.
        if (::umount((base + "/b").c_str()) != 0
            || ::mount("brushwick-came", (base + "/a").c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::fail("cannot swap the mounts: " + NamespaceOutcome::error());
        const char came = letterOf(base + "/a/");
        if (!came)
            return NamespaceOutcome::fail("the new mount got no letter");
        if (came == shown || !services.driveRoot(shown).empty())
            return NamespaceOutcome::fail(std::string("the freed letter ") + shown + " was given again");
        // Once no list holds it, the letter is free for the next one.
        hold.reset();
        if (::mount("brushwick-next", (base + "/c").c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::fail("cannot mount the third tmpfs: " + NamespaceOutcome::error());
        if (letterOf(base + "/c/") != shown)
            return NamespaceOutcome::fail(std::string("the letter ") + shown + " was not free again");
        return NamespaceOutcome{};
    });
    if (outcome.kind == NamespaceOutcome::Skipped)
        GTEST_SKIP() << outcome.message;
    EXPECT_EQ(outcome.kind, NamespaceOutcome::Passed) << outcome.message;
}

// The table is read again only after a change the kernel marks: a mount, an unmount, and
// a move to another namespace (a file opened before it would show the old one's mounts).
TEST(MountDrives, TableWatchTellsEveryChangeAndNothingElse)
{
    TempTree tree;
    tree.makeDir("m");
    MountTableWatch before;
    EXPECT_TRUE(before.changed());
    EXPECT_FALSE(before.changed());
    NamespaceOutcome outcome = inPrivateMountNamespace([&] {
        if (!before.changed())
            return NamespaceOutcome::fail("another namespace was not told");
        MountTableWatch watch;
        if (!watch.changed() || watch.changed())
            return NamespaceOutcome::fail("a first look is a change, and only the first");
        const std::string path = tree.root() + "/m";
        if (::mount("brushwick-watch", path.c_str(), "tmpfs", 0, "size=1m") != 0)
            return NamespaceOutcome::skip("cannot mount a tmpfs: " + NamespaceOutcome::error());
        if (!watch.changed())
            return NamespaceOutcome::fail("the mount was not told");
        if (watch.changed())
            return NamespaceOutcome::fail("the mount was told twice");
        if (::umount(path.c_str()) != 0)
            return NamespaceOutcome::fail("umount: " + NamespaceOutcome::error());
        if (!watch.changed() || watch.changed())
            return NamespaceOutcome::fail("the unmount was not told once");
        return NamespaceOutcome{};
    });
    if (outcome.kind == NamespaceOutcome::Skipped)
        GTEST_SKIP() << outcome.message;
    EXPECT_EQ(outcome.kind, NamespaceOutcome::Passed) << outcome.message;
}

TEST(MountDrives, BrokenOrEmptyTablesGiveWhatCanBeRead)
{
    EXPECT_TRUE(drivesOfMounts(parseMountInfo(""), fakeProbe()).empty());
    EXPECT_TRUE(drivesOfMounts(parseMountInfo("not a mount table\n"), fakeProbe()).empty());
    const char* table = "garbage line\n"
                        "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
    std::vector<MountedDrive> drives = drivesOfMounts(parseMountInfo(table), fakeProbe());
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].mountPath, "/");
}

TEST(MountDrives, KindsOfMount)
{
    struct Row {
        const char* name;
        const char* fsType;
        const char* source;
        bool removable;
        DriveType type;
    };
    const Row rows[] = {
        {"disk", "ext4", "/dev/nvme0n1p2", false, DriveType::Fixed},
        {"stick", "exfat", "/dev/sdb1", true, DriveType::Removable},
        {"optical by device", "auto", "/dev/sr1", true, DriveType::CdRom},
        {"udf disc", "udf", "/dev/loop3", false, DriveType::CdRom},
        {"smb3 share", "smb3", "//server/share", false, DriveType::Remote},
        {"tmpfs", "tmpfs", "tmpfs", false, DriveType::RamDisk},
        {"device named like sr", "ext4", "/dev/srv", false, DriveType::Fixed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MountEntry mount;
        mount.target = "/x";
        mount.fsType = row.fsType;
        mount.source = row.source;
        EXPECT_EQ(mountDriveType(mount, row.removable), row.type);
    }
}

TEST(MountDrives, LabelsComeFromTheLinkThatLeadsToTheDevice)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "bw-labels-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directory(dir / "by-label");
    std::ofstream(dir / "disk.img") << "a file system image";
    std::ofstream(dir / "other.img") << "another";
    fs::create_symlink("../other.img", dir / "by-label" / "OTHER");

    struct Row {
        const char* name;
        const char* linkName;
        const char* label;
    };
    // udev's by-label names: unsafe bytes written as \xHH, other bytes as they are.
    const Row rows[] = {
        {"plain", "BACKUP", "BACKUP"},
        {"blank", "MY\\x20STICK", "MY STICK"},
        {"slash", "A\\x2fB", "A/B"},
        {"UTF-8 as it is",
         "Donn\xc3\xa9"
         "es",
         "Donn\xc3\xa9"
         "es"},
        {"not an escape", "a\\xZZ", "a\\xZZ"},
        {"escape cut short", "end\\x2", "end\\x2"},
    };
    MountEntry mount;
    mount.target = "/media/disk";
    mount.source = (dir / "disk.img").string();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::path link = dir / "by-label" / row.linkName;
        fs::create_symlink("../disk.img", link);
        EXPECT_EQ(labelIn((dir / "by-label").string(), mount), row.label);
        fs::remove(link);
    }
    EXPECT_EQ(labelIn((dir / "by-label").string(), mount), "");
    EXPECT_EQ(labelIn((dir / "no-such-folder").string(), mount), "");
    fs::remove_all(dir);
}

TEST(MountDrives, RemovableFlagIsTheDisksEvenForAPartition)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "bw-sysfs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // The shape of sysfs: disks with their flag, partitions below them without one.
    auto disk = [&](const char* name, const char* flag) {
        fs::create_directories(dir / "devices" / name);
        std::ofstream(dir / "devices" / name / "removable") << flag << "\n";
    };
    auto partition = [&](const char* diskName, const char* name) {
        fs::create_directories(dir / "devices" / diskName / name);
        std::ofstream(dir / "devices" / diskName / name / "partition") << "1\n";
    };
    disk("sda", "0");
    partition("sda", "sda1");
    disk("sdb", "1");
    partition("sdb", "sdb1");
    disk("sr0", "1");
    fs::create_directory(dir / "dev-block");
    fs::create_symlink("../devices/sda/sda1", dir / "dev-block" / "8:1");
    fs::create_symlink("../devices/sdb/sdb1", dir / "dev-block" / "8:17");
    fs::create_symlink("../devices/sdb", dir / "dev-block" / "8:16");
    fs::create_symlink("../devices/sr0", dir / "dev-block" / "11:0");

    struct Row {
        const char* name;
        unsigned major, minor;
        bool removable;
    };
    const Row rows[] = {
        {"partition of a fixed disk", 8, 1, false},
        {"partition of a stick", 8, 17, true},
        {"whole stick", 8, 16, true},
        {"optical drive", 11, 0, true},
        {"device not in the tree", 8, 32, false},
        {"no device (a share)", 0, 50, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MountEntry mount;
        mount.devMajor = row.major;
        mount.devMinor = row.minor;
        EXPECT_EQ(removableIn((dir / "dev-block").string(), mount), row.removable);
    }
    fs::remove_all(dir);
}
