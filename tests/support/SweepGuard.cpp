/*
 * Checks the root of a sweep before it starts, and records a refusal as a test failure instead of
 * scanning. The free functions guard a sweep they are handed, while GuardedDriveServices wraps
 * other drive services and makes a drive look absent when isLiveTempRoot does not accept its root.
 */
#include "SweepGuard.h"

#include <gtest/gtest.h>

#include "TempTree.h"
#include "platform/DriveServices.h"

void guardedScan(engine::Sweep& sweep, const std::string& root)
{
    if (!isLiveTempRoot(root)) {
        ADD_FAILURE() << "refused to sweep " << root << ": not a temporary folder made by the tests";
        return;
    }
    sweep.scan(root);
}

void guardedScanDrive(engine::Sweep& sweep, char letter)
{
    std::string root = platform::driveServices().driveRoot(letter);
    // An empty root means the letter has no drive. It is let through, so that a test can see what
    // the sweep itself does then.
    if (!root.empty() && !isLiveTempRoot(root)) {
        ADD_FAILURE() << "refused to sweep drive " << letter << " at " << root
                      << ": not a temporary folder made by the tests";
        return;
    }
    sweep.scanDrive(letter);
}

void guardedScanDrive(engine::Sweep& sweep, const platform::ListedDrive& drive)
{
    // Checks the root the listed drive carries, not the one its letter would give now.
    if (!drive.root.empty() && !isLiveTempRoot(drive.root)) {
        ADD_FAILURE() << "refused to sweep drive " << drive.letter << " at " << drive.root
                      << ": not a temporary folder made by the tests";
        return;
    }
    sweep.scanDrive(drive);
}

std::string GuardedDriveServices::driveRoot(char letter) const
{
    std::string root = m_inner.driveRoot(letter);
    return isLiveTempRoot(root) ? root : std::string();
}

platform::DriveIdentity GuardedDriveServices::driveIdentity(char letter) const
{
    // Goes through the guarded driveRoot, so a refused drive gives a default identity and the
    // inner services are not asked for one.
    return driveRoot(letter).empty() ? platform::DriveIdentity{} : m_inner.driveIdentity(letter);
}

platform::DriveType GuardedDriveServices::driveType(const std::string& root) const
{
    return isLiveTempRoot(root) ? m_inner.driveType(root) : platform::DriveType::NoRootDir;
}

bool GuardedDriveServices::rootShellInfo(const std::string& root, platform::ShellIconSize size,
                                         platform::RootShellInfo& info) const
{
    // For a refused root the inner call is not made, so `info` stays as it was.
    return isLiveTempRoot(root) && m_inner.rootShellInfo(root, size, info);
}

// Here the check is the other way round: the root need not be a temporary folder, but it must
// exist as a name and fail to open, so that there is nothing to walk.
void guardedScanOfUnreadyDrive(engine::Sweep& sweep, char letter)
{
    std::string root = platform::driveServices().driveRoot(letter);
    platform::DirectoryWalk probe;
    // A probe that succeeds is the reason to refuse; the empty root is ruled out first, so it is
    // not probed.
    if (root.empty() || probe.open(root)) {
        ADD_FAILURE() << "refused to sweep drive " << letter << " at " << root << ": its root can be opened";
        return;
    }
    sweep.scanDrive(letter);
}
