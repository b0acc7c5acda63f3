/*
 * Compares two drive identities, settling missing knowledge first, then mount ids, then device
 * numbers.
 */
#include "platform/DriveIdentity.h"

namespace platform {

bool sameDrive(const DriveIdentity& expected, const DriveIdentity& actual)
{
    if (!expected.known)
        return true;
    if (!actual.known)
        return false;
    // Mounts 5 and 7 on one device differ; with either id missing they match.
    if (expected.mountId && actual.mountId)
        return *expected.mountId == *actual.mountId;
    return expected.device == actual.device;
}

} // namespace platform
