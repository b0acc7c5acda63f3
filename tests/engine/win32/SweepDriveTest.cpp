// Windows only: drive letters made for the test: one with no medium in it (a card reader
// without its card), one whose letter comes to lead elsewhere between the listing and the
// sweep (a stick swapped for another).
#include "../SweepFixture.h"
#include "TempRegistry.h"
#include "WineDrives.h"

#include <filesystem>
#include <fstream>

namespace {

TEST_F(SweepTest, DriveWithoutItsMediumGivesZeroSummary)
{
    if (!WineDrive::available())
        GTEST_SKIP() << "drives are made for tests through wine's mount manager";
    WineDrive reader('M', platform::DriveType::Removable, "", "/dev/brushwick-no-medium");
    ASSERT_TRUE(reader.defined());
    std::string root = platform::driveServices().driveRoot(reader.letter());
    ASSERT_EQ(root, reader.root());
    ASSERT_EQ(platform::driveServices().driveType(root), platform::DriveType::Removable);
    sweepUnreadyDrive(reader.letter());
    EXPECT_TRUE(onlyZeroSummary());
    EXPECT_EQ(totals.DeletedCount, 0);
    // Listed so, it is no drive that a sweep can prove to be what was listed.
    EXPECT_FALSE(platform::driveServices().driveIdentity(reader.letter()).known);
}

// The root of the letter, registered with the sweep's guard while it lives.
struct GuardedRoot {
    explicit GuardedRoot(std::string root)
        : root(std::move(root))
    {
        tempregistry::add(this->root);
    }
    ~GuardedRoot() { tempregistry::remove(root); }
    std::string root;
};

void makeFile(const std::string& path)
{
    std::ofstream(std::filesystem::path(path), std::ios::binary) << "xyz";
}

bool exists(const std::string& path)
{
    return std::filesystem::exists(std::filesystem::path(path));
}

TEST_F(SweepTest, DriveListedBeforeItsLetterLedElsewhereIsNotSwept)
{
    if (!WineDrive::available())
        GTEST_SKIP() << "drives are made for tests through wine's mount manager";
    WineDrive stick('M', platform::DriveType::Removable, "STICK");
    ASSERT_TRUE(stick.defined());
    GuardedRoot guard(stick.root());
    const platform::DriveServices& services = platform::driveServices();
    makeFile(stick.root() + "mine.tmp");
    const platform::ListedDrive listed{stick.letter(), services.driveRoot(stick.letter()),
                                       services.driveIdentity(stick.letter())};
    ASSERT_EQ(listed.root, stick.root());
    ASSERT_TRUE(listed.identity.known);

    // Another stick in the same drive: the same letter, the same root path.
    ASSERT_TRUE(stick.pointElsewhere());
    makeFile(stick.root() + "theirs.tmp");
    ASSERT_FALSE(exists(stick.root() + "mine.tmp"));
    EXPECT_FALSE(platform::sameDrive(listed.identity, services.driveIdentity(stick.letter())));
    {
        engine::Sweep sweep(selection, outputs, totals);
        guardedScanDrive(sweep, listed);
    }
    EXPECT_TRUE(exists(stick.root() + "theirs.tmp"));
    EXPECT_TRUE(onlyZeroSummary());

    // Listed anew, it is that drive: the check lets what the letter names now be swept.
    outputs = RecordedOutputs();
    const platform::ListedDrive again{stick.letter(), stick.root(), services.driveIdentity(stick.letter())};
    {
        engine::Sweep sweep(selection, outputs, totals);
        guardedScanDrive(sweep, again);
    }
    EXPECT_FALSE(exists(stick.root() + "theirs.tmp"));
    EXPECT_EQ(totals.DeletedCount, 1);
}

} // namespace
