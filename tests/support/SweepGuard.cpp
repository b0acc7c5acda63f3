/*
 * Checks the root of each sweep before passing it on to the engine. A refusal is recorded as a
 * test failure and the sweep is not started.
 */
#include "SweepGuard.h"

#include <gtest/gtest.h>

#include "TempTree.h"
#include "platform/DriveServices.h"

void guardedScan(engine::Sweep& sweep, const std::string& root)
{
    if (!isLiveTempRoot(root)) {
        // ADD_FAILURE records the failure but lets the function run on, so the return is what
        // stops the sweep.
        ADD_FAILURE() << "refused to sweep " << root << ": not a temporary folder made by the tests";
        return;
    }
    sweep.scan(root);
}

void guardedScanDrive(engine::Sweep& sweep, char letter)
{
    std::string root = platform::driveServices().driveRoot(letter);
    // A letter without a root passes, unlike an unknown root.
    if (!root.empty() && !isLiveTempRoot(root)) {
        ADD_FAILURE() << "refused to sweep drive " << letter << " at " << root
                      << ": not a temporary folder made by the tests";
        return;
    }
    sweep.scanDrive(letter);
}

void guardedScanOfUnreadyDrive(engine::Sweep& sweep, char letter)
{
    std::string root = platform::driveServices().driveRoot(letter);
    platform::DirectoryWalk probe;
    if (root.empty() || probe.open(root)) {
        ADD_FAILURE() << "refused to sweep drive " << letter << " at " << root << ": its root can be opened";
        return;
    }
    sweep.scanDrive(letter);
}
