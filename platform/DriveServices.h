#pragma once
// The system's drives, their shell names and icons, and the icon sizes of the display:
// everything the drive picker asks of the system, behind one interface so that tests can
// put a table of drives in its place.
#include "platform/DriveIdentity.h"
#include "platform/SystemImageList.h"

#include <memory>
#include <string>

namespace platform {

// The kinds of drive the system reports; the values are those of Windows' GetDriveType.
enum class DriveType : unsigned {
    Unknown = 0,   // the type cannot be determined
    NoRootDir = 1, // no drive at that root
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

enum class ShellIconSize { Small, Large };

// What the shell shows for a drive's root.
struct RootShellInfo {
    std::string displayName; // UTF-8
    int iconIndex = -1;      // index into the system image list of the asked size
};

// A drive as a list showed it: the root a sweep of it walks and what the drive was then,
// so that the sweep goes to that drive or nowhere, whatever its letter names by then.
struct ListedDrive {
    char letter = '\0'; // '\0': no drive
    std::string root;
    DriveIdentity identity;
};

class DriveServices {
public:
    virtual ~DriveServices() = default;

    // The root folder of drive `letter` ('A' to 'Z'), the one a sweep of that drive walks:
    // "C:\" on Windows, the mount path with a trailing "/" on Linux. Empty when the system
    // has no root for the letter at all.
    virtual std::string driveRoot(char letter) const = 0;
    // What drive `letter` is now, for the sweep to check that the root it opens is that
    // drive and not what has taken its path or letter meanwhile. Unknown when there is no
    // drive at the letter or its root cannot be opened (Windows: no medium in it).
    virtual DriveIdentity driveIdentity(char letter) const = 0;
    // While the returned hold lives, a letter given to a drive now or later is not given
    // to another drive, even once its own has gone: a drive list on the screen keeps one,
    // so that no letter it shows comes to name another drive. Nothing to hold (null) where
    // the system gives the letters itself (Windows).
    virtual std::shared_ptr<const void> holdLetters() const { return nullptr; }
    // The kind of drive at a root given by driveRoot; NoRootDir for an empty root.
    virtual DriveType driveType(const std::string& root) const = 0;
    // The shell's display name and system icon index of a root; false when the shell
    // knows nothing of it.
    virtual bool rootShellInfo(const std::string& root, ShellIconSize size, RootShellInfo& info) const = 0;
    // The shared system image list of the given icon size. It belongs to the system:
    // nobody may destroy it.
    virtual SystemImageListHandle systemImageList(ShellIconSize size) const = 0;
    // Widths of the system's small and normal icons, in pixels.
    virtual int smallIconSize() const = 0;
    virtual int largeIconSize() const = 0;
};

// The services in use: the system's own unless a test has put others in place
// (platform/Testing.h).
DriveServices& driveServices();
// The system's own services; the back end of this platform defines it.
DriveServices& systemDriveServices();

} // namespace platform
