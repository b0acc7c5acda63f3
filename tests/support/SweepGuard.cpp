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
