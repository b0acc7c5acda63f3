// Windows only: the attributes that a removal resets and, when it fails, puts back.
#include "SweepFixture.h"

#include <atomic>
#include <set>
#include <thread>
#include <vector>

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

TEST_F(SweepTest, RefusedDeletionPutsAttributesBack)
{
    // A file mapped as a program image opens for deletion, takes the reset attributes and
    // then refuses the deletion itself: the attributes must come back all the same.
    wchar_t self[32768];
    DWORD length = GetModuleFileNameW(nullptr, self, 32768);
    ASSERT_GT(length, 0u);
    const std::string path = tree.path("image.tmp");
    std::wstring image = L"\\\\?\\" + std::wstring(path.begin(), path.end()); // ASCII, as above
    ASSERT_TRUE(CopyFileW(self, image.c_str(), TRUE));
    ASSERT_TRUE(setAttributes(path, Awkward));
    struct Mapped {
        HMODULE module;
        ~Mapped()
        {
            if (module)
                FreeLibrary(module);
        }
    } mapped{LoadLibraryExW(image.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)};
    ASSERT_NE(mapped.module, nullptr) << "cannot map the image: error " << GetLastError();
    sweep();
    EXPECT_TRUE(tree.exists("image.tmp"));
    EXPECT_EQ(attributesOf(path) & Awkward, Awkward);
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

TEST_F(SweepTest, FileRenamedDuringItsRemovalIsCountedOnlyIfGone)
{
    // Another program keeps renaming the matching files away and back while the sweep
    // runs. Windows refuses to rename a file whose deletion is pending; wine deletes at
    // the close, by the name the file had when opened, and skips it if that name leads
    // elsewhere by then: a file counted as removed could still be there.
    constexpr int Files = 1000;
    auto name = [](int i, bool away) {
        std::string n = "f";
        n += std::to_string(i);
        n += away ? ".keep" : ".tmp";
        return n;
    };
    for (int i = 0; i < Files; ++i)
        tree.makeFile(name(i, false), 1);
    std::atomic<bool> stop{false};
    std::thread racer([&] {
        std::vector<std::wstring> here, away;
        for (int i = 0; i < Files; ++i) {
            for (bool moved : {false, true}) {
                const std::string path = "\\\\?\\" + tree.path(name(i, moved));
                (moved ? away : here).emplace_back(path.begin(), path.end()); // the paths here are ASCII
            }
        }
        while (!stop)
            for (int i = 0; i < Files && !stop; ++i)
                if (MoveFileW(here[i].c_str(), away[i].c_str()))
                    MoveFileW(away[i].c_str(), here[i].c_str());
    });
    for (int round = 0; round < 5; ++round)
        sweep();
    stop = true;
    racer.join();
    std::set<std::string> reported(outputs.lines.begin(), outputs.lines.end());
    int left = 0;
    for (int i = 0; i < Files; ++i) {
        bool there = tree.exists(name(i, false)) || tree.exists(name(i, true));
        left += there;
        if (there) {
            EXPECT_EQ(reported.count(lineFor(name(i, false), 1)), 0u) << name(i, false) << " is still there";
        }
    }
    EXPECT_EQ(totals.DeletedCount, Files - left);
}

} // namespace
