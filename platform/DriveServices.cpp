/*
 * Chooses the services on each call, so a reference kept from earlier misses a later swap.
 */
#include "platform/DriveServices.h"
#include "platform/Testing.h"

namespace platform {

DriveServices& driveServices()
{
    DriveServices* inPlace = testing::detail::driveServicesInPlace();
    return inPlace ? *inPlace : systemDriveServices();
}

} // namespace platform
