#include "platform/DriveIdentity.h"

namespace platform {

bool sameDrive(const DriveIdentity& expected, const DriveIdentity& actual)
{
    if (!expected.known)
        return true;
    if (!actual.known)
        return false;
    if (expected.volume != actual.volume)
        return false;
    if (expected.rootFile.has_value() != actual.rootFile.has_value()
        || (expected.rootFile && *expected.rootFile != *actual.rootFile))
        return false;
    const bool bothUnique = expected.uniqueMountId && actual.uniqueMountId;
    if (bothUnique && *expected.uniqueMountId != *actual.uniqueMountId)
        return false;
    if (expected.mountId && actual.mountId)
        return *expected.mountId == *actual.mountId;
    return bothUnique || expected.device == actual.device;
}

} // namespace platform
