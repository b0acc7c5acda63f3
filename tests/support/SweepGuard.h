#pragma once
#include <string>

#include "engine/Sweep.h"

// The only way a test sweeps: refuses (and fails the test) for any root that is not a
// live TempTree's, so that no test ever sweeps a real folder of the machine.
void guardedScan(engine::Sweep& sweep, const std::string& root);

// For a drive whose root is missing or not ready (a removed stick, a reader without its
// card): sweeps `root` only while it cannot be opened, so nothing of it can be reached;
// refuses (and fails the test) a root that opens.
void guardedScanOfUnreadyRoot(engine::Sweep& sweep, const std::string& root);
