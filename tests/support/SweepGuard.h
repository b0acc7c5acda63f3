#pragma once
#include <string>

#include "engine/Sweep.h"
#include "platform/DriveServices.h"

// The only way a test sweeps: refuses (and fails the test) for any root that is not a
// live TempTree's, so that no test ever sweeps a real folder of the machine.
void guardedScan(engine::Sweep& sweep, const std::string& root);
// The same for a sweep of a drive letter: the drive services in place must give the
// letter no root at all or a live TempTree's (a stand-in table's drive, in practice).
void guardedScanDrive(engine::Sweep& sweep, char letter);
// The same for a drive as a list showed it: its root must be a live TempTree's (or a drive
// made for the test and registered as one), or none.
void guardedScanDrive(engine::Sweep& sweep, const platform::ListedDrive& drive);

#include "platform/DriveServices.h"

// The drive services a test puts in place when it sweeps through the program's windows:
// those of `inner`, but only drives whose root is a live TempTree's (or a drive made for
// the test and registered as one) exist; every other letter has no root, so that the
// program cannot list or sweep a real drive of the machine.
class GuardedDriveServices : public platform::DriveServices {
public:
    explicit GuardedDriveServices(platform::DriveServices& inner)
        : m_inner(inner)
    {
    }

    std::string driveRoot(char letter) const override;
    platform::DriveIdentity driveIdentity(char letter) const override;
    std::shared_ptr<const void> holdLetters() const override { return m_inner.holdLetters(); }
    platform::DriveType driveType(const std::string& root) const override;
    bool rootShellInfo(const std::string& root, platform::ShellIconSize size,
                       platform::RootShellInfo& info) const override;
    platform::SystemImageListHandle systemImageList(platform::ShellIconSize size) const override
    {
        return m_inner.systemImageList(size);
    }
    int smallIconSize() const override { return m_inner.smallIconSize(); }
    int largeIconSize() const override { return m_inner.largeIconSize(); }

private:
    platform::DriveServices& m_inner;
};

// For a drive whose root is missing or not ready (a removed stick, a reader without its
// card): sweeps drive `letter` only while the root the drive services give it cannot be
// opened, so nothing of it can be reached; refuses (and fails the test) a root that opens.
void guardedScanOfUnreadyDrive(engine::Sweep& sweep, char letter);
