#pragma once
#include <string>

#include "engine/Sweep.h"

// The only way a test sweeps: refuses (and fails the test) for any root that is not a
// live TempTree's, so that no test ever sweeps a real folder of the machine.
void guardedScan(engine::Sweep& sweep, const std::string& root);
// The same for a sweep of a drive letter: the drive services in place must give the
// letter no root at all or a live TempTree's (a stand-in table's drive, in practice).
void guardedScanDrive(engine::Sweep& sweep, char letter);

// For a drive whose root is missing or not ready (a removed stick, a reader without its
// card): sweeps drive `letter` only while the root the drive services give it cannot be
// opened, so nothing of it can be reached; refuses (and fails the test) a root that opens.
void guardedScanOfUnreadyDrive(engine::Sweep& sweep, char letter);
