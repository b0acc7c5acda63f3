// Windows only: the attributes that a removal resets and, when it fails, puts back.
#include "../SweepFixture.h"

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

// The removal has two paths: POSIX deletion (the name goes at once) where the root's
// volume says it offers it, which only NTFS does, and the classic deletion at the close
// everywhere else. Each removal test runs on both: with the volume's own answer, and
// with the volume taken to offer POSIX deletion, whatever the system then does with the
// request (wine refuses it, and the walk goes on with the classic deletion).
enum class Deletion { VolumesAnswer, PosixClaimed };

class RemovalTest : public SweepTest, public ::testing::WithParamInterface<Deletion> {
protected:
    RemovalTest()
    {
        if (GetParam() == Deletion::PosixClaimed) {
            platform::testing::setPosixDeletionHook([](bool) { return true; });
            platform::testing::setPosixDeletionAnswerHook([this](long status) { answers.push_back(status); });
        }
    }
    ~RemovalTest() override
    {
        platform::testing::setPosixDeletionHook({});
        platform::testing::setPosixDeletionAnswerHook({});
    }

    // The system's answers to the POSIX deletions asked for, in order.
    std::vector<long> answers;
};

INSTANTIATE_TEST_SUITE_P(BothDeletions, RemovalTest, ::testing::Values(Deletion::VolumesAnswer, Deletion::PosixClaimed),
                         [](const ::testing::TestParamInfo<Deletion>& info) {
                             return info.param == Deletion::PosixClaimed ? "PosixClaimed" : "VolumesAnswer";
                         });

TEST_P(RemovalTest, HiddenSystemAndReadOnlyFilesAreRemoved)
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

TEST_P(RemovalTest, FailedRemovalPutsAttributesBack)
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

TEST_P(RemovalTest, RefusedDeletionPutsAttributesBack)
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

TEST_P(RemovalTest, NamesThatWin32PathsWouldRewrite)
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

TEST_P(RemovalTest, FileRenamedDuringItsRemovalIsCountedOnlyIfGone)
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

TEST_P(RemovalTest, PosixDeletionAskedForWhereClaimedAndARefusalRemembered)
{
    // Taken, the name is gone while our handle is still open; refused, the walk asks no
    // more and removes by the classic deletion. The count and the report hold either way.
    constexpr int Files = 4;
    for (int i = 0; i < Files; ++i) {
        tree.makeFile("p" + std::to_string(i) + ".tmp", 2);
        ASSERT_TRUE(
            setAttributes(tree.path("p" + std::to_string(i) + ".tmp"), i % 2 ? Awkward : FILE_ATTRIBUTE_ARCHIVE));
    }
    std::vector<bool> nameThereWhilePending;
    platform::testing::setRemovalHook([&](const std::string&, std::string_view name) {
        nameThereWhilePending.push_back(tree.exists(std::string(name)));
    });
    sweep();
    for (int i = 0; i < Files; ++i)
        EXPECT_FALSE(tree.exists("p" + std::to_string(i) + ".tmp")) << i;
    EXPECT_EQ(totals.DeletedCount, Files);
    EXPECT_EQ(totals.DeletedBytes, 2 * Files);
    EXPECT_EQ(outputs.lines.size(), std::size_t(Files));
    ASSERT_EQ(nameThereWhilePending.size(), std::size_t(Files));
    if (GetParam() == Deletion::VolumesAnswer) {
        EXPECT_TRUE(answers.empty());
        return;
    }
    ASSERT_FALSE(answers.empty());
    if (answers.front() >= 0) {
        EXPECT_EQ(answers.size(), std::size_t(Files));
        for (bool there : nameThereWhilePending)
            EXPECT_FALSE(there);
    } else {
        // Wine 8 answers STATUS_NOT_IMPLEMENTED.
        EXPECT_EQ(answers.size(), 1u) << std::hex << answers.front();
        for (bool there : nameThereWhilePending)
            EXPECT_TRUE(there);
    }
}

} // namespace
