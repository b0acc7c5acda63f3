// A damaged or unreadable Linux hive file: never crashes, never written over, kept aside
// whole under a name of its own.
#include "HiveFileFixture.h"

namespace {

using namespace hive_test;

std::string tooDeep()
{
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software";
    for (int level = 0; level < 100'000; ++level)
        text += "\\a";
    return text + "]\n";
}

const struct DamageRow {
    const char* name;
    std::string text;
    std::string why; // as the notices give it
} damaged[] = {
    {"not a hive at all",
     std::string("\x7f"
                 "ELF\x01\x01\x01\0\0\0",
                 10),
     "line 1: the file does not begin with REGEDIT4"},
    {"cut in the middle", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n\"bak\"=\"1\"\n\"bkp\"=\"0",
     "line 5: a quoted text has no closing quote"},
    {"a line gone wrong", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Mine\"=\"precious\"\nbak=1\n",
     "line 5: neither a key, a value nor a comment"},
    {"a key deeper than the Windows registry allows", tooDeep(), "line 3: a key lies more than 512 levels deep"},
    {"a key's name longer than the Windows registry allows",
     "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\" + std::string(256, 'n') + "]\n",
     "line 3: a key's name has a part longer than 255 characters"},
};

// Each row goes through the same four stages: a read that fails and changes nothing, a write that
// fails but moves the file aside, a write that succeeds in a new file, and a tidy-up for the next
// row.
TEST_F(HiveFile, ADamagedFileIsKeptAsideWholeAndTheNextWriteStartsAfresh)
{
    for (const auto& row : damaged) {
        writeText(file(), row.text);
        // Reading finds nothing, says so, and changes nothing.
        EXPECT_EQ(valueOf(ourKey, "bak"), "(none)") << row.name;
        RegistryKey read = 0;
        auto opened = openRegistryKey(user, ourKey, RegistryAccess::Read, read);
        // Failed and not NotFound, so a caller can tell an unreadable hive from a key that does
        // not exist.
        EXPECT_EQ(opened.status, RegistryStatus::Failed) << row.name;
        EXPECT_EQ(opened.notice, "The registry file " + file().string() + " could not be read (" + row.why
                                     + "). It is left as it is until the next save, which keeps it aside and"
                                       " begins a new one.")
            << row.name;
        EXPECT_EQ(readText(file()), row.text) << row.name;
        // The first write moves it aside and says so.
        RegistryKey key = 0;
        // This write does not get through: it only moves the damaged file away and reports that.
        // The caller has to write again to have anything stored.
        auto result = createRegistryKey(user, ourKey, RegistryAccess::Full, key);
        EXPECT_EQ(result.status, RegistryStatus::Failed) << row.name;
        EXPECT_EQ(key, 0u);
        fs::path aside = folder() / "registry.damaged.reg";
        EXPECT_EQ(result.notice, "The registry file " + file().string() + " could not be read (" + row.why
                                     + "). It has been kept as " + aside.string() + "; the next save begins a new one.")
            << row.name;
        EXPECT_EQ(readText(aside), row.text) << row.name;
        // No new hive yet; it is the following write that creates one.
        EXPECT_FALSE(fs::exists(file())) << row.name;
        // The next write starts a new hive.
        ASSERT_TRUE(setValue(ourKey, "bak", "1").ok()) << row.name;
        EXPECT_EQ(valueOf(ourKey, "bak"), "1") << row.name;
        // Frees the name registry.damaged.reg. Were it still taken, the next row's file would be
        // kept under a numbered name and the path expected above would be wrong.
        fs::rename(aside, folder() / (std::string("seen ") + row.name));
    }
}

TEST_F(HiveFile, AnEarlierDamagedFileIsNeverReplacedByALaterOne)
{
    writeText(file(), "first damage");
    // Fails because the creation of the key moves the damaged file aside, which also clears the
    // way for the second damaged file.
    EXPECT_FALSE(setValue(ourKey, "bak", "1").ok());
    writeText(file(), "second damage");
    auto result = setValue(ourKey, "bak", "1");
    EXPECT_NE(result.notice.find("registry.damaged-2.reg"), std::string::npos) << result.notice;
    EXPECT_EQ(readText(folder() / "registry.damaged.reg"), "first damage");
    EXPECT_EQ(readText(folder() / "registry.damaged-2.reg"), "second damage");
}

TEST_F(HiveFile, AFileThatCannotBeReadIsLeftAlone)
{
    fs::create_directories(file()); // a folder where the file should be
    // Unlike damaged text, something that cannot be read at all is not moved aside: there is no
    // content to judge, so it stays in place and the write just fails.
    EXPECT_EQ(setValue(ourKey, "bak", "1").status, RegistryStatus::Failed);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_FALSE(fs::exists(folder() / "registry.damaged.reg"));
}

TEST_F(HiveFile, AKeyCannotBeCreatedWhereTheFolderCannotBeMade)
{
    writeText(fs::path(sandbox.configHome()) / "file", "in the way");
    // The config home now names a regular file, and no folder can be made below one.
    setenv("XDG_CONFIG_HOME", (sandbox.configHome() + "/file").c_str(), 1);
    RegistryKey key = 0;
    EXPECT_EQ(createRegistryKey(user, ourKey, RegistryAccess::Full, key).status, RegistryStatus::Failed);
    EXPECT_EQ(key, 0u);
}

} // namespace
