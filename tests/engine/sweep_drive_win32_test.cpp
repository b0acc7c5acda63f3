// Windows only: a drive letter made for the test with no medium in it (a card reader
// without its card): the sweep through the drive's letter ends with nothing.
#include "SweepFixture.h"
#include "WineDrives.h"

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
}

} // namespace
