#include "SweepGuard.h"

#include <gtest/gtest.h>

#include "TempTree.h"

void guardedScan(engine::Sweep& sweep, const std::string& root)
{
    if (!isLiveTempRoot(root)) {
        ADD_FAILURE() << "refused to sweep " << root << ": not a temporary folder made by the tests";
        return;
    }
    sweep.scan(root);
}

void guardedScanOfUnreadyRoot(engine::Sweep& sweep, const std::string& root)
{
    platform::DirectoryWalk probe;
    if (probe.open(root)) {
        ADD_FAILURE() << "refused to sweep " << root << ": it can be opened, it is not a missing drive root";
        return;
    }
    sweep.scan(root);
}
