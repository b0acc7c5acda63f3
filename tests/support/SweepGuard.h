#pragma once
#include <string>

#include "engine/Sweep.h"

// The only way a test sweeps: refuses (and fails the test) for any root that is not a
// live TempTree's, so that no test ever sweeps a real folder of the machine.
void guardedScan(engine::Sweep& sweep, const std::string& root);
// The same for a sweep of a drive letter: the drive services in place must give the
// letter no root at all or a live TempTree's (a stand-in table's drive, in practice).
void guardedScanDrive(engine::Sweep& sweep, char letter);
