// The parsed hive is kept between calls while the file stays the same, and never served
// once another writer has changed it: replaced by a rename, or rewritten in place with its
// size and modification time put back.
#include "HiveFileFixture.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace hive_test;

// Bytes this process has read so far through read(2) and the like.
long long bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string field;
    long long value = 0;
    while (io >> field >> value)
        if (field == "rchar:")
            return value;
    return -1;
}

// Rewrites the file in place, same length, and puts its modification time back.
void rewriteInPlace(const fs::path& path, const std::string& from, const std::string& to)
{
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    std::string text = readText(path);
    ASSERT_EQ(from.size(), to.size());
    text.replace(text.find(from), from.size(), to);
    int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, text.data(), text.size(), 0), ssize_t(text.size()));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(futimens(fd, times), 0);
    close(fd);
    struct stat after;
    stat(path.c_str(), &after);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);
}

TEST_F(HiveFile, AChangeByAnotherWriterIsSeenAtOnceEvenWithTheSameSizeAndTime)
{
    ASSERT_TRUE(setValue(ourKey, "bak", "1").ok());
    ASSERT_EQ(valueOf(ourKey, "bak"), "1");

    // Another instance, by the usual rename.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(setValue(ourKey, "bak", "2").ok() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(valueOf(ourKey, "bak"), "2");

    // An editor writing in place, at once and again after the file has settled.
    rewriteInPlace(file(), "\"bak\"=\"2\"", "\"bak\"=\"3\"");
    EXPECT_EQ(valueOf(ourKey, "bak"), "3");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(valueOf(ourKey, "bak"), "3");
    rewriteInPlace(file(), "\"bak\"=\"3\"", "\"bak\"=\"4\"");
    EXPECT_EQ(valueOf(ourKey, "bak"), "4");

    // And a save after each of those starts from what the file holds.
    rewriteInPlace(file(), "\"bak\"=\"4\"", "\"bak\"=\"5\"");
    ASSERT_TRUE(setValue(ourKey, "tmp", "1").ok());
    EXPECT_EQ(valueOf(ourKey, "bak"), "5");
}

TEST_F(HiveFile, ASettledHiveIsReadOnceForTheSixteenLoads)
{
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n";
    while (text.size() < (1u << 20))
        text += "\"v" + std::to_string(text.size()) + "\"=\"some value of another program\"\n";
    text += "\n[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n\"bak\"=\"1\"\n";
    writeText(file(), text);
    // A file changed within the last moments is compared again, whatever its stamps say.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    long long before = bytesRead();
    for (int i = 0; i < 16; ++i) {
        RegistryKey key = 0;
        ASSERT_TRUE(openRegistryKey(user, ourKey, RegistryAccess::Full, key).ok());
        RegistryValue value;
        EXPECT_EQ(queryRegistryValue(key, "bak", value).status, RegistryStatus::Ok);
        EXPECT_EQ(queryRegistryValue(key, "bkp", value).status, RegistryStatus::NotFound);
        closeRegistryKey(key);
    }
    EXPECT_LT(bytesRead() - before, 2 * (long long)text.size());
}

} // namespace
