// Windows has no drive identity to check: a drive letter names its volume, and no later
// mount can cover a letter's root the way a mount path is covered on Linux.
#include "platform/DirectoryWalk.h"
#include "platform/DriveIdentity.h"

namespace platform {

DriveIdentity folderIdentity(const std::string&)
{
    return {};
}

bool DirectoryWalk::open(const std::string& root, const DriveIdentity&)
{
    return open(root);
}

} // namespace platform
