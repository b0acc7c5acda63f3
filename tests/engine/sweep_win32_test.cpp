// Windows only: the attributes that a removal resets and, when it fails, puts back.
#include "SweepFixture.h"

#include <windows.h>

namespace {

DWORD attributesOf(const std::string& path)
{
    std::wstring wide(path.begin(), path.end()); // the temporary paths here are ASCII
    return GetFileAttributesW((L"\\\\?\\" + wide).c_str());
}

bool setAttributes(const std::string& path, DWORD attributes)
{
    std::wstring wide(path.begin(), path.end());
    return SetFileAttributesW((L"\\\\?\\" + wide).c_str(), attributes);
}

constexpr DWORD Awkward = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;

TEST_F(SweepTest, HiddenSystemAndReadOnlyFilesAreRemoved)
{
    struct Case {
        const char* name;
        DWORD attributes;
    } cases[] = {{"hidden.tmp", FILE_ATTRIBUTE_HIDDEN},
                 {"system.tmp", FILE_ATTRIBUTE_SYSTEM},
                 {"readonly.tmp", FILE_ATTRIBUTE_READONLY},
                 {"all.tmp", Awkward}};
    for (const Case& c : cases) {
        tree.makeFile(c.name, 1);
        ASSERT_TRUE(setAttributes(tree.path(c.name), c.attributes));
        ASSERT_EQ(attributesOf(tree.path(c.name)) & Awkward, c.attributes) << "attributes not kept here";
    }
    sweep();
    for (const Case& c : cases)
        EXPECT_FALSE(tree.exists(c.name)) << c.name;
    EXPECT_EQ(totals.DeletedCount, 4);
}

TEST_F(SweepTest, FailedRemovalPutsAttributesBack)
{
    tree.makeFile("stuck.tmp", 5);
    ASSERT_TRUE(setAttributes(tree.path("stuck.tmp"), Awkward));
    {
        UnremovableFile stuck(tree, "stuck.tmp");
        ASSERT_TRUE(stuck.available()) << stuck.reason();
        sweep();
    }
    EXPECT_TRUE(tree.exists("stuck.tmp"));
    EXPECT_EQ(attributesOf(tree.path("stuck.tmp")) & Awkward, Awkward);
    EXPECT_TRUE(outputs.lines.empty());
    EXPECT_EQ(totals.DeletedCount, 0);
}

TEST_F(SweepTest, NamesThatWin32PathsWouldRewrite)
{
    struct Case {
        const char* label;
        const char* name;
        bool goes;
    } cases[] = {
        {"DeviceName", "nul.tmp", true},   // not the NUL device
        {"TrailingDot", "x.tmp.", false},  // extension "tmp."
        {"TrailingBlank", "x.tmp ", false} // extension "tmp "
    };
    for (const Case& c : cases)
        tree.makeFile(c.name, 1);
    sweep();
    for (const Case& c : cases)
        EXPECT_EQ(tree.exists(c.name), !c.goes) << c.label;
}

} // namespace
