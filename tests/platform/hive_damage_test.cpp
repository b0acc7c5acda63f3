// A damaged or unreadable Linux hive file: never crashes, never written over, kept aside
// whole under a name of its own.
#include "HiveFileFixture.h"

namespace {

using namespace hive_test;

// The first text holds zero bytes, so its length of 10 is given; without it the string would end
// after 7. Its literal is split because the E of ELF would otherwise be read as part of the hex
// escape. The second breaks off inside a quoted value, and the third has a name without quotes
// after a sound entry of another program.
const struct DamageRow {
    const char* name;
    std::string text;
} damaged[] = {
    {"not a hive at all", std::string("\x7f" "ELF\x01\x01\x01\0\0\0", 10)},
    {"cut in the middle", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\n\"bak\"=\"1\"\n\"bkp\"=\"0"},
    {"a line gone wrong", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Mine\"=\"precious\"\nbak=1\n"},
};

TEST_F(HiveFile, ADamagedFileIsKeptAsideWholeAndTheNextWriteStartsAfresh)
{
    for (const auto& row : damaged) {
        writeText(file(), row.text);
        // Reading finds nothing and changes nothing.
        EXPECT_EQ(valueOf(ourKey, "bak"), "(none)") << row.name;
        EXPECT_EQ(readText(file()), row.text) << row.name;
        // The first write moves it aside and says so.
        RegistryKey key = 0;
        auto result = createRegistryKey(user, ourKey, RegistryAccess::Full, key);
        EXPECT_EQ(result.status, RegistryStatus::Failed) << row.name;
        // A failed call hands out no key, so there is none to close.
        EXPECT_EQ(key, 0u);
        fs::path aside = folder() / "registry.damaged.reg";
        EXPECT_NE(result.notice.find(aside.string()), std::string::npos) << result.notice;
        EXPECT_NE(result.notice.find(file().string()), std::string::npos) << result.notice;
        EXPECT_EQ(readText(aside), row.text) << row.name;
        // The damaged file is moved and not copied, which leaves its place free for the new hive.
        EXPECT_FALSE(fs::exists(file())) << row.name;
        // The next write starts a new hive.
        ASSERT_TRUE(setValue(ourKey, "bak", "1").ok()) << row.name;
        EXPECT_EQ(valueOf(ourKey, "bak"), "1") << row.name;
        // Frees the name for the next row, whose file would otherwise be put aside as
        // registry.damaged-2.reg.
        fs::rename(aside, folder() / (std::string("seen ") + row.name));
    }
}

TEST_F(HiveFile, AnEarlierDamagedFileIsNeverReplacedByALaterOne)
{
    writeText(file(), "first damage");
    // Fails because this write finds the damage and moves the file aside. The second text is then
    // written to an empty place.
    EXPECT_FALSE(setValue(ourKey, "bak", "1").ok());
    writeText(file(), "second damage");
    auto result = setValue(ourKey, "bak", "1");
    EXPECT_NE(result.notice.find("registry.damaged-2.reg"), std::string::npos) << result.notice;
    EXPECT_EQ(readText(folder() / "registry.damaged.reg"), "first damage");
    EXPECT_EQ(readText(folder() / "registry.damaged-2.reg"), "second damage");
}

TEST_F(HiveFile, AFileThatCannotBeReadIsLeftAlone)
{
    // A folder makes the read itself fail, which says nothing about damage. So the write is
    // refused and nothing is put aside.
    fs::create_directories(file()); // a folder where the file should be
    EXPECT_EQ(setValue(ourKey, "bak", "1").status, RegistryStatus::Failed);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_FALSE(fs::exists(folder() / "registry.damaged.reg"));
}

TEST_F(HiveFile, AKeyCannotBeCreatedWhereTheFolderCannotBeMade)
{
    writeText(fs::path(sandbox.configHome()) / "file", "in the way");
    // The config home is now a regular file, under which no folder can be made.
    setenv("XDG_CONFIG_HOME", (sandbox.configHome() + "/file").c_str(), 1);
    RegistryKey key = 0;
    EXPECT_EQ(createRegistryKey(user, ourKey, RegistryAccess::Full, key).status, RegistryStatus::Failed);
    EXPECT_EQ(key, 0u);
}

} // namespace
