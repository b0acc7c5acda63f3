// Lines of the kernel's mount table read into mounts: the fields, the escapes undone, the
// lines that are not of its shape left out.
#include "platform/posix/MountInfo.h"

#include <gtest/gtest.h>

using namespace platform::posix;

namespace {

struct Line {
    const char* text;
    const char* target;
    const char* fsType;
    const char* source;
    bool readOnly;
};

} // namespace

TEST(MountInfo, FieldsOfEachLine)
{
    const Line lines[] = {
        {"28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro", "/", "ext4", "/dev/sda2", false},
        // No optional fields; the escapes of a blank, a tab, a newline and a backslash.
        {"34 28 8:17 / /media/u/A\\040B\\011C\\012D\\134E rw - vfat /dev/sdb1 rw", "/media/u/A B\tC\nD\\E", "vfat",
         "/dev/sdb1", false},
        // Several optional fields; read-only in the mount's options or the file system's.
        {"35 28 11:0 / /media/cd ro,nosuid shared:13 master:2 propagate_from:4 - iso9660 /dev/sr0 ro", "/media/cd",
         "iso9660", "/dev/sr0", true},
        {"36 28 7:1 / /snap/x rw,nodev - squashfs /dev/loop1 ro,relatime", "/snap/x", "squashfs", "/dev/loop1", true},
        // A mount without a source; one whose path was removed under it keeps the kernel's mark.
        {"37 28 0:44 / /mnt/none rw - tmpfs  rw,size=1k", "/mnt/none", "tmpfs", "", false},
        {"38 28 0:45 / /mnt/gone\\040(deleted) rw - tmpfs tmpfs rw", "/mnt/gone (deleted)", "tmpfs", "tmpfs", false},
        // A backslash that starts no escape stays.
        {"39 28 0:46 / /mnt/a\\9b rw - fuse.x src\\040x rw", "/mnt/a\\9b", "fuse.x", "src x", false},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        std::vector<MountEntry> mounts = parseMountInfo(std::string(line.text) + "\n");
        ASSERT_EQ(mounts.size(), 1u);
        EXPECT_EQ(mounts[0].target, line.target);
        EXPECT_EQ(mounts[0].fsType, line.fsType);
        EXPECT_EQ(mounts[0].source, line.source);
        EXPECT_EQ(mounts[0].readOnly, line.readOnly);
    }
    std::vector<MountEntry> root = parseMountInfo("28 1 259:3 / / rw - ext4 /dev/nvme0n1p3 rw");
    ASSERT_EQ(root.size(), 1u); // the last line needs no newline
    EXPECT_EQ(root[0].id, 28);
    EXPECT_EQ(root[0].parentId, 1);
    EXPECT_EQ(root[0].devMajor, 259u);
    EXPECT_EQ(root[0].devMinor, 3u);
}

TEST(MountInfo, LinesNotOfItsShapeAreLeftOut)
{
    const char* table = "garbage line\n"
                        "\n"
                        "x 1 8:2 / /a rw - ext4 /dev/sda2 rw\n"
                        "29 1 8 / /b rw - ext4 /dev/sda2 rw\n"
                        "30 1 8:2 / /c rw ext4 /dev/sda2 rw\n"
                        "31 1 8:2 / /d - ext4 /dev/sda2 rw\n"
                        "32 1 8:2 / /e rw -  /dev/sda2 rw\n"
                        "33 1 8:2 / /f rw - ext4\n"
                        "34 1 0:3 / net:[4026531992] rw - nsfs nsfs rw\n"
                        "36 1 0:4 / /g\\000h rw - tmpfs tmpfs rw\n"
                        "35 1 8:2 / /kept rw - ext4 /dev/sda2 rw\n";
    std::vector<MountEntry> mounts = parseMountInfo(table);
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].target, "/kept");
    EXPECT_TRUE(parseMountInfo("").empty());
}

TEST(MountInfo, TheSystemsTableHasItsRoot)
{
    std::vector<MountEntry> mounts = parseMountInfo(readMountInfo());
    ASSERT_FALSE(mounts.empty());
    bool root = false;
    for (const MountEntry& mount : mounts)
        root = root || mount.target == "/";
    EXPECT_TRUE(root);
}
