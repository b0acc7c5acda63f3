// What is not a regular hive file of a sane size: a FIFO, a device, a folder, a link to
// one, a file too big. Nothing waits on it, nothing is written over it, and the notice
// names the file and why.
#include "BoundedChild.h"
#include "HiveFileFixture.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

using namespace hive_test;
using bounded_child::ChildEnd;
using bounded_child::inChild;

// Both directions, each in a child: the status and notice of opening the key and of a save.
std::string readAndSave()
{
    RegistryKey key = 0;
    auto opened = openRegistryKey(user, ourKey, RegistryAccess::Read, key);
    if (key)
        closeRegistryKey(key);
    auto saved = setValue(ourKey, "bak", "1");
    return std::to_string(int(opened.status)) + "|" + opened.notice + "|" + std::to_string(int(saved.status)) + "|"
           + saved.notice;
}

TEST_F(HiveFile, WhatIsNotARegularFileIsNeverWaitedOnNorWrittenOver)
{
    const struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type; // what stays at the path
        std::string why;
        std::string linkTo = {};
    } rows[] = {
        {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, fs::file_type::fifo,
         "it is a FIFO, not a regular file"},
        {"a FIFO held open for writing", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, fs::file_type::fifo,
         "it is a FIFO, not a regular file"},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, fs::file_type::symlink,
         "it is a device, not a regular file", "/dev/null"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink,
         "it is a device, not a regular file", "/dev/zero"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, fs::file_type::directory,
         "it is a folder, not a regular file"},
        {"a socket",
         [](const fs::path& p) {
             int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
             bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
             close(fd);
         },
         fs::file_type::socket, "it is a socket, not a regular file"},
        {"a link that leads round in a circle", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         fs::file_type::symlink, "Too many levels of symbolic links"},
    };
    for (const auto& row : rows) {
        fs::create_directories(folder());
        row.make(file());
        ASSERT_EQ(fs::symlink_status(file()).type(), row.type) << row.name;
        int writer = -1;
        if (std::string(row.name).find("held open") != std::string::npos)
            writer = open(file().c_str(), O_RDWR | O_NONBLOCK); // a reader would now get no EOF
        ChildEnd end = inChild(readAndSave);
        ASSERT_TRUE(end.finished) << row.name << ": " << end.text;
        const std::string notice = "The registry file " + file().string()
                                   + (row.linkTo.empty() ? "" : " (a link to " + row.linkTo + ")")
                                   + " could not be read (" + row.why + "). It is left as it is.";
        EXPECT_EQ(end.text, std::to_string(int(RegistryStatus::Failed)) + "|" + notice + "|"
                                + std::to_string(int(RegistryStatus::Failed)) + "|" + notice)
            << row.name;
        EXPECT_EQ(fs::symlink_status(file()).type(), row.type) << row.name;
        EXPECT_FALSE(fs::exists(folder() / "registry.damaged.reg")) << row.name;
        EXPECT_TRUE(tempFiles(folder()).empty()) << row.name;
        // The lock was let go: the next save, once the path holds a file again, works.
        if (writer >= 0)
            close(writer);
        fs::remove_all(file());
        ASSERT_TRUE(inChild([] { return std::to_string(setValue(ourKey, "bak", "1").ok()); }).text == "1") << row.name;
        fs::remove_all(file());
    }
}

// A hive of `size` bytes or a little more, every byte of it valid.
std::string hiveOfSize(std::size_t size)
{
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n\"bak\"=\"1\"\n";
    const std::string comment = "; " + std::string(1021, '-') + "\n";
    while (text.size() < size)
        text += comment;
    return text;
}

TEST_F(HiveFile, AHiveOverSixteenMegabytesIsRefusedAsADamagedOneIs)
{
    const std::size_t bound = std::size_t(16) << 20;
    const std::string big = hiveOfSize(bound + 1);
    writeText(file(), big);
    ChildEnd read = inChild([] { return valueOf(ourKey, "bak"); });
    ASSERT_TRUE(read.finished) << read.text;
    EXPECT_EQ(read.text, "(none)");

    ChildEnd saved = inChild([] { return setValue(ourKey, "bak", "0").notice; });
    ASSERT_TRUE(saved.finished) << saved.text;
    const fs::path aside = folder() / "registry.damaged.reg";
    EXPECT_EQ(saved.text, "The registry file " + file().string()
                              + " could not be read (it is larger than "
                                "16 MiB). It has been kept as "
                              + aside.string() + "; the next save begins a new one.");
    EXPECT_EQ(fs::file_size(aside), big.size());
    ASSERT_TRUE(setValue(ourKey, "bak", "0").ok());
    EXPECT_EQ(valueOf(ourKey, "bak"), "0");

    // Up to the bound, a hive is read.
    writeText(file(), hiveOfSize(bound - 1024));
    EXPECT_EQ(valueOf(ourKey, "bak"), "1");
}

TEST_F(HiveFile, ASaveThatWouldGrowTheHivePastTheBoundLeavesItAsItWas)
{
    const std::size_t bound = std::size_t(16) << 20;
    std::string nearly = hiveOfSize(bound - 4096);
    nearly += "; " + std::string(bound - 16 - nearly.size() - 3, '-') + "\n";
    ASSERT_EQ(nearly.size(), bound - 16);
    writeText(file(), nearly);

    auto result = setValue(ourKey, "bak", std::string(64, '1'));
    EXPECT_EQ(result.status, RegistryStatus::Failed);
    EXPECT_EQ(result.notice, "The registry file " + file().string()
                                 + " could not be written (it would grow past 16 MiB). It is left as it was.");
    EXPECT_EQ(readText(file()), nearly);
    EXPECT_EQ(valueOf(ourKey, "bak"), "1");
    // A change that keeps within the bound is written.
    ASSERT_TRUE(setValue(ourKey, "bak", "2").ok());
    EXPECT_EQ(valueOf(ourKey, "bak"), "2");
}

} // namespace
